#include "PresetNames.h"

namespace oro
{

bool PresetNames::isAcceptableComponent (const juce::String& name)
{
    if (name.isEmpty() || name.startsWithChar ('.') || name.getNumBytesAsUTF8() > 255)
        return false;
    // ":" cannot be carried back by a stored preset path (it marks a drive
    // there); a backslash separates sub-folders and never reaches here.
    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p < 0x20 || *p == 0x7f || *p == ':' || *p == '\\')
            return false;
    return true;
}

std::optional<juce::File> PresetNames::fileBelow (const juce::File& folder, const juce::String& typed)
{
    const auto name = typed.trim().replaceCharacter ('\\', '/');
    if (name.isEmpty() || name.startsWithChar ('/') || name.startsWithChar ('~'))
        return std::nullopt;
    const auto parts = juce::StringArray::fromTokens (name, "/", "");
    for (const auto& part : parts)
        if (! isAcceptableComponent (part))
            return std::nullopt;
    return folder.getChildFile (parts.joinIntoString ("/"));
}

} // namespace oro
