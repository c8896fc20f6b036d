#pragma once

// The factory presets of an installed copy (InstalledContent) and a user's
// preset folder: the copy made on first use, and the restore the option menu
// offers. Only the installed copy's own files are ever written, each below
// the user's preset folder without following a link there; every other file
// in it is the user's and is never touched.

#include <juce_core/juce_core.h>

#include <vector>

namespace oro
{

class FactoryPresets
{
public:
    // Bounds on the installed copy: files, entries read while looking for
    // them, depth of folders, bytes a file.
    static constexpr int maximumFiles = 1000;
    static constexpr int maximumEntries = 10000;
    static constexpr int maximumDepth = 8;
    static constexpr std::size_t maximumBytes = 1 << 20;

    // installed: the installed copy of one model's presets; userFolder: the
    // user's preset folder of that model.
    FactoryPresets (juce::File installed, juce::File userFolder);

    struct Report
    {
        int copied = 0;
        int kept = 0;   // a name the user already holds, left as it is
        int failed = 0;
    };

    // The files of the installed copy, as paths below it ("Drums/Kick.to7p"):
    // regular files only, no hidden ones, no link followed; at most
    // maximumFiles, found among at most maximumEntries entries.
    juce::StringArray files() const;

    // Puts every factory preset the user's folder does not hold there, never
    // over a name that is taken.
    Report copyMissing() const;

    // The factory presets the user's folder lacks or holds with other
    // content than the installed copy's.
    juce::StringArray missingOrChanged() const;

    // Writes these factory presets (from missingOrChanged) over whatever the
    // user's folder holds under their names.
    Report restore (const juce::StringArray& relativePaths) const;

    // On the first use of a model for this user: copyMissing, once. The
    // marker file remembers that it was done, so presets the user deletes
    // afterwards stay deleted; it is written even when nothing was copied
    // (every name taken), but not when the installed copy could not be read.
    static Report installOnFirstUse (const FactoryPresets& presets, const juce::File& marker);

    // The marker of a model: "<product name> factory presets" in the
    // settings folder.
    static juce::File markerFor (const juce::String& productName);

private:
    void makeUserFolder() const;

    juce::File installed, userFolder;
};

} // namespace oro
