#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace oro
{

// Where a model's presets live: <documents>/Tolvar/Presets/<product>. Preset
// paths are kept relative to that folder in the backslash form every stored
// state and file uses; they become native paths only here, where they meet
// the file system, and only when they stay inside the folder.
class PresetLibrary
{
public:
    explicit PresetLibrary (juce::String productName) : product (std::move (productName)) {}

    juce::File getFolder() const;

    // The file a stored preset path names, or nothing when the path is empty,
    // absolute, names a drive, contains "..", a NUL or otherwise leaves the
    // folder.
    std::optional<juce::File> resolve (const juce::String& presetPath) const;

    // True when file lies inside the preset folder (also through links).
    bool contains (const juce::File& file) const;

    // The same two rules for any folder: a stored relative path (backslash or
    // slash separated) below folder, and real containment in folder.
    static std::optional<juce::File> resolveBelow (const juce::File& folder, const juce::String& relativePath);
    static bool isInside (const juce::File& folder, const juce::File& file);

    // The stored form of a file below folder: relative, backslash-separated.
    static juce::String storedPathOf (const juce::File& folder, const juce::File& file);

    // Writes text as the file's complete new content through a temporary file
    // that then replaces it, so a crash or a full disk never leaves a
    // truncated preset behind. Refuses files outside the folder.
    bool writeFile (const juce::File& file, const juce::String& text) const;

    // The program name of a preset path: the text after the last backslash,
    // up to its last dot.
    static juce::String nameOf (const juce::String& presetPath);

private:
    juce::String product;
};

} // namespace oro
