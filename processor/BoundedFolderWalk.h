#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <limits>
#include <vector>

#include <sys/stat.h>

namespace oro
{

// One walk of a folder tree that costs a bounded amount whatever the tree
// holds: each folder is read once, never deeper than maximumDepth and never
// through a link; every entry read counts against maximumEntries, and at most
// maximumFiles files are kept. Hidden names and anything but regular files
// and folders are passed over; the callers' filters decide the rest (names a
// stored path can carry, entries others could have written). The preset
// menu's snapshot and the installed factory presets are read with it.
class BoundedFolderWalk
{
public:
    struct Limits
    {
        int maximumDepth = 0;   // folders below the root that are still read
        int maximumEntries = 0;
        int maximumFiles = std::numeric_limits<int>::max();
    };

    // Whether the walk keeps an entry it read (lstat's view of it).
    using Filter = std::function<bool (const juce::File&, const struct stat&)>;

    // A folder as the walk found it: its sub-folders and files, each sorted
    // by name without regard to case.
    struct Folder
    {
        juce::File folder;
        std::vector<Folder> folders;
        std::vector<juce::File> files;
    };

    struct Result
    {
        Folder root;
        int entriesRead = 0;
        bool complete = true; // false when a limit cut the walk short
    };

    static Result walk (const juce::File& root, const Limits& limits, const Filter& keepFolder, const Filter& keepFile);

    // Every file of a walk, depth first: a folder's sub-folders' files before its own.
    static std::vector<juce::File> filesOf (const Folder& folder);
};

} // namespace oro
