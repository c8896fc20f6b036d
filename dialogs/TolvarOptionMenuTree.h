#pragma once

#include <processor/BoundedFolderWalk.h>
#include <processor/PresetLibrary.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace oro
{

// A label showing the current item of a folder tree. A click pops up a menu
// that mirrors the tree (sub-folders as sub-menus, matching files as items);
// picking an item makes it current and tells the label's listeners. Items
// can also be stepped through with wrap-around.
//
// Items are numbered depth-first from 1: the items of a folder's sub-folders
// come before the folder's own files. The menu shows a snapshot of the tree,
// taken when the menu opens, on rebuildMenu (after the plug-in writes or
// restores a file, when a load finds a file gone) and when a current path is
// set that the snapshot does not hold. The tree is read by one bounded walk
// (BoundedFolderWalk), sorted by name without regard to case; hidden entries,
// symbolic links, anything that is not a regular file and names that a
// stored preset path cannot carry back are left out, so a link loop or a huge
// folder cannot hang the menu.
class TolvarOptionMenuTree : public juce::Label
{
public:
    static constexpr int maximumDepth = PresetLibrary::maximumFolderDepth;
    static constexpr int maximumEntries = 10000;

    explicit TolvarOptionMenuTree (const juce::String& name);

    virtual void setRootFolder (const juce::File& folder);
    virtual void setCurrentPath (const juce::String& relativePath);
    virtual void selectItem (int itemId);
    virtual void setIncludeSubfolders (bool flag) { includeSubfolders = flag; }
    virtual void setWildcard (const juce::String& pattern) { wildcard = pattern; }
    virtual juce::String getCurrentPath() const { return currentPath; }
    virtual int getCurrentItemId() const { return currentItemId; }
    virtual juce::File getItemFile (int index) const;
    virtual juce::String getItemName (int index) const;
    // The id the next item would get: the number of items + 1.
    virtual int getNextItemId() const { return itemCount() + 1; }
    virtual void selectNextItem();
    virtual void selectPreviousItem();

    // Takes a new snapshot of the folder; true when the current path is in it.
    bool rebuildMenu();

    void mouseDown (const juce::MouseEvent& e) override;

    const juce::File& getRootFolder() const { return rootFolder; }
    int getNumMenus() const { return (int) menus.size(); }
    const juce::PopupMenu* getRootMenu() const { return menus.empty() ? nullptr : &menus.back(); }
    bool isMenuShown() const { return menuShown; }

    // What the shown popup was built from; a result is looked up here, so a
    // rebuild while the popup is open cannot mismatch ids and files.
    struct Items
    {
        std::vector<juce::File> files;
        std::vector<juce::String> names;
        std::vector<juce::String> paths; // stored form, relative to the root
    };

    const Items& getItems() const { return items; }

    // The popup's result (0 = dismissed) for the items it was built from.
    void menuItemChosen (int result, const Items& shownItems);

protected:
    // The file a stored relative path names below the root, if it stays inside.
    std::optional<juce::File> fileOfPath (const juce::String& relativePath) const;
    virtual void itemWasSelected() {}
    virtual void currentPathNotFound (const juce::String& shownName);

    int itemCount() const { return (int) items.files.size(); }

    std::vector<juce::PopupMenu> menus;
    Items items;
    juce::File rootFolder;
    juce::String currentPath;
    int currentItemId = 0;
    juce::String wildcard { "*" };
    bool includeSubfolders = true;

    // One walk of the root for the snapshot.
    virtual BoundedFolderWalk::Folder readFolderTree();

private:
    int addFolderToMenu (const BoundedFolderWalk::Folder& folder, bool& found);
    // Looks the current path up in the snapshot.
    bool findCurrentPath();

    bool menuShown = false;
    bool snapshotTaken = false;
    juce::String missingPath; // a current path the latest snapshot did not hold

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TolvarOptionMenuTree)
};

} // namespace oro
