#pragma once

// The factory presets of an installed copy (InstalledContent) and a user's
// preset folder: the copy made on first use, and the restore the option menu
// offers. Only the installed copy's own files are ever written, each below
// the user's preset folder without following a link there; every other file
// in it is the user's and is never touched.

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace oro
{

class FactoryPresets
{
public:
    // Bounds on the installed copy, sized to what the package ships (a dozen
    // files of about a kilobyte a model, one folder deep): files, entries
    // read while looking for them, depth of folders, bytes a file, and bytes
    // of all files together. A copy over the total is refused as a whole
    // before anything is written.
    static constexpr int maximumFiles = 100;
    static constexpr int maximumEntries = 1000;
    static constexpr int maximumDepth = 4;
    static constexpr std::size_t maximumBytes = 16 * 1024;
    static constexpr std::size_t maximumTotalBytes = 256 * 1024;

    // installed: the installed copy of one model's presets; userFolder: the
    // user's preset folder of that model.
    FactoryPresets (juce::File installed, juce::File userFolder);

    struct Report
    {
        int copied = 0;
        int kept = 0;   // the user's: a name already taken, their own layout in the way, a file they changed meanwhile
        int failed = 0;
    };

    // The files of the installed copy, as paths below it ("Drums/Kick.to7p"):
    // regular files only, no hidden ones, no link followed; at most
    // maximumFiles, found among at most maximumEntries entries.
    juce::StringArray files() const;

    // Puts every factory preset the user's folder does not hold there, never
    // over a name that is taken. Where the user's own layout stands in the
    // way (a link or a file where a folder goes, a folder made read-only),
    // the preset counts as kept.
    Report copyMissing() const;

    // A factory preset the user's folder lacks or holds with other content,
    // with what it held when compared.
    struct Difference
    {
        juce::String path;
        std::optional<juce::MemoryBlock> usersContent; // none: missing

        bool operator== (const Difference& other) const { return path == other.path && usersContent == other.usersContent; }
    };
    std::vector<Difference> missingOrChanged() const;

    // Writes these factory presets (from missingOrChanged) into the user's
    // folder: one that was missing only if it is still missing, one that was
    // changed only if it still holds what was compared. A preset the user
    // saved in between is theirs and is kept.
    Report restore (const std::vector<Difference>& differences) const;

    // On the first use of a model for this user: copyMissing, once. The
    // marker file remembers that it was done, so presets the user deletes
    // afterwards stay deleted. It is claimed (made where nothing holds its
    // name) before anything is copied, and nothing is copied when it cannot
    // be: what cannot be remembered is not done again at every start. No
    // marker is made when the installed copy has nothing to give, nor in a
    // home that belongs to somebody else.
    static Report installOnFirstUse (const FactoryPresets& presets, const juce::File& marker);

    // The marker of a model: "<product name> factory presets" in the
    // settings folder.
    static juce::File markerFor (const juce::String& productName);

private:
    struct Preset
    {
        juce::String path;
        juce::MemoryBlock content;
    };
    // Every file of the installed copy with its content; nothing when they
    // are more than maximumTotalBytes together. A file that cannot be read
    // (over maximumBytes, gone meanwhile) is left out and counted.
    struct Contents
    {
        std::vector<Preset> presets;
        int unreadable = 0;
    };
    std::optional<Contents> readInstalled() const;

    std::optional<juce::MemoryBlock> readUsers (const juce::String& path) const;
    Report copy (const Contents& contents) const;

    juce::File installed, userFolder;
};

} // namespace oro
