#pragma once

// What the editor's preset controls do, without the controls: stepping and
// picking presets, saving, the user manual and following the processor's
// changes (the preset name and its modified mark). The editor owns one,
// calls it from its buttons, menus and timer, and shows what it returns;
// tests drive it with a store and a preset menu alone.

#include <processor/FactoryPresets.h>
#include "EditorCommands.h"

#include <dialogs/DialogKinds.h>
#include <dialogs/TolvarPresetMenu.h>
#include <processor/ChangeFlags.h>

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

// Works on the preset store, the editor's preset menu and the processor's
// change flags.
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

    PresetWorkflow (PresetStore& store, TolvarPresetMenu& menu, ChangeFlags& flags);

    // The previous or next preset of the menu, loaded. A step that reached
    // a file which does not load stores nothing, and the menu shows the
    // current preset again; the next step goes on from the file it reached,
    // as long as the current preset is still the one shown.
    std::optional<AlertRequest> step (Step direction);

    // The menu's item the user picked, loaded.
    std::optional<AlertRequest> picked();

    // Save Preset: the current preset's file, to be overwritten once the
    // user agrees; nothing when there is none (then it is Save As). The
    // stored path may come from a host's project: it names a file only when
    // it resolves inside the preset folder.
    std::optional<juce::File> quickSaveTarget() const;

    // Save Preset As: the preset folder exists before the browser opens in it.
    void prepareSaveAs();

    // The user manual, opened by openDocument; the alert when it cannot be
    // (a manual that is missing, or a viewer that cannot be started, is not
    // available to the user either way).
    // When the user's documents folder holds none, the installed copy's
    // manual (installedManual) is opened instead.
    std::optional<AlertRequest> openUserManual (const std::function<bool (const juce::File&)>& openDocument,
                                                const std::optional<juce::File>& installedManual = std::nullopt);

    // Restore Factory Presets, in two steps: the offer (the question, with
    // the presets it would restore, or why there is nothing to restore) and,
    // once the user agrees, the restore and what it did. factory is the
    // installed copy against the preset folder; none when the plug-ins were
    // not installed with their factory presets.
    struct RestoreOffer
    {
        AlertRequest alert;
        std::vector<FactoryPresets::Difference> presets; // empty: nothing to ask, only to tell
    };
    RestoreOffer offerFactoryRestore (const std::optional<FactoryPresets>& factory) const;
    AlertRequest restoreFactoryPresets (const FactoryPresets& factory, const std::vector<FactoryPresets::Difference>& presets);

    // The editor's timer. Each flag is taken before what it guards is read,
    // so a change stored meanwhile raises it again and shows on the next
    // poll. After a preset load the menu follows the store's current preset
    // for three polls; a change of values otherwise marks the preset
    // modified. A preset that changes by anything but this workflow makes
    // the menu read the folder anew.
    Changes poll();

    // A new editor shows everything on its first polls.
    void showEverythingOnNextPoll();

private:
    struct Load
    {
        bool loaded = false;
        std::optional<AlertRequest> alert;
    };

    // Loads the menu's current item. Only a preset that was loaded names the
    // program; one from a newer version asks for an alert.
    Load loadCurrent();
    void followPresetAnew() { presetRefreshCount = 0; }

    PresetStore& store;
    TolvarPresetMenu& menu;
    ChangeFlags& flags;
    int presetRefreshCount = 0;
    bool ownLoadPending = false; // the values raised last are those of this workflow's load
    struct FailedStep
    {
        juce::String reached, shown;
    } failedStep;
};

} // namespace oro
