#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>
#include <vector>

namespace oro
{

// File access for names that come from outside (stored preset paths, typed
// names, folders a host project or another user left behind).
//
// Only regular files are ever read: a folder, a named pipe, a device or a
// socket gives nothing, and opening never blocks. Below a confining folder,
// every step is taken from the descriptor of the folder above it and no
// symbolic link is followed, so a link placed or swapped in the tree cannot
// lead a read or a write anywhere else. Lengths are checked before any path
// is built, so the cost stays linear in the input.
struct ConfinedFiles
{
    // Linux's limits for a whole path and for one name in it.
    static constexpr std::size_t maximumPathBytes = 4096;
    static constexpr std::size_t maximumNameBytes = 255;

    // The names leading from folder down to file, compared by their absolute
    // paths; nothing when file is not below folder, when either path is longer
    // than the path limit, a name longer than the name limit or there are more
    // than maximumNames names.
    static std::optional<std::vector<std::string>> namesBelow (const juce::File& folder, const juce::File& file, int maximumNames);

    // The whole content of a regular file of at most maximumBytes.
    static std::optional<juce::MemoryBlock> readRegularFile (const juce::File& file, std::size_t maximumBytes);

    // The same for a file below folder, reached without following links.
    static std::optional<juce::MemoryBlock> readBelow (const juce::File& folder, const juce::File& file, int maximumNames,
                                                       std::size_t maximumBytes);

    // Replaces the content of a file below folder (made when missing, with
    // the folders on the way, which a failed write takes back): the data goes
    // to a short hidden temporary beside the target, which is then renamed
    // over it and the folder synced, so a crash, a power cut or a full disk
    // never leaves a truncated or lost file. A replaced file keeps its
    // permissions. Refuses a target that is a folder or that nobody may
    // write, one in a folder nobody may write, and links anywhere below
    // folder.
    static bool writeBelow (const juce::File& folder, const juce::File& file, int maximumNames, const void* data, std::size_t size);

    enum class Created
    {
        created,
        taken,   // something of any kind (a file, a folder, a link) holds the name
        blocked, // the layout on the way: a link or a file where a folder goes, a folder nobody may write
        failed
    };

    // The same, for a file that must not exist yet: a name that anything
    // holds, or that something takes while the data is written, is left as
    // it is. A folder missing on the way that another process makes
    // meanwhile is used as it is.
    static Created createBelow (const juce::File& folder, const juce::File& file, int maximumNames, const void* data, std::size_t size);

private:
    static Created putBelow (const juce::File& folder, const juce::File& file, int maximumNames, const void* data, std::size_t size,
                             bool replace);
};

} // namespace oro
