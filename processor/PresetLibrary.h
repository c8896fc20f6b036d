#pragma once

#include "ConfinedFiles.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace oro
{

// Where a model's presets live: <documents>/Tolvar/Presets/<product>. Preset
// paths are kept relative to that folder in the backslash form every stored
// state and file uses; they become native paths only here, where they meet
// the file system, and only when they stay inside the folder.
//
// Every path is checked for length and depth before a File is built from it,
// and files are read and written only through ConfinedFiles: regular files,
// reached from the folder without following links.
class PresetLibrary
{
public:
    // Folders below the root that the menu walks into; a stored path holds
    // at most that many folders and a file name.
    static constexpr int maximumFolderDepth = 16;
    static constexpr int maximumNames = maximumFolderDepth + 1;
    // The largest preset file read (documents are a few kilobytes).
    static constexpr std::size_t maximumFileBytes = 4 * 1024 * 1024;

    explicit PresetLibrary (juce::String productName) : product (std::move (productName)) {}

    juce::File getFolder() const;

    // The file a stored preset path names, or nothing when the path is empty,
    // absolute, names a drive, contains "..", a NUL, is too long or too deep,
    // or otherwise leaves the folder.
    std::optional<juce::File> resolve (const juce::String& presetPath) const;

    // True when file lies inside the preset folder (also through links).
    bool contains (const juce::File& file) const;

    // True when a stored path is within the lengths and depth that resolve
    // accepts (at most maximumPathBytes, maximumNames names of at most
    // maximumNameBytes each). Decoders drop longer paths at once, so a
    // project's huge attribute never becomes a label or a program name.
    static bool isWithinBounds (const juce::String& presetPath);

    // A full path as a File, when it is absolute, holds no NUL and is no
    // longer than any path the system takes; nothing is built from it
    // otherwise. Whether it lies inside a folder is the caller's question
    // (isInside); the readers and writers ask it again.
    static std::optional<juce::File> fileAtFullPath (const juce::String& fullPath);

    // The same two rules for any folder: a stored relative path (backslash or
    // slash separated) below folder, and real containment in folder. A path
    // that cannot be resolved counts as outside.
    static std::optional<juce::File> resolveBelow (const juce::File& folder, const juce::String& relativePath);
    static bool isInside (const juce::File& folder, const juce::File& file);

    // The stored form of a file below folder: relative, backslash-separated.
    static juce::String storedPathOf (const juce::File& folder, const juce::File& file);

    // True for a file or folder name that the stored form carries back to the
    // same file: the backslash separates and ":" marks a drive there.
    static bool isStorableName (const juce::String& name);

    // The content of a preset file inside the folder (a regular file, not
    // larger than maximumFileBytes), or nothing.
    std::optional<juce::MemoryBlock> readFile (const juce::File& file) const;

    // Writes text as the file's complete new content, so that a crash or a
    // full disk never leaves a truncated preset behind. Refuses files outside
    // the folder and folders or links in the way.
    bool writeFile (const juce::File& file, const juce::String& text) const;

    // The program name of a preset path: the text after the last backslash,
    // up to its last dot.
    static juce::String nameOf (const juce::String& presetPath);

private:
    juce::String product;
};

} // namespace oro
