#pragma once

#include "TolvarFileBrowser.h"
#include "TolvarOverwriteComponent.h"

namespace oro
{

// The save-as panel of the presets: the file browser in save mode, confined
// to the preset folder tree of the menu's store. SAVE (or Return in the name
// box) writes through the preset menu, asking first before an existing file
// is overwritten.
class TolvarPresetBrowser : public TolvarFileBrowser
{
public:
    TolvarPresetBrowser (const juce::String& name, TolvarPresetMenu& menu);

    // The preset folder may not exist yet on a fresh system: it is made
    // here, and the first showing opens in it (a browser built before the
    // folder existed would start one folder higher). Later showings keep the
    // folder the user left, as long as it lies inside the preset root.
    void show() override;

    // The preset root, worked out afresh each time.
    juce::File presetRoot() const { return presetMenu.getStore().folder(); }
    bool isInsideRoot (const juce::File& f) const;

    // The file the typed name denotes in the shown folder, with the preset
    // extension added when it is missing, when it is a name this panel may
    // save: inside the preset root, not a folder.
    std::optional<juce::File> chosenFile() const;

    void timerCallback() override;
    void okButtonPressed() override;
    void cancelButtonPressed() override { hide(); }

    TolvarOverwriteComponent& getOverwriteDialog() { return *overwriteDialog; }
    TolvarAlertComponent& getFailureAlert() { return *failureAlert; }

protected:
    bool canCreateFolderIn (const juce::File& folder) const override { return isInsideRoot (folder); }
    void nameBoxReturnPressed() override;

private:
    void saveChosenFile();

    TolvarPresetMenu& presetMenu;
    std::unique_ptr<TolvarOverwriteComponent> overwriteDialog;
    std::unique_ptr<TolvarAlertComponent> failureAlert;
    bool shownBefore = false;
};

} // namespace oro
