/*
 * Reads a folder tree into a snapshot, builds nested popup menus from it and keeps track of one
 * current item. rebuildMenu fills three parallel lists (files, names, stored paths) while
 * addFolderToMenu numbers the items, so an item's id is its list index plus one. A pick from the
 * popup, a step or a path found in the snapshot sets the id, path and label text and then calls
 * itemWasSelected, the hook for subclasses. Of these, only a pick can notify the label's
 * listeners.
 */
#include "TolvarOptionMenuTree.h"

#include <processor/SettingsFolder.h>

#include <algorithm>


namespace oro
{

TolvarOptionMenuTree::TolvarOptionMenuTree (const juce::String& name)
    : juce::Label (name, {}),
      rootFolder (userFolders::documents())
{
    setJustificationType (juce::Justification::centred);
    setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
    // With editing off, a click serves to open the menu and does not start the label's own text
    // editor.
    setEditable (false, false, false);
}

// Stores the folder without reading it: the lists and menus keep describing the former root until
// the next rebuildMenu.
void TolvarOptionMenuTree::setRootFolder (const juce::File& folder)
{
    rootFolder = folder;
}

juce::File TolvarOptionMenuTree::getItemFile (int index) const
{
    // The index counts from 0, unlike item ids, so the item with id 1 is at index 0.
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

BoundedFolderWalk::Folder TolvarOptionMenuTree::readFolderTree()
{
    const auto storable = [] (const juce::File& file, const struct stat&) { return PresetLibrary::isStorableName (file.getFileName()); };
    const auto pattern = wildcard;
    return BoundedFolderWalk::walk (rootFolder, { includeSubfolders ? maximumDepth : 0, maximumEntries }, storable,
                                    [storable, pattern] (const juce::File& file, const struct stat& info) {
                                        return storable (file, info) && file.getFileName().matchesWildcard (pattern, true);
                                    })
        .root;
}

// Works bottom-up: a sub-folder's menu is stored in menus before its parent's, which leaves the
// root menu at menus.back(). With a sub-folder Bass holding two files and one file in the root,
// Bass becomes menus[0] with ids 1 and 2, and the root becomes menus[1] with id 3.
int TolvarOptionMenuTree::addFolderToMenu (const BoundedFolderWalk::Folder& folder, bool& found)
{
    juce::PopupMenu menu;
    // Holds indices rather than references, because each recursive call appends to menus and may
    // move its elements.
    std::vector<int> subMenus;
    for (const auto& sub : folder.folders)
        subMenus.push_back (addFolderToMenu (sub, found));
    for (size_t i = 0; i < folder.folders.size(); ++i)
    {
        const auto& subMenu = menus[(size_t) subMenus[i]];
        // A sub-menu without items is shown greyed and cannot be opened.
        menu.addSubMenu (folder.folders[i].folder.getFileName(), subMenu, subMenu.getNumItems() > 0);
    }

    for (const auto& file : folder.files)
    {
        const auto path = PresetLibrary::storedPathOf (rootFolder, file);
        // Has to be taken before the lists below grow, as it is the number of items so far plus
        // one.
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
    snapshotTaken = true;
    missingPath = {};
    const auto tree = readFolderTree();
    items = {};
    menus.clear();
    bool found = false;
    addFolderToMenu (tree, found);
    if (! found)
        missingPath = currentPath;
    return found;
}

bool TolvarOptionMenuTree::findCurrentPath()
{
    for (size_t i = 0; i < items.paths.size(); ++i)
        if (items.paths[i] == currentPath)
        {
            currentItemId = (int) i + 1;
            return true;
        }
    return false;
}

void TolvarOptionMenuTree::mouseDown (const juce::MouseEvent&)
{
    rebuildMenu();
    if (menus.empty() || menus.back().getNumItems() == 0)
        return;
    auto& root = menus.back();

    menuShown = true;
    // The popup answers later, when the label may be deleted or items rebuilt; hence the weak
    // pointer and the copied list.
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
    // Brings back the list that result refers to, in case a rebuild replaced it while the popup
    // was open.
    items = shownItems;
    currentItemId = result;
    currentPath = items.paths[(size_t) result - 1];
    const auto& name = items.names[(size_t) result - 1];
    // A different path notifies even when the shown names are equal, as with Bass\Deep and
    // Lead\Deep. For the same path setText decides, and it notifies only if the text changes, for
    // instance when a mark after the name goes away.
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
    // With 3 items, id 3 wraps to 1, and id 0 (no current item) also leads to 1. In an empty list
    // selectItem rejects the 1.
    selectItem (currentItemId < itemCount() ? currentItemId + 1 : 1);
}

void TolvarOptionMenuTree::selectPreviousItem()
{
    selectItem (currentItemId > 1 ? currentItemId - 1 : itemCount());
}

void TolvarOptionMenuTree::setCurrentPath (const juce::String& relativePath)
{
    currentPath = relativePath.replaceCharacter ('/', '\\');
    // The snapshot answers; the folder is read again only for a path it does
    // not hold (a file saved elsewhere since), once for each such path.
    bool found = snapshotTaken && findCurrentPath();
    if (! found && (! snapshotTaken || currentPath != missingPath))
        found = rebuildMenu();
    if (found)
    {
        setText (items.names[(size_t) currentItemId - 1], juce::dontSendNotification);
        itemWasSelected();
        return;
    }
    // A path such as Bass\Deep.v2.ext is shown as Deep.v2, since only the last extension is cut.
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
