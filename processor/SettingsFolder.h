#pragma once

#include <juce_core/juce_core.h>

#include <pwd.h>
#include <sys/stat.h>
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

    // Whether this process may make folders and files of its own at file: not
    // in a home that belongs to somebody else (root run with a user's HOME
    // kept would leave folders there that the user can no longer change).
    // Outside the home, the folders' permissions decide. A home that cannot
    // be looked at counts as somebody else's.
    inline bool isOwnPlace (const juce::File& file)
    {
        const auto ownHome = home();
        if (file != ownHome && ! file.isAChildOf (ownHome))
            return true;
        struct stat info {};
        return ::stat (ownHome.getFullPathName().toRawUTF8(), &info) == 0 && info.st_uid == ::geteuid();
    }

    // Makes folder with the folders on the way, where isOwnPlace allows it;
    // true when it is there.
    inline bool makeFolder (const juce::File& folder)
    {
        if (folder.isDirectory())
            return true;
        // Made meanwhile by another process is as good.
        return isOwnPlace (folder) && (folder.createDirectory().wasOk() || folder.isDirectory());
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
