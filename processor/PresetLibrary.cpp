#include "PresetLibrary.h"

#include <climits>
#include <cstdlib>

namespace oro
{

namespace
{
    // The real path of the deepest part of file that exists, so that links
    // cannot lead out of the folder unnoticed.
    juce::String realPathOfExistingPart (const juce::File& file)
    {
        auto existing = file;
        juce::String rest;
        while (! existing.exists() && existing.getParentDirectory() != existing)
        {
            rest = "/" + existing.getFileName() + rest;
            existing = existing.getParentDirectory();
        }
        char resolved[PATH_MAX];
        if (realpath (existing.getFullPathName().toRawUTF8(), resolved) == nullptr)
            return file.getFullPathName();
        return juce::String::fromUTF8 (resolved) + rest;
    }
} // namespace

juce::File PresetLibrary::getFolder() const
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
        .getChildFile ("Tolvar")
        .getChildFile ("Presets")
        .getChildFile (product);
}

bool PresetLibrary::contains (const juce::File& file) const
{
    return isInside (getFolder(), file);
}

bool PresetLibrary::isInside (const juce::File& folder, const juce::File& file)
{
    if (! file.isAChildOf (folder))
        return false;
    const auto realFolder = realPathOfExistingPart (folder);
    const auto realFile = realPathOfExistingPart (file);
    return realFile.startsWith (realFolder + "/");
}

std::optional<juce::File> PresetLibrary::resolve (const juce::String& presetPath) const
{
    return resolveBelow (getFolder(), presetPath);
}

juce::String PresetLibrary::storedPathOf (const juce::File& folder, const juce::File& file)
{
    return file.getRelativePathFrom (folder).replaceCharacter ('/', '\\');
}

std::optional<juce::File> PresetLibrary::resolveBelow (const juce::File& folder, const juce::String& presetPath)
{
    if (presetPath.isEmpty() || presetPath.containsChar (0) || presetPath.startsWithChar ('\\') || presetPath.startsWithChar ('/')
        || presetPath.containsChar (':'))
        return std::nullopt;

    auto parts = juce::StringArray::fromTokens (presetPath.replaceCharacter ('/', '\\'), "\\", "");
    for (const auto& part : parts)
        if (part.isEmpty() || part == "." || part == "..")
            return std::nullopt;

    const auto file = folder.getChildFile (parts.joinIntoString ("/"));
    if (! isInside (folder, file))
        return std::nullopt;
    return file;
}

bool PresetLibrary::writeFile (const juce::File& file, const juce::String& text) const
{
    if (! contains (file) || file.isDirectory())
        return false;
    if (! file.getParentDirectory().createDirectory())
        return false;

    juce::TemporaryFile temporary (file);
    {
        juce::FileOutputStream out (temporary.getFile());
        if (! out.openedOk() || ! out.writeText (text, false, false, "\n"))
            return false;
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temporary.overwriteTargetFileWithTemporary();
}

juce::String PresetLibrary::nameOf (const juce::String& presetPath)
{
    const auto fileName = presetPath.fromLastOccurrenceOf ("\\", false, false);
    return fileName.containsChar ('.') ? fileName.upToLastOccurrenceOf (".", false, false) : fileName;
}

} // namespace oro
