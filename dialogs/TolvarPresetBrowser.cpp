#include "TolvarPresetBrowser.h"

#include "PresetNames.h"

#include <processor/SettingsFolder.h>

namespace oro
{

TolvarPresetBrowser::TolvarPresetBrowser (const juce::String& name, TolvarPresetMenu& menu)
    : TolvarFileBrowser (name, menu.getStore().folder(), "*" + menu.getStore().extension(), BrowserMode::saveFile, BrowserTitle::saveAs,
                         ButtonPicture::save, ButtonPicture::cancel, ButtonPicture::newFolder),
      presetMenu (menu)
{
    overwriteDialog = std::make_unique<TolvarOverwriteComponent> ("overwriteComponent_", presetMenu);
    addChildComponent (*overwriteDialog);
    overwriteDialog->setParentModal (true);
    // OK in the question saved: the panel closes too.
    overwriteDialog->onSaved = [this] { hide(); };

    failureAlert = std::make_unique<TolvarAlertComponent> ("failureAlert_");
    addChildComponent (*failureAlert);
    failureAlert->setBounds (157, 50, 486, 200);
    failureAlert->setParentModal (true);
}

void TolvarPresetBrowser::show()
{
    if (browser != nullptr)
    {
        const auto root = presetRoot();
        userFolders::makeFolder (root);
        if (! shownBefore || ! isInsideRoot (browser->getRoot()))
            browser->setRoot (root);
        shownBefore = true;
    }
    TolvarFileBrowser::show();
}

bool TolvarPresetBrowser::isInsideRoot (const juce::File& f) const
{
    const auto root = presetRoot();
    return f == root || PresetLibrary::isInside (root, f);
}

std::optional<juce::File> TolvarPresetBrowser::chosenFile() const
{
    if (browser == nullptr || ! isInsideRoot (browser->getRoot()))
        return std::nullopt;
    auto file = PresetNames::fileBelow (browser->getRoot(), getTypedName());
    if (! file.has_value() || file->isDirectory())
        return std::nullopt;
    const auto extension = presetMenu.getStore().extension();
    if (! file->getFileName().endsWith (extension))
        file = file->getSiblingFile (file->getFileName() + extension);
    // The folder it goes into must lie inside; the name itself passed the
    // name rules, and one too long for the file system fails to write.
    if (! isInsideRoot (file->getParentDirectory()) || file->isDirectory())
        return std::nullopt;
    return file;
}

void TolvarPresetBrowser::timerCallback()
{
    if (browser == nullptr)
        return;
    const bool inside = isInsideRoot (browser->getRoot());
    setUsable (newFolderButton.get(), inside);
    setUsable (okButton.get(), inside && chosenFile().has_value());
}

void TolvarPresetBrowser::okButtonPressed()
{
    saveChosenFile();
}

// Return does what SAVE does, a name with sub-folders included (they are
// made by the save). A typed name that is an existing folder inside the
// tree opens it, as the framework's browser would.
void TolvarPresetBrowser::nameBoxReturnPressed()
{
    timerCallback();
    if (okButton != nullptr && okButton->isEnabled())
    {
        okButtonPressed();
        return;
    }
    if (browser == nullptr || ! isInsideRoot (browser->getRoot()))
        return;
    if (const auto folder = PresetNames::fileBelow (browser->getRoot(), getTypedName());
        folder.has_value() && folder->isDirectory() && isInsideRoot (*folder))
    {
        browser->setRoot (*folder);
        browser->setFileName ({});
    }
}

void TolvarPresetBrowser::saveChosenFile()
{
    const auto chosen = chosenFile();
    if (! chosen.has_value())
        return;
    const auto file = *chosen;

    if (file.existsAsFile())
    {
        overwriteDialog->setBounds (157, 50, 486, 200);
        overwriteDialog->ask (file);
        return;
    }

    const auto result = presetMenu.savePreset (file.getFullPathName());
    if (! result)
    {
        failureAlert->setMessage (result.failure);
        failureAlert->show (AlertButtons::ok, DialogIcon::failure);
        return;
    }
    browser->refresh();
    hide();
}

} // namespace oro
