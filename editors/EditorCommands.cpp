#include "EditorCommands.h"

#include <processor/SettingsFolder.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <linux/close_range.h>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace oro::editor
{

juce::File manualFile()
{
    return userFolders::documents()
        .getChildFile ("Tolvar")
        .getChildFile ("User Manuals")
        .getChildFile ("ORO-QL Manual.pdf");
}

juce::String newerVersionMessage (const juce::String& presetName, const juce::String& product)
{
    return "\"" + presetName + "\"\nwas made using a newer version of " + product
           + ".\nTo use this preset correctly, please install the newest version from: " + downloadPage;
}

juce::String missingManualMessage (const juce::File& manual)
{
    return "User manual on: \"" + manual.getFullPathName() + "\" is not available.";
}

juce::String factoryPresetsNotInstalledMessage (const juce::String& product)
{
    return "The factory presets of " + product + " are not installed\non this computer. Install the ORO-QL package\nto restore them.";
}

juce::String factoryPresetsInPlaceMessage (const juce::String& product)
{
    return "Every factory preset of " + product + " is in your preset folder as installed.";
}

juce::String restoreFactoryPresetsQuestion (const juce::String& product, int count)
{
    return "Restore " + juce::String (count) + (count == 1 ? " factory preset" : " factory presets") + " of " + product
           + "\nthat " + (count == 1 ? "is" : "are") + " missing or changed?\nYour own presets stay as they are.";
}

juce::String factoryPresetsRestoredMessage (int restored, int kept, int failed)
{
    auto text = juce::String (restored) + (restored == 1 ? " factory preset" : " factory presets") + " restored.";
    if (kept > 0)
        text << "\n" << kept << (kept == 1 ? " was saved meanwhile and stays as it is." : " were saved meanwhile and stay as they are.");
    if (failed > 0)
        text << "\n" << failed << " could" << " not be written.";
    return text;
}

namespace
{
    // The executable file that a program name stands for on PATH.
    std::optional<std::string> findOnPath (const juce::String& program)
    {
        if (program.isEmpty() || program.containsChar ('/'))
            return std::nullopt;
        const char* path = std::getenv ("PATH");
        for (const auto& folder : juce::StringArray::fromTokens (path != nullptr ? path : "/usr/bin:/bin", ":", ""))
        {
            if (! folder.startsWithChar ('/'))
                continue;
            const auto candidate = (folder + "/" + program).toStdString();
            struct stat info {};
            if (::stat (candidate.c_str(), &info) == 0 && S_ISREG (info.st_mode) && ::access (candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        return std::nullopt;
    }

    // Between fork and exec in a host's process: only async-signal-safe
    // calls. The started program inherits nothing of the host but its
    // standard output and error: no other descriptor (a host's files,
    // sockets and audio devices would stay open as long as the viewer runs),
    // no ignored signal (SIG_IGN survives exec; a viewer that ignores SIGINT
    // or SIGPIPE misbehaves), no blocked signal, no input, no working folder.
    void shedInheritance (int highestDescriptor, const sigset_t& noSignals)
    {
        // Close-on-exec rather than closed, so that the exec report pipe
        // still works until the exec itself.
        if (::syscall (SYS_close_range, 3u, ~0u, CLOSE_RANGE_CLOEXEC) != 0)
            for (int fd = 3; fd <= highestDescriptor; ++fd)
                ::fcntl (fd, F_SETFD, FD_CLOEXEC);

        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        for (int signal = 1; signal < NSIG; ++signal)
            ::sigaction (signal, &byDefault, nullptr);
        ::sigprocmask (SIG_SETMASK, &noSignals, nullptr);

        const int nothing = ::open ("/dev/null", O_RDONLY);
        if (nothing >= 0 && nothing != STDIN_FILENO)
        {
            ::dup2 (nothing, STDIN_FILENO);
            ::close (nothing);
        }
        (void) ! ::chdir ("/");
    }

    // The highest descriptor a process may hold, worked out before forking.
    int highestDescriptor()
    {
        struct rlimit limit {};
        if (::getrlimit (RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
            return 65535;
        return (int) std::min<rlim_t> (limit.rlim_cur, 1 << 20) - 1;
    }
} // namespace

bool launchDetached (const juce::String& program, const juce::StringArray& arguments)
{
    const auto executable = findOnPath (program);
    if (! executable)
        return false;

    // Everything the children need is prepared before forking: after a fork
    // in a host's process only plain system calls are safe.
    std::vector<std::string> strings { program.toStdString() };
    for (const auto& a : arguments)
        strings.push_back (a.toStdString());
    std::vector<char*> argv;
    for (auto& a : strings)
        argv.push_back (a.data());
    argv.push_back (nullptr);

    // The grandchild reports a failed exec through this pipe; a successful
    // exec closes it unread.
    int report[2];
    if (::pipe2 (report, O_CLOEXEC) != 0)
        return false;
    const int highest = highestDescriptor();
    sigset_t noSignals;
    sigemptyset (&noSignals);

    const pid_t child = ::fork();
    if (child < 0)
    {
        ::close (report[0]);
        ::close (report[1]);
        return false;
    }
    if (child == 0)
    {
        // The middle process exits at once, so the program is adopted by the
        // system and never left behind unreaped in the host.
        const pid_t grandchild = ::fork();
        if (grandchild == 0)
        {
            ::setsid();
            shedInheritance (highest, noSignals);
            ::execv (executable->c_str(), argv.data());
            const int error = errno;
            (void) ! ::write (report[1], &error, sizeof (error));
            ::_exit (127);
        }
        ::_exit (grandchild < 0 ? 1 : 0);
    }

    ::close (report[1]);
    int status = 0;
    while (::waitpid (child, &status, 0) < 0 && errno == EINTR)
    {
    }
    int error = 0;
    ssize_t n;
    while ((n = ::read (report[0], &error, sizeof (error))) < 0 && errno == EINTR)
    {
    }
    ::close (report[0]);
    return WIFEXITED (status) && WEXITSTATUS (status) == 0 && n == 0;
}

bool openWithDesktop (const juce::File& file)
{
    // The path is one argument of its own: no shell ever reads it.
    return launchDetached ("xdg-open", { file.getFullPathName() });
}

} // namespace oro::editor
