#pragma once

// What the editor's preset controls do, without the controls: stepping and
// picking presets, saving, the user manual, the A/B slots and following the
// processor's changes (the preset name and its modified mark). The editor
// owns one, calls it from its buttons, menus and timer, and shows what it
// returns; tests drive it with a processor and a preset menu alone.

#include "EditorCommands.h"

#include <dialogs/DialogKinds.h>
#include <processor/state/PatchDocument.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace oro
{

// A message for the user, in the editor's alert.
struct AlertRequest
{
    AlertButtons buttons;
    DialogIcon icon;
    juce::String message;
};

// Processor: the model's processor. PresetMenu: the model's preset menu
// (stepping, the current path, loading, the modified mark).
template <class Processor, class PresetMenu>
class PresetWorkflow
{
public:
    enum class Step
    {
        previous,
        next
    };

    // What the processor changed since the last poll.
    struct Changes
    {
        bool values = false;
        bool slot = false;
    };

    PresetWorkflow (Processor& p, PresetMenu& m) : processor (p), menu (m) { followPresetAnew(); }

    // The previous or next preset of the menu, loaded. A step that reached
    // a file which does not load stores nothing, and the menu shows the
    // current preset again; the next step goes on from the file it reached,
    // as long as the current preset is still the one shown.
    std::optional<AlertRequest> step (Step direction)
    {
        if (failedStep.reached.isNotEmpty() && failedStep.shown == processor.getCurrentPresetPath())
            menu.setCurrentPath (failedStep.reached);
        failedStep = {};
        if (direction == Step::previous)
            menu.selectPreviousItem();
        else
            menu.selectNextItem();
        auto load = loadCurrent();
        if (! load.loaded)
            failedStep = { menu.getCurrentPath(), processor.getCurrentPresetPath() };
        return load.alert;
    }

    // The menu's item the user picked, loaded.
    std::optional<AlertRequest> picked()
    {
        failedStep = {};
        return loadCurrent().alert;
    }

    // Save Preset: the current preset's file, to be overwritten once the
    // user agrees; nothing when there is none (then it is Save As). The
    // stored path may come from a host's project: it names a file only when
    // it resolves inside the preset folder.
    std::optional<juce::File> quickSaveTarget() const
    {
        const auto file = processor.getPresetLibrary().resolve (processor.getCurrentPresetPath());
        if (! file.has_value() || ! file->existsAsFile())
            return std::nullopt;
        return file;
    }

    // Save Preset As: the preset folder exists before the browser opens in it.
    void prepareSaveAs() { processor.getPresetFolder().createDirectory(); }

    // The user manual, opened by openDocument; the alert when it cannot be
    // (a manual that is missing, or a viewer that cannot be started, is not
    // available to the user either way).
    std::optional<AlertRequest> openUserManual (const std::function<bool (const juce::File&)>& openDocument)
    {
        const auto manual = editor::manualFile();
        if (manual.existsAsFile() && openDocument && openDocument (manual))
            return std::nullopt;
        return AlertRequest { AlertButtons::ok, DialogIcon::failure, editor::missingManualMessage (manual) };
    }

    // Selects a slot, hands its values to the processing and the host, and
    // shows the preset it came from.
    void selectSlot (int slot)
    {
        processor.switchToSlot (slot);
        menu.setCurrentPath (processor.getPresetPath (slot));
    }

    // From the slot the processor has selected to the other one.
    void copySlot()
    {
        const int from = processor.getSelectedSlot();
        processor.copySlot (from, 1 - from);
    }

    // The editor's timer. Each flag is taken before what it guards is read,
    // so a change stored meanwhile raises it again and shows on the next
    // poll. After a preset load the menu follows the processor's preset name
    // for three polls; a change of values otherwise marks the preset
    // modified.
    Changes poll()
    {
        Changes changes;
        changes.values = processor.parametersChanged.exchange (false);
        changes.slot = processor.abChanged.exchange (false);
        const bool presetLoaded = processor.presetChanged.exchange (false);

        if (presetLoaded)
            followPresetAnew();
        else if (changes.values)
            menu.markModified();

        if (presetRefreshCount < 3)
        {
            menu.setCurrentPath (processor.getCurrentPresetPath());
            menu.updateModifiedMark (&processor);
            ++presetRefreshCount;
        }
        return changes;
    }

    // A new editor shows everything on its first polls.
    void showEverythingOnNextPoll()
    {
        processor.presetChanged = true;
        processor.parametersChanged = true;
        processor.abChanged = true;
        followPresetAnew();
    }

private:
    struct Load
    {
        bool loaded = false;
        std::optional<AlertRequest> alert;
    };

    // Loads the menu's current item. Only a preset that was loaded names the
    // program; one from a newer version asks for an alert.
    Load loadCurrent()
    {
        const auto path = menu.getCurrentPath();
        const auto status = menu.loadPreset (&processor, path);
        Load load;
        load.loaded = isLoaded (status);
        if (load.loaded)
            processor.setCurrentPresetPath (path);
        processor.presetChanged = true;
        processor.parametersChanged = true;
        processor.updateHostDisplay();
        if (status == PresetStatus::presetFromNewerVersion)
            load.alert = AlertRequest { AlertButtons::ok, DialogIcon::warning, editor::newerVersionMessage (path, Processor::productName()) };
        return load;
    }

    void followPresetAnew() { presetRefreshCount = 0; }

    Processor& processor;
    PresetMenu& menu;
    int presetRefreshCount = 0;
    struct FailedStep
    {
        juce::String reached, shown;
    } failedStep;
};

} // namespace oro
