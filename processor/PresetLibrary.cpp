#include "PresetLibrary.h"

#include "SettingsFolder.h"

#include <climits>
#include <cstdlib>

namespace oro
{

namespace
{
    // The real path of the deepest part of file that exists, so that links
    // cannot lead out of the folder unnoticed; nothing when it cannot be
    // worked out (a link loop, a resolution beyond the path limit, no access).
    std::optional<juce::String> realPathOfExistingPart (const juce::File& file)
    {
        auto existing = file;
        juce::String rest;
        while (! existing.exists() && existing.getParentDirectory() != existing)
        {
            // A part that does not exist yet must not step back out.
            const auto name = existing.getFileName();
            if (name == "." || name == "..")
                return std::nullopt;
            rest = "/" + name + rest;
            existing = existing.getParentDirectory();
        }
        char resolved[PATH_MAX];
        if (realpath (existing.getFullPathName().toRawUTF8(), resolved) == nullptr)
            return std::nullopt;
        return juce::String::fromUTF8 (resolved) + rest;
    }
} // namespace

juce::File PresetLibrary::getFolder() const
{
    return userFolders::documents()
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
    if (! ConfinedFiles::namesBelow (folder, file, maximumNames))
        return false;
    const auto realFolder = realPathOfExistingPart (folder);
    const auto realFile = realPathOfExistingPart (file);
    return realFolder && realFile && realFile->startsWith (*realFolder + "/");
}

std::optional<juce::File> PresetLibrary::resolve (const juce::String& presetPath) const
{
    return resolveBelow (getFolder(), presetPath);
}

juce::String PresetLibrary::storedPathOf (const juce::File& folder, const juce::File& file)
{
    return file.getRelativePathFrom (folder).replaceCharacter ('/', '\\');
}

bool PresetLibrary::isStorableName (const juce::String& name)
{
    return ! name.containsChar ('\\') && ! name.containsChar (':');
}

bool PresetLibrary::isWithinBounds (const juce::String& presetPath)
{
    if (presetPath.getNumBytesAsUTF8() > ConfinedFiles::maximumPathBytes)
        return false;
    int separators = 0;
    std::size_t nameBytes = 0;
    for (auto p = presetPath.getCharPointer(); ! p.isEmpty(); ++p)
    {
        if (*p == '\\' || *p == '/')
        {
            nameBytes = 0;
            if (++separators >= maximumNames)
                return false;
        }
        else if ((nameBytes += juce::CharPointer_UTF8::getBytesRequiredFor (*p)) > ConfinedFiles::maximumNameBytes)
            return false;
    }
    return true;
}

std::optional<juce::File> PresetLibrary::fileAtFullPath (const juce::String& fullPath)
{
    if (fullPath.isEmpty() || fullPath.getNumBytesAsUTF8() > ConfinedFiles::maximumPathBytes || fullPath.containsChar (0)
        || ! juce::File::isAbsolutePath (fullPath))
        return std::nullopt;
    return juce::File (fullPath);
}

std::optional<juce::File> PresetLibrary::resolveBelow (const juce::File& folder, const juce::String& presetPath)
{
    // Bounded before anything is built from it: a stored path may be any
    // length a host project holds.
    if (presetPath.isEmpty() || ! isWithinBounds (presetPath))
        return std::nullopt;

    if (presetPath.containsChar (0) || presetPath.startsWithChar ('\\') || presetPath.startsWithChar ('/')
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

std::optional<juce::MemoryBlock> PresetLibrary::readFile (const juce::File& file) const
{
    return ConfinedFiles::readBelow (getFolder(), file, maximumNames, maximumFileBytes);
}

bool PresetLibrary::writeFile (const juce::File& file, const juce::String& text) const
{
    const auto folder = getFolder();
    // Confined by writeBelow: below the folder, no link followed on the way.
    const auto names = ConfinedFiles::namesBelow (folder, file, maximumNames);
    if (! names)
        return false;
    // A file that no stored preset path could name again is not made.
    for (const auto& name : *names)
        if (! isStorableName (juce::String::fromUTF8 (name.data(), (int) name.size())))
            return false;
    if (! userFolders::makeFolder (folder))
        return false;
    // Unix line ends, whatever the document writer used.
    const auto unixText = text.replace ("\r\n", "\n");
    return ConfinedFiles::writeBelow (folder, file, maximumNames, unixText.toRawUTF8(), unixText.getNumBytesAsUTF8());
}

juce::String PresetLibrary::nameOf (const juce::String& presetPath)
{
    const auto fileName = presetPath.fromLastOccurrenceOf ("\\", false, false);
    return fileName.containsChar ('.') ? fileName.upToLastOccurrenceOf (".", false, false) : fileName;
}

} // namespace oro
