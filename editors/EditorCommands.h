#pragma once

// The editor's fixed texts and the commands it starts outside the plug-in.

#include <ProductIdentity.h>

#include <juce_core/juce_core.h>

namespace oro
{

namespace editor
{
    inline const juce::String webSite = juce::String (productRecord::website) + "/";
    inline const juce::String downloadPage = juce::String (productRecord::website) + "/download";
    inline constexpr const char* version = productRecord::version;

    juce::File manualFile();
    juce::String newerVersionMessage (const juce::String& presetName, const juce::String& product);
    juce::String missingManualMessage (const juce::File& manual);
    juce::String factoryPresetsNotInstalledMessage (const juce::String& product);
    juce::String factoryPresetsInPlaceMessage (const juce::String& product);
    juce::String restoreFactoryPresetsQuestion (const juce::String& product, int count);
    juce::String factoryPresetsRestoredMessage (int restored, int kept, int failed);

    // Starts program (found on PATH) with arguments, without a shell, in a
    // process of its own that is never left unreaped and that keeps nothing
    // of the host but its standard output and error (input from /dev/null,
    // no other descriptor, default signals, the root as working folder);
    // false when it cannot be found or started.
    bool launchDetached (const juce::String& program, const juce::StringArray& arguments);

    // Opens a file with the desktop's default application.
    bool openWithDesktop (const juce::File& file);

    // The option menu's items; their numbers are the menu's item ids.
    enum class OptionItem
    {
        savePreset = 1,
        savePresetAs = 2,
        userManual = 3,
        website = 4,
        valueReadouts = 5,
        restoreFactoryPresets = 6
    };
} // namespace editor

} // namespace oro
