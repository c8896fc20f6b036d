#include "FactoryPresets.h"

#include "ConfinedFiles.h"
#include "SettingsFolder.h"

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
    juce::StringArray found;
    if (! installed.isDirectory())
        return found;
    // The iterator does not descend through links to folders; a link to a
    // file is skipped below, and every name found is checked against the
    // bounds before it is used.
    for (const auto& entry : juce::RangedDirectoryIterator (installed, true, "*", juce::File::findFiles))
    {
        const auto& file = entry.getFile();
        if (entry.isHidden() || file.isSymbolicLink())
            continue;
        const auto names = ConfinedFiles::namesBelow (installed, file, maximumNames);
        if (! names)
            continue;
        bool hidden = false;
        for (const auto& name : *names)
            hidden = hidden || name.front() == '.';
        if (hidden)
            continue;
        found.add (file.getRelativePathFrom (installed));
        if (found.size() >= maximumFiles)
            break;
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
