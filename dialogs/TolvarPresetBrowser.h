#pragma once

#include "PresetNames.h"
#include "TolvarFileBrowser.h"
#include "TolvarOverwriteComponent.h"

namespace oro
{

// The save-as panel of the presets: the file browser in save mode, confined
// to the model's preset folder tree. SAVE writes through the preset menu,
// asking first before an existing file is overwritten.
template <class Processor>
class TolvarPresetBrowser : public TolvarFileBrowser
{
public:
    TolvarPresetBrowser (const juce::String& name, const juce::File& folder, const juce::String& pattern, Processor* p,
                         TolvarPresetMenu<Processor>* menu)
        : TolvarFileBrowser (name, folder, pattern, BrowserMode::saveFile, BrowserTitle::saveAs, ButtonPicture::save,
                             ButtonPicture::cancel, ButtonPicture::newFolder), presetMenu (menu), processor (p)
    {
        overwriteDialog = std::make_unique<TolvarOverwriteComponent2<Processor>> ("overwriteComponent_", processor, presetMenu);
        addChildComponent (*overwriteDialog);
        overwriteDialog->setParentModal (true);

        failureAlert = std::make_unique<TolvarAlertComponent> ("failureAlert_");
        addChildComponent (*failureAlert);
        failureAlert->setBounds (157, 50, 486, 200);
        failureAlert->setParentModal (true);
    }

    // The preset folder may not exist yet on a fresh system: it is made
    // here, and the first showing opens in it (a browser built before the
    // folder existed would start one folder higher). Later showings keep the
    // folder the user left, as long as it lies inside the preset root.
    void show() override
    {
        if (browser != nullptr && processor != nullptr)
        {
            const auto root = presetRoot();
            root.createDirectory();
            if (! shownBefore || ! isInsideRoot (browser->getRoot()))
                browser->setRoot (root);
            shownBefore = true;
        }
        TolvarFileBrowser::show();
    }

    // The preset root, worked out afresh each time.
    juce::File presetRoot() const { return processor != nullptr ? processor->getPresetFolder() : juce::File(); }

    bool isInsideRoot (const juce::File& f) const
    {
        const auto root = presetRoot();
        return f == root || PresetLibrary::isInside (root, f);
    }

    // The file the typed name denotes in the shown folder, with the preset
    // extension added when it is missing, when it is a name this panel may
    // save: inside the preset root, not a folder.
    std::optional<juce::File> chosenFile() const
    {
        if (browser == nullptr || ! isInsideRoot (browser->getRoot()))
            return std::nullopt;
        auto file = PresetNames::fileBelow (browser->getRoot(), getTypedName());
        if (! file.has_value() || file->isDirectory())
            return std::nullopt;
        const juce::String extension (Processor::presetExtension());
        if (! file->getFileName().endsWith (extension))
            file = file->getSiblingFile (file->getFileName() + extension);
        // The folder it goes into must lie inside; the name itself passed the
        // name rules, and one too long for the file system fails to write.
        if (! isInsideRoot (file->getParentDirectory()) || file->isDirectory())
            return std::nullopt;
        return file;
    }

    void timerCallback() override
    {
        if (browser == nullptr)
            return;
        const bool inside = isInsideRoot (browser->getRoot());
        setUsable (newFolderButton.get(), inside);
        setUsable (okButton.get(), inside && chosenFile().has_value());
    }

    void okButtonPressed() override
    {
        saveChosenFile();
        if (processor != nullptr)
            processor->updateHostDisplay();
    }

    void cancelButtonPressed() override { hide(); }

    TolvarOverwriteComponent2<Processor>& getOverwriteDialog() { return *overwriteDialog; }
    TolvarAlertComponent& getFailureAlert() { return *failureAlert; }

protected:
    bool canCreateFolderIn (const juce::File& folder) const override { return isInsideRoot (folder); }

    void saveChosenFile()
    {
        if (presetMenu == nullptr || processor == nullptr)
            return;
        const auto chosen = chosenFile();
        if (! chosen.has_value())
            return;
        const auto file = *chosen;
        const auto path = file.getFullPathName();

        if (file.existsAsFile())
        {
            overwriteDialog->setBounds (157, 50, 486, 200);
            overwriteDialog->setTargetFile (file);
            const auto relative = "\\" + PresetLibrary::storedPathOf (presetRoot(), file);
            overwriteDialog->setMessage ("Are you sure you want to overwrite this preset?\n\n\"" + relative + "\"");
            overwriteDialog->show (AlertButtons::okAndCancel, DialogIcon::warning);
            return;
        }

        if (! presetMenu->savePreset (processor, path))
        {
            failureAlert->setMessage (presetWriteFailedMessage (file));
            failureAlert->show (AlertButtons::ok, DialogIcon::failure);
            return;
        }
        processor->setCurrentPresetPath (presetMenu->getCurrentPath());
        browser->refresh();
        hide();
    }

    TolvarPresetMenu<Processor>* presetMenu = nullptr;
    Processor* processor = nullptr;
    std::unique_ptr<TolvarOverwriteComponent2<Processor>> overwriteDialog;
    std::unique_ptr<TolvarAlertComponent> failureAlert;
    bool shownBefore = false;
};

template <class Processor>
void TolvarOverwriteComponent2<Processor>::saved()
{
    if (auto* panel = dynamic_cast<TolvarFileBrowser*> (this->getParentComponent()))
        panel->hide();
}

} // namespace oro
