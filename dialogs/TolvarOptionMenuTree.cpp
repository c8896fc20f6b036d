#include "TolvarOptionMenuTree.h"

#include <processor/SettingsFolder.h>

#include <algorithm>

#include <sys/stat.h>

namespace oro
{

TolvarOptionMenuTree::TolvarOptionMenuTree (const juce::String& name)
    : juce::Label (name, {}),
      rootFolder (userFolders::documents())
{
    setJustificationType (juce::Justification::centred);
    setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
    setEditable (false, false, false);
}

void TolvarOptionMenuTree::setRootFolder (const juce::File& folder)
{
    rootFolder = folder;
}

juce::File TolvarOptionMenuTree::getItemFile (int index) const
{
    return juce::isPositiveAndBelow (index, (int) items.files.size()) ? items.files[(size_t) index] : juce::File();
}

juce::String TolvarOptionMenuTree::getItemName (int index) const
{
    return juce::isPositiveAndBelow (index, (int) items.names.size()) ? items.names[(size_t) index] : juce::String();
}

std::optional<juce::File> TolvarOptionMenuTree::fileOfPath (const juce::String& relativePath) const
{
    return PresetLibrary::resolveBelow (rootFolder, relativePath);
}

std::vector<juce::File> TolvarOptionMenuTree::listFolder (const juce::File& folder, bool folders, int& budget) const
{
    std::vector<juce::File> found;
    if (! folder.isDirectory())
        return found;
    const int what = folders ? juce::File::findDirectories : juce::File::findFiles;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", what | juce::File::ignoreHiddenFiles))
    {
        if (--budget < 0)
            break;
        const auto file = entry.getFile();
        const auto name = file.getFileName();
        if (name.startsWithChar ('.') || ! PresetLibrary::isStorableName (name))
            continue;
        // Links are never followed; of the rest only folders and regular files.
        struct stat info {};
        if (lstat (file.getFullPathName().toRawUTF8(), &info) != 0 || (folders ? ! S_ISDIR (info.st_mode) : ! S_ISREG (info.st_mode)))
            continue;
        if (! folders && ! name.matchesWildcard (wildcard, true))
            continue;
        found.push_back (file);
    }
    std::sort (found.begin(), found.end(), [] (const juce::File& a, const juce::File& b) {
        const auto order = a.getFileName().compareIgnoreCase (b.getFileName());
        return order != 0 ? order < 0 : a.getFileName() < b.getFileName();
    });
    return found;
}

int TolvarOptionMenuTree::addFolderToMenu (const juce::File& folder, int depth, bool& found, int& budget)
{
    juce::PopupMenu menu;
    if (includeSubfolders && depth < maximumDepth)
    {
        const auto subFolders = listFolder (folder, true, budget);
        std::vector<int> subMenus;
        for (const auto& sub : subFolders)
            subMenus.push_back (addFolderToMenu (sub, depth + 1, found, budget));
        for (size_t i = 0; i < subFolders.size(); ++i)
        {
            const auto& subMenu = menus[(size_t) subMenus[i]];
            // A sub-menu without items is shown greyed and cannot be opened.
            menu.addSubMenu (subFolders[i].getFileName(), subMenu, subMenu.getNumItems() > 0);
        }
    }

    for (const auto& file : listFolder (folder, false, budget))
    {
        const auto path = PresetLibrary::storedPathOf (rootFolder, file);
        const int id = getNextItemId();
        const bool ticked = path == currentPath;
        if (ticked)
        {
            found = true;
            currentItemId = id;
        }
        menu.addItem (id, file.getFileName(), true, ticked);
        items.files.push_back (file);
        items.names.push_back (file.getFileNameWithoutExtension());
        items.paths.push_back (path);
    }

    menus.push_back (std::move (menu));
    return (int) menus.size() - 1;
}

bool TolvarOptionMenuTree::rebuildMenu()
{
    items = {};
    menus.clear();
    bool found = false;
    int budget = maximumEntries;
    addFolderToMenu (rootFolder, 0, found, budget);
    return found;
}

void TolvarOptionMenuTree::mouseDown (const juce::MouseEvent&)
{
    rebuildMenu();
    if (menus.empty() || menus.back().getNumItems() == 0)
        return;
    auto& root = menus.back();

    menuShown = true;
    juce::Component::SafePointer<TolvarOptionMenuTree> self (this);
    root.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                         [self, shown = items] (int result) {
                             if (auto* tree = self.getComponent())
                             {
                                 tree->menuShown = false;
                                 tree->menuItemChosen (result, shown);
                             }
                         });
}

void TolvarOptionMenuTree::menuItemChosen (int result, const Items& shownItems)
{
    if (result < 1 || result > (int) shownItems.files.size())
        return;

    // The item is new when it differs from the one current before the pick,
    // however that one became current (picked, stepped to or saved).
    const auto previousPath = currentPath;
    items = shownItems;
    currentItemId = result;
    currentPath = items.paths[(size_t) result - 1];
    const auto& name = items.names[(size_t) result - 1];
    if (currentPath != previousPath)
    {
        callChangeListeners();
        setText (name, juce::dontSendNotification);
    }
    else
    {
        setText (name, juce::sendNotificationSync);
    }
    itemWasSelected();
}

void TolvarOptionMenuTree::selectItem (int id)
{
    if (id < 1 || id > itemCount())
        return;
    currentItemId = id;
    currentPath = items.paths[(size_t) id - 1];
    setText (items.names[(size_t) id - 1], juce::dontSendNotification);
    itemWasSelected();
}

void TolvarOptionMenuTree::selectNextItem()
{
    selectItem (currentItemId < itemCount() ? currentItemId + 1 : 1);
}

void TolvarOptionMenuTree::selectPreviousItem()
{
    selectItem (currentItemId > 1 ? currentItemId - 1 : itemCount());
}

void TolvarOptionMenuTree::setCurrentPath (const juce::String& relativePath)
{
    currentPath = relativePath.replaceCharacter ('/', '\\');
    if (rebuildMenu())
    {
        setText (items.names[(size_t) currentItemId - 1], juce::dontSendNotification);
        itemWasSelected();
        return;
    }
    auto name = currentPath.fromLastOccurrenceOf ("\\", false, false);
    if (name.containsChar ('.'))
        name = name.upToLastOccurrenceOf (".", false, false);
    currentPathNotFound (name);
}

void TolvarOptionMenuTree::currentPathNotFound (const juce::String& shownName)
{
    setText (shownName, juce::dontSendNotification);
}

} // namespace oro
