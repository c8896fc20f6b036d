#pragma once

#include "state/PatchDocument.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace oro
{

// How a save ended. A failure carries the one message the user sees,
// whichever way the save was asked for.
struct PresetSave
{
    bool saved = false;
    juce::String failure;

    explicit operator bool() const noexcept { return saved; }
};

// The message shown when a preset file cannot be written: the file's name,
// shortened in the middle so that the message fits its dialog.
juce::String presetWriteFailedMessage (const juce::File& file);

// What the editor's preset menu, dialogs and workflow may do with presets:
// the one way from the user interface to the preset files and to the preset
// the processor's selected slot shows. The processor implements it; tests
// may implement it over anything.
class PresetStore
{
public:
    virtual ~PresetStore() = default;

    // The model's preset folder and file extension (".to7p").
    virtual juce::File folder() const = 0;
    virtual juce::String extension() const = 0;
    virtual juce::String productName() const = 0;

    // The file a stored path (relative, backslash form, perhaps from a host's
    // project) names inside the folder, or nothing.
    virtual std::optional<juce::File> resolve (const juce::String& storedPath) const = 0;

    // Loads a preset file (full path, inside the folder) into the selected
    // slot; notAPreset when nothing was loaded.
    virtual PresetStatus load (const juce::String& fullPath) = 0;

    // Writes the selected slot's values as a preset file inside the folder.
    virtual PresetSave save (const juce::File& file) = 0;

    // True when the file is a preset (either format) whose values differ
    // from the selected slot's. A preset this store loaded or saved is
    // compared as it was then, from memory (the modified mark asks on every
    // change); any other file is read.
    virtual bool differs (const juce::File& file) = 0;

    // The preset the selected slot names (stored form), and naming one; the
    // host hears of the new program name.
    virtual juce::String currentPath() = 0;
    virtual void setCurrentPath (const juce::String& storedPath) = 0;
};

} // namespace oro
