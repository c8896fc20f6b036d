/*
 * Ties the folder menu to the preset store: paths are resolved to files inside the root, then
 * loaded or saved through the store. The modified flag goes with the "*" after the shown name, and
 * selecting an item clears it through itemWasSelected.
 */
#include "TolvarPresetMenu.h"

#include <processor/SettingsFolder.h>

namespace oro
{

TolvarPresetMenu::TolvarPresetMenu (const juce::String& name, PresetStore& s)
    : TolvarOptionMenuTree (name), store (s)
{
}

void TolvarPresetMenu::markModified()
{
    if (modified)
        return;
    setText (getText() + "*", juce::dontSendNotification);
    modified = true;
}

void TolvarPresetMenu::updateModifiedMark()
{
    // Without a current path there is no file to compare the slot with.
    if (currentPath.isEmpty())
        return;
    if (const auto file = fileOfPath (currentPath); file.has_value() && store.differs (*file))
        markModified();
}

PresetStatus TolvarPresetMenu::loadPreset (const juce::String& path)
{
    const auto file = fileFor (path);
    if (! file.has_value())
        return PresetStatus::notAPreset;
    if (! file->existsAsFile())
    {
        // Gone since the snapshot: the folder changed, so the menu reads it anew.
        rebuildMenu();
        return PresetStatus::notAPreset;
    }
    return store.load (file->getFullPathName());
}

PresetSave TolvarPresetMenu::savePreset (const juce::String& path)
{
    const auto file = fileFor (path);
    if (! file.has_value())
        return { false, presetWriteFailedMessage (juce::File::createFileWithoutCheckingPath (path.replaceCharacter ('\\', '/'))) };
    auto result = store.save (*file);
    if (result)
    {
        // Needed before setCurrentPath: if this path was already recorded as missing,
        // setCurrentPath would not read the folder again and would miss the file just written.
        rebuildMenu();
        setCurrentPath (PresetLibrary::storedPathOf (rootFolder, *file));
        store.setCurrentPath (getCurrentPath());
    }
    return result;
}

std::optional<juce::File> TolvarPresetMenu::fileFor (const juce::String& path) const
{
    if (juce::File::isAbsolutePath (path))
    {
        const auto file = PresetLibrary::fileAtFullPath (path);
        // A full path counts only if it lies inside the root; a relative one is resolved below it
        // by fileOfPath.
        if (! file || ! PresetLibrary::isInside (rootFolder, *file))
            return std::nullopt;
        return file;
    }
    return fileOfPath (path);
}

void TolvarPresetMenu::mouseDown (const juce::MouseEvent& e)
{
    userFolders::makeFolder (rootFolder);
    TolvarOptionMenuTree::mouseDown (e);
}

void TolvarPresetMenu::currentPathNotFound (const juce::String& shownName)
{
    setText (shownName + "*", juce::dontSendNotification);
    // The mark is already in the text, so the flag keeps markModified from adding a second one.
    modified = true;
}

} // namespace oro
