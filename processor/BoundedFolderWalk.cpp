/*
 * Reads a folder tree into nested Folder records until a limit is reached. walk sets up one Walk
 * and read fills a folder, then calls itself for the sub-folders it kept. The whole recursion
 * shares one result and one file count, so the limits hold for the tree and not per folder.
 * filesOf later flattens such a tree into a list.
 */
#include "BoundedFolderWalk.h"

#include <algorithm>

namespace oro
{

namespace
{
    bool byName (const juce::File& a, const juce::File& b)
    {
        const auto order = a.getFileName().compareIgnoreCase (b.getFileName());
        // Names that differ in case alone compare equal above; this second comparison gives them a
        // fixed order.
        return order != 0 ? order < 0 : a.getFileName() < b.getFileName();
    }

    struct Walk
    {
        const BoundedFolderWalk::Limits& limits;
        const BoundedFolderWalk::Filter& keepFolder;
        const BoundedFolderWalk::Filter& keepFile;
        BoundedFolderWalk::Result result;
        int filesKept = 0;

        bool exhausted() const { return result.entriesRead >= limits.maximumEntries || filesKept >= limits.maximumFiles; }

        void read (BoundedFolderWalk::Folder& into, int depth)
        {
            std::vector<juce::File> folders;
            for (const auto& entry : juce::RangedDirectoryIterator (into.folder, false, "*", juce::File::findFilesAndDirectories))
            {
                // Tested before counting, so a folder of three files under a limit of three
                // entries is still complete; a fourth entry clears the flag.
                if (exhausted())
                {
                    result.complete = false;
                    break;
                }
                // Hidden and rejected entries count too, since reading them has already cost time.
                ++result.entriesRead;
                const auto& file = entry.getFile();
                struct stat info {};
                // lstat describes a link itself, not its target, so a link passes neither type
                // test below.
                if (file.getFileName().startsWithChar ('.') || ::lstat (file.getFullPathName().toRawUTF8(), &info) != 0)
                    continue;
                if (S_ISDIR (info.st_mode))
                {
                    // The root has depth 0, so a maximumDepth of 0 reads the root alone. Folders
                    // left out here do not clear complete.
                    if (depth < limits.maximumDepth && keepFolder (file, info))
                        folders.push_back (file);
                }
                else if (S_ISREG (info.st_mode) && keepFile (file, info))
                {
                    into.files.push_back (file);
                    ++filesKept;
                }
            }
            std::sort (folders.begin(), folders.end(), byName);
            std::sort (into.files.begin(), into.files.end(), byName);
            for (const auto& folder : folders)
            {
                if (exhausted())
                {
                    result.complete = false;
                    break;
                }
                into.folders.push_back ({ folder, {}, {} });
                // The reference stays valid during the call, because the deeper read appends to
                // the child's own vectors and not to this one.
                read (into.folders.back(), depth + 1);
            }
        }
    };
} // namespace

BoundedFolderWalk::Result BoundedFolderWalk::walk (const juce::File& root, const Limits& limits, const Filter& keepFolder,
                                                   const Filter& keepFile)
{
    Walk walk { limits, keepFolder, keepFile, {}, 0 };
    walk.result.root.folder = root;
    // The root itself may be reached through a link (a documents folder
    // kept elsewhere); nothing below it is.
    if (root.isDirectory())
        walk.read (walk.result.root, 0);
    // A member of a local is not moved implicitly on return; without std::move the whole tree
    // would be copied.
    return std::move (walk.result);
}

std::vector<juce::File> BoundedFolderWalk::filesOf (const Folder& folder)
{
    std::vector<juce::File> files;
    for (const auto& sub : folder.folders)
    {
        auto below = filesOf (sub);
        files.insert (files.end(), below.begin(), below.end());
    }
    files.insert (files.end(), folder.files.begin(), folder.files.end());
    return files;
}

} // namespace oro
