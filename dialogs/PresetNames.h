#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace oro
{

// The rules for names a user types into the save and new-folder dialogs.
struct PresetNames
{
    // One path component: not empty, not "." or "..", not hidden (leading
    // "."), no control characters, no ":" or backslash (a stored preset path could
    // not name the file again) and at most 255 bytes of UTF-8.
    static bool isAcceptableComponent (const juce::String& name);

    // The file a typed name denotes below folder. The name is trimmed; "\" and
    // "/" both separate sub-folders. Absolute names ("/x", "~/x") and names
    // with an unacceptable component give nothing.
    static std::optional<juce::File> fileBelow (const juce::File& folder, const juce::String& typed);
};

} // namespace oro
