/*
 * Copies an installed folder of presets into a user's folder, and later finds and restores those
 * that are missing or differ. A bounded walk lists paths relative to the installed folder, and
 * their contents are loaded into memory under a total limit before any preset is written. A
 * comparison hands out what the user's file held, and restoring checks the file against that
 * before overwriting it. Only the two folders are kept as state, so each operation reads the disk
 * afresh.
 */
#include "FactoryPresets.h"

#include "BoundedFolderWalk.h"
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
    // A bounded walk (see BoundedFolderWalk) that keeps only what root or
    // this user owns and nobody else may write (InstalledContent).
    juce::StringArray found;
    // An empty list here makes readInstalled return empty contents rather than nothing, so
    // installOnFirstUse stops before making its marker.
    if (! InstalledContent::isTrustedFolder (installed))
        return found;
    const auto trusted = [] (const juce::File&, const struct stat& info) { return InstalledContent::isTrusted (info); };
    // The limits go in as depth, entries, files. With maximumDepth at 4, maximumNames is 5: up to
    // four folders and the file's own name.
    const auto walk = BoundedFolderWalk::walk (installed, { maximumDepth, maximumEntries, maximumFiles }, trusted,
                                               [this, &trusted] (const juce::File& file, const struct stat& info) {
                                                   return trusted (file, info) && ConfinedFiles::namesBelow (installed, file, maximumNames);
                                               });
    // Relative paths let the same string name a file below either folder.
    for (const auto& file : BoundedFolderWalk::filesOf (walk.root))
        found.add (file.getRelativePathFrom (installed));
    // Makes the order independent of how the disk lists entries. The sort is case-sensitive, so
    // "Z" comes before "a".
    found.sort (false);
    return found;
}

// One unreadable file is counted and skipped, but exceeding the total discards everything read so
// far.
std::optional<FactoryPresets::Contents> FactoryPresets::readInstalled() const
{
    Contents contents;
    std::size_t total = 0;
    for (const auto& path : files())
    {
        auto data = ConfinedFiles::readBelow (installed, installed.getChildFile (path), maximumNames, maximumBytes);
        if (! data)
        {
            ++contents.unreadable;
            continue;
        }
        total += data->getSize();
        // Reaching the limit exactly is allowed: 16 files of 16 KiB make 256 KiB and pass, while
        // one more byte refuses the lot.
        if (total > maximumTotalBytes)
            return std::nullopt;
        contents.presets.push_back ({ path, std::move (*data) });
    }
    return contents;
}

// Nothing means missing or unreadable alike, so a user's file over maximumBytes is listed as
// missing; restore then finds its name taken and keeps it.
std::optional<juce::MemoryBlock> FactoryPresets::readUsers (const juce::String& path) const
{
    return ConfinedFiles::readBelow (userFolder, userFolder.getChildFile (path), maximumNames, maximumBytes);
}

FactoryPresets::Report FactoryPresets::copyMissing() const
{
    const auto contents = readInstalled();
    // Nothing was copied, so every listed file counts as failed. The list is walked again because
    // the refused contents are gone.
    if (! contents)
        return { 0, 0, files().size() };
    return copy (*contents);
}

FactoryPresets::Report FactoryPresets::copy (const Contents& contents) const
{
    Report report;
    report.failed = contents.unreadable;
    // A new user has no preset folder yet; the copies go below it.
    userFolders::makeFolder (userFolder);
    // There is no separate test for existing files: createBelow decides while creating, so a name
    // taken at the last moment is kept too.
    for (const auto& preset : contents.presets)
    {
        switch (ConfinedFiles::createBelow (userFolder, userFolder.getChildFile (preset.path), maximumNames, preset.content.getData(),
                                            preset.content.getSize()))
        {
            case ConfinedFiles::Created::created: ++report.copied; break;
            case ConfinedFiles::Created::taken:
            case ConfinedFiles::Created::blocked: ++report.kept; break;
            case ConfinedFiles::Created::failed: ++report.failed; break;
        }
    }
    return report;
}

// An empty result can also mean that the installed copy exceeded its total limit.
std::vector<FactoryPresets::Difference> FactoryPresets::missingOrChanged() const
{
    std::vector<Difference> differing;
    const auto contents = readInstalled();
    if (! contents)
        return differing;
    for (const auto& preset : contents->presets)
    {
        auto users = readUsers (preset.path);
        // The user's content is moved only after the comparison; an empty optional travels on as
        // the mark of a missing file.
        if (! users || *users != preset.content)
            differing.push_back ({ preset.path, std::move (users) });
    }
    return differing;
}

FactoryPresets::Report FactoryPresets::restore (const std::vector<Difference>& differences) const
{
    Report report;
    // Read anew instead of carried in the differences. If it is refused, no factory preset is
    // found below and each difference counts as failed.
    const auto contents = readInstalled();
    userFolders::makeFolder (userFolder);
    // Each difference adds exactly one to the report, so the three counts sum to the size of the
    // list.
    for (const auto& difference : differences)
    {
        // Only the installed copy's own files, whatever the list says.
        const Preset* factory = nullptr;
        if (contents)
            for (const auto& preset : contents->presets)
                if (preset.path == difference.path)
                    factory = &preset;
        if (factory == nullptr)
        {
            ++report.failed;
            continue;
        }
        const auto target = userFolder.getChildFile (factory->path);
        const auto& data = factory->content;
        if (! difference.usersContent)
        {
            switch (ConfinedFiles::createBelow (userFolder, target, maximumNames, data.getData(), data.getSize()))
            {
                case ConfinedFiles::Created::created: ++report.copied; break;
                case ConfinedFiles::Created::taken: ++report.kept; break;
                // Counted as failed here, whereas copy counts a blocked name as kept: this preset
                // was asked for explicitly.
                case ConfinedFiles::Created::blocked:
                case ConfinedFiles::Created::failed: ++report.failed; break;
            }
            continue;
        }
        // Saved over since it was compared: the user's now.
        if (readUsers (factory->path) != difference.usersContent)
            ++report.kept;
        else if (ConfinedFiles::writeBelow (userFolder, target, maximumNames, data.getData(), data.getSize()))
            ++report.copied;
        else
            ++report.failed;
    }
    return report;
}

FactoryPresets::Report FactoryPresets::installOnFirstUse (const FactoryPresets& presets, const juce::File& marker)
{
    // exists() follows links, so a link to a missing target needs the second test to count as a
    // marker.
    if (marker.exists() || marker.isSymbolicLink() || ! userFolders::isOwnPlace (marker) || ! userFolders::isOwnPlace (presets.userFolder))
        return {};
    // Read before the marker is made, so an installed copy that gives nothing leaves no marker and
    // is tried again next time.
    const auto contents = presets.readInstalled();
    if (! contents || contents->presets.empty())
        return {};
    const auto settings = marker.getParentDirectory();
    const juce::String text ("The factory presets were copied here once; delete this file to have them copied again.\n");
    // Only an outcome of created goes on. If two instances start together, the one that finds the
    // name taken returns without copying.
    if (! userFolders::makeFolder (settings)
        || ConfinedFiles::createBelow (settings, marker, 1, text.toRawUTF8(), text.getNumBytesAsUTF8()) != ConfinedFiles::Created::created)
        return {};
    // Uses the contents already read. The marker stays even if single files fail, which only the
    // report shows.
    return presets.copy (*contents);
}

juce::File FactoryPresets::markerFor (const juce::String& productName)
{
    return settingsFolder().getChildFile (productName + " factory presets");
}

} // namespace oro
