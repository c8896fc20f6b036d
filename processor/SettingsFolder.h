#pragma once

#include <juce_core/juce_core.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace oro
{

// The user's own folders, from the environment only where it names them by
// full path: a relative or empty HOME, or one that starts with "~" (which
// the framework would expand to another user's home), gives way to the
// home the password database holds for the user this process runs as.
namespace userFolders
{
    inline bool isFullPath (const char* path) { return path != nullptr && path[0] == '/'; }

    // Without either, the home of a user who has none, as Debian names it: a
    // folder that does not exist and that nobody but root could make (and
    // root always has an entry), so nothing is read or written.
    inline juce::File home()
    {
        const char* configured = std::getenv ("HOME");
        if (isFullPath (configured))
            return juce::File (juce::CharPointer_UTF8 (configured));
        struct passwd entry {};
        struct passwd* found = nullptr;
        char buffer[4096];
        if (::getpwuid_r (::geteuid(), &entry, buffer, sizeof (buffer), &found) == 0 && found != nullptr && isFullPath (found->pw_dir))
            return juce::File (juce::CharPointer_UTF8 (found->pw_dir));
        return juce::File ("/nonexistent");
    }

    // The documents folder: the desktop's (XDG user folders) below a HOME
    // given by full path, else Documents in the user's home.
    inline juce::File documents()
    {
        if (isFullPath (std::getenv ("HOME")))
            return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
        return home().getChildFile ("Documents");
    }

    // The settings folder of the XDG specification: $XDG_CONFIG_HOME given by
    // full path, else .config in the user's home.
    inline juce::File config()
    {
        const char* configured = std::getenv ("XDG_CONFIG_HOME");
        if (isFullPath (configured))
            return juce::File (juce::CharPointer_UTF8 (configured));
        return home().getChildFile (".config");
    }
} // namespace userFolders

// Where the plug-ins keep what they remember per user (the editor's zoom,
// that the factory presets were installed): "Tolvar" in the XDG settings
// folder.
inline juce::File settingsFolder()
{
    return userFolders::config().getChildFile ("Tolvar");
}

} // namespace oro
