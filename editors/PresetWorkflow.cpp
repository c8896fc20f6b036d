/*
 * Keeps three things in step: the preset the store calls current, the item the menu shows and the
 * change flags. Loads started here go through loadCurrent(), which gives the store a new path only
 * on success, then raises the values flag and restarts the menu refresh. poll() later takes the
 * flags, decides whether the values count as a user's edit, and for three polls copies the store's
 * path back to the menu. That copying also brings the menu back after a failed load.
 */
#include "PresetWorkflow.h"

#include <processor/SettingsFolder.h>

namespace oro
{

using Change = ChangeFlags::Change;

PresetWorkflow::PresetWorkflow (PresetStore& s, TolvarPresetMenu& m, ChangeFlags& f) : store (s), menu (m), flags (f)
{
    followPresetAnew();
}

std::optional<AlertRequest> PresetWorkflow::step (Step direction)
{
    // By now poll() may have put the menu back on the current preset. With A current and a broken
    // B after it, a second Next would reach B again; moving the menu to B first lets it go on to
    // C. If the current preset has changed since, the remembered place is dropped.
    if (failedStep.reached.isNotEmpty() && failedStep.shown == store.currentPath())
        menu.setCurrentPath (failedStep.reached);
    failedStep = {};
    if (direction == Step::previous)
        menu.selectPreviousItem();
    else
        menu.selectNextItem();
    auto load = loadCurrent();
    // The store's path is unchanged after a failed load, so it records which preset was current
    // when the step failed.
    if (! load.loaded)
        failedStep = { menu.getCurrentPath(), store.currentPath() };
    return load.alert;
}

std::optional<AlertRequest> PresetWorkflow::picked()
{
    failedStep = {};
    return loadCurrent().alert;
}

std::optional<juce::File> PresetWorkflow::quickSaveTarget() const
{
    const auto file = store.resolve (store.currentPath());
    if (! file.has_value() || ! file->existsAsFile())
        return std::nullopt;
    return file;
}

void PresetWorkflow::prepareSaveAs()
{
    userFolders::makeFolder (store.folder());
}

std::optional<AlertRequest> PresetWorkflow::openUserManual (const std::function<bool (const juce::File&)>& openDocument,
                                                            const std::optional<juce::File>& installedManual)
{
    const auto manual = editor::manualFile();
    const auto opened = [&openDocument] (const juce::File& file) { return file.existsAsFile() && openDocument && openDocument (file); };
    // The installed copy is tried only when the first manual does not exist. One that exists but
    // fails to open leads straight to the alert.
    if (opened (manual) || (! manual.existsAsFile() && installedManual && opened (*installedManual)))
        return std::nullopt;
    return AlertRequest { AlertButtons::ok, DialogIcon::failure, editor::missingManualMessage (manual) };
}

PresetWorkflow::RestoreOffer PresetWorkflow::offerFactoryRestore (const std::optional<FactoryPresets>& factory) const
{
    const auto product = store.productName();
    if (! factory || factory->files().isEmpty())
        return { { AlertButtons::ok, DialogIcon::failure, editor::factoryPresetsNotInstalledMessage (product) }, {} };
    const auto differing = factory->missingOrChanged();
    if (differing.empty())
        return { { AlertButtons::ok, DialogIcon::success, editor::factoryPresetsInPlaceMessage (product) }, {} };
    // The differing presets travel with the question, so that the list the user agreed to can be
    // handed to restoreFactoryPresets().
    return { { AlertButtons::okAndCancel, DialogIcon::warning, editor::restoreFactoryPresetsQuestion (product, (int) differing.size()) }, differing };
}

AlertRequest PresetWorkflow::restoreFactoryPresets (const FactoryPresets& factory, const std::vector<FactoryPresets::Difference>& presets)
{
    const auto report = factory.restore (presets);
    // Restored files join the menu; one of them may be the one it shows:
    // compare it anew.
    menu.rebuildMenu();
    followPresetAnew();
    return { AlertButtons::ok, report.failed == 0 ? DialogIcon::success : DialogIcon::failure,
             editor::factoryPresetsRestoredMessage (report.copied, report.kept, report.failed) };
}

PresetWorkflow::Changes PresetWorkflow::poll()
{
    Changes changes;
    changes.values = flags.take (Change::values);
    changes.slot = flags.take (Change::slot);
    const bool presetLoaded = flags.take (Change::preset);

    if (presetLoaded)
    {
        // A preset that came from elsewhere (a program, a slot, a restored
        // project) may name a file saved since the menu's snapshot: the menu
        // reads the folder anew. The workflow's own loads go on with the
        // snapshot as it is.
        menu.rebuildMenu();
        followPresetAnew();
    }
    else if (changes.values && ! ownLoadPending)
        menu.markModified();
    // Cleared on each poll, so a load excuses only the values change seen by the next poll; later
    // changes mark the preset modified again.
    ownLoadPending = false;

    if (presetRefreshCount < 3)
    {
        menu.setCurrentPath (store.currentPath());
        menu.updateModifiedMark();
        ++presetRefreshCount;
    }
    return changes;
}

void PresetWorkflow::showEverythingOnNextPoll()
{
    // With the preset flag raised, the next poll takes the branch that rebuilds the menu, so the
    // values flag raised here does not mark the preset modified.
    flags.raise (Change::preset);
    flags.raise (Change::values);
    flags.raise (Change::slot);
    followPresetAnew();
}

PresetWorkflow::Load PresetWorkflow::loadCurrent()
{
    const auto path = menu.getCurrentPath();
    const auto status = menu.loadPreset (path);
    Load load;
    load.loaded = isLoaded (status);
    if (load.loaded)
        store.setCurrentPath (path);
    // The values loaded are the preset's, not a change to mark.
    followPresetAnew();
    // Set before the flag is raised, and after a failed load too, so that poll() does not take
    // this values change for an edit.
    ownLoadPending = true;
    flags.raise (Change::values);
    if (status == PresetStatus::presetFromNewerVersion)
        load.alert = AlertRequest { AlertButtons::ok, DialogIcon::warning, editor::newerVersionMessage (path, store.productName()) };
    return load;
}

} // namespace oro
