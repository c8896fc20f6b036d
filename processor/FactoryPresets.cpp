#include "FactoryPresets.h"

#include "ConfinedFiles.h"
#include "InstalledContent.h"
#include "SettingsFolder.h"

#include <sys/stat.h>

#include <utility>
#include <vector>

namespace oro
{

namespace
{
    // Names below the user's folder: the installed copy's depth and the file.
    constexpr int maximumNames = FactoryPresets::maximumDepth + 1;
} // namespace

FactoryPresets::FactoryPresets (juce::File installedCopy, juce::File userPresetFolder)
    : installed (std::move (installedCopy)), userFolder (std::move (userPresetFolder))
{
}

juce::StringArray FactoryPresets::files() const
{
    // One folder at a time, never deeper than maximumDepth and never through
    // a link; every entry read counts against maximumEntries, so a tree of
    // any size or shape costs a bounded walk. Hidden names and anything but
    // regular files and folders are passed over, and so is whatever somebody
    // other than root or this user owns or may write (InstalledContent).
    juce::StringArray found;
    std::vector<std::pair<juce::File, int>> folders;
    if (InstalledContent::isTrustedFolder (installed))
        folders.emplace_back (installed, 0);
    int entries = 0;
    while (! folders.empty() && found.size() < maximumFiles && entries < maximumEntries)
    {
        const auto [folder, depth] = folders.back();
        folders.pop_back();
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        {
            if (++entries > maximumEntries || found.size() >= maximumFiles)
                break;
            const auto& file = entry.getFile();
            struct stat info {};
            if (file.getFileName().startsWithChar ('.') || ::lstat (file.getFullPathName().toRawUTF8(), &info) != 0
                || ! InstalledContent::isTrusted (info))
                continue;
            if (S_ISDIR (info.st_mode) && depth < maximumDepth)
                folders.emplace_back (file, depth + 1);
            else if (S_ISREG (info.st_mode) && ConfinedFiles::namesBelow (installed, file, maximumNames))
                found.add (file.getRelativePathFrom (installed));
        }
    }
    found.sort (false);
    return found;
}

FactoryPresets::Report FactoryPresets::copyMissing() const
{
    Report report;
    // A new user has no preset folder yet; the copies go below it.
    makeUserFolder();
    for (const auto& path : files())
    {
        const auto data = ConfinedFiles::readBelow (installed, installed.getChildFile (path), maximumNames, maximumBytes);
        if (! data)
        {
            ++report.failed;
            continue;
        }
        switch (ConfinedFiles::createBelow (userFolder, userFolder.getChildFile (path), maximumNames, data->getData(), data->getSize()))
        {
            case ConfinedFiles::Created::created: ++report.copied; break;
            case ConfinedFiles::Created::taken: ++report.kept; break;
            case ConfinedFiles::Created::failed: ++report.failed; break;
        }
    }
    return report;
}

juce::StringArray FactoryPresets::missingOrChanged() const
{
    juce::StringArray differing;
    for (const auto& path : files())
    {
        const auto factory = ConfinedFiles::readBelow (installed, installed.getChildFile (path), maximumNames, maximumBytes);
        if (! factory)
            continue;
        const auto users = ConfinedFiles::readBelow (userFolder, userFolder.getChildFile (path), maximumNames, maximumBytes);
        if (! users || *users != *factory)
            differing.add (path);
    }
    return differing;
}

FactoryPresets::Report FactoryPresets::restore (const juce::StringArray& relativePaths) const
{
    Report report;
    makeUserFolder();
    const auto own = files();
    for (const auto& path : relativePaths)
    {
        // Only the installed copy's own files, whatever the list says.
        const auto data = own.contains (path)
                              ? ConfinedFiles::readBelow (installed, installed.getChildFile (path), maximumNames, maximumBytes)
                              : std::nullopt;
        if (data && ConfinedFiles::writeBelow (userFolder, userFolder.getChildFile (path), maximumNames, data->getData(), data->getSize()))
            ++report.copied;
        else
            ++report.failed;
    }
    return report;
}

FactoryPresets::Report FactoryPresets::installOnFirstUse (const FactoryPresets& presets, const juce::File& marker)
{
    if (marker.exists() || marker.isSymbolicLink())
        return {};
    const auto report = presets.copyMissing();
    if (report.failed == 0 && (report.copied > 0 || report.kept > 0))
    {
        const juce::String text ("The factory presets were copied here once; delete this file to have them copied again.\n");
        marker.getParentDirectory().createDirectory();
        ConfinedFiles::writeBelow (marker.getParentDirectory(), marker, 1, text.toRawUTF8(), text.getNumBytesAsUTF8());
    }
    return report;
}

void FactoryPresets::makeUserFolder() const
{
    if (! userFolder.isDirectory())
        userFolder.createDirectory();
}

juce::File FactoryPresets::markerFor (const juce::String& productName)
{
    return settingsFolder().getChildFile (productName + " factory presets");
}

} // namespace oro
