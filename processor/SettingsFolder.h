#pragma once

#include <juce_core/juce_core.h>

namespace oro
{

// Where the plug-ins keep what they remember per user (the editor's zoom,
// that the factory presets were installed): "Tolvar" in the XDG config
// folder, $XDG_CONFIG_HOME where it is set to a full path, else the
// framework's (~/.config).
inline juce::File settingsFolder()
{
    const auto configured = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    const auto config = juce::File::isAbsolutePath (configured) ? juce::File (configured)
                                                                : juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    return config.getChildFile ("Tolvar");
}

} // namespace oro
