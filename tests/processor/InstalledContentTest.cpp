// The content of a system-wide install, found from a module's place, and the
// factory presets copied from it: once, never over a name that is taken,
// never through a link, and restored only as the installed copy has them.

#include <processor/FactoryPresets.h>
#include <processor/InstalledContent.h>
#include <processor/SettingsFolder.h>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <functional>
#include <string>

namespace
{
using oro::FactoryPresets;
using oro::InstalledContent;

struct TemporaryFolder
{
    juce::File folder = juce::File::createTempFile ("oro-installed");
    TemporaryFolder() { folder.createDirectory(); }
    ~TemporaryFolder() { folder.deleteRecursively(); }
};

juce::File write (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText (text);
    return file;
}
} // namespace

TEST (InstalledContent, FoundOnlyFromAnInstallsOwnLayoutAtItsExactDepth)
{
    TemporaryFolder root;
    const auto prefix = root.folder.getChildFile ("usr");
    prefix.getChildFile ("share/oro-ql/presets").createDirectory();
    prefix.getChildFile ("share/doc/oro-ql").createDirectory();
    const struct
    {
        const char* module;
        bool found;
    } cases[] = {
        { "bin/ORO-QLX", true },
        { "lib/vst3/ORO-QLX.vst3/Contents/x86_64-linux/ORO-QLX.so", true },
        { "lib/lv2/ORO-QLX.lv2/libORO-QLX.so", true },
        // One folder off, or not the layout.
        { "bin/tools/ORO-QLX", false },
        { "ORO-QLX", false },
        { "lib/vst3/ORO-QLX.vst3/Contents/x86_64-linux/extra/ORO-QLX.so", false },
        { "lib/vst3/ORO-QLX.vst3/Contents/ORO-QLX.so", false },
        { "extra/lib/vst3/ORO-QLX.vst3/Contents/x86_64-linux/ORO-QLX.so", false },
        { "lib/vst3/Other.vst3/Contents/x86_64-linux/ORO-QLX.so", false },
        { "lib/lv2/ORO-QLX.lv2/extra/libORO-QLX.so", false },
        { "lib/ORO-QLX.lv2/libORO-QLX.so", false },
        { "lib/lv2/ORO-QLX/libORO-QLX.so", false },
        { "lib/lv2/ORO-QLX.lv2/libORO-QLX.ttl", false },
    };
    for (const auto& c : cases)
    {
        const auto content = InstalledContent::around (prefix.getChildFile (c.module));
        ASSERT_EQ (content.has_value(), c.found) << c.module;
        if (! content)
            continue;
        EXPECT_EQ (content->prefix(), prefix) << c.module;
        EXPECT_EQ (content->factoryPresets ("ORO-QLX"), prefix.getChildFile ("share/oro-ql/presets/ORO-QLX"));
        EXPECT_EQ (content->manual(), prefix.getChildFile ("share/doc/oro-ql/ORO-QL Manual.pdf"));
    }
    EXPECT_FALSE (InstalledContent::around (root.folder.getChildFile ("home/.vst3/ORO-QLX.vst3/Contents/x86_64-linux/ORO-QLX.so")).has_value());
}

// A copy somebody else could have written is no install: another local
// user's planted share/oro-ql (say below a world-writable sticky folder),
// or one that others may write.
TEST (InstalledContent, RefusedWhereSomebodyElseCouldHaveWrittenIt)
{
    const auto module = juce::String ("lib/lv2/ORO-QLX.lv2/libORO-QLX.so");
    const struct
    {
        const char* situation;
        std::function<bool (const juce::File& prefix)> arrange; // false: the row cannot run here
    } cases[] = {
        { "writable by others", [] (const juce::File& p) { return ::chmod (p.getChildFile ("share/oro-ql").getFullPathName().toRawUTF8(), 0777) == 0; } },
        { "writable by the group", [] (const juce::File& p) { return ::chmod (p.getChildFile ("share/oro-ql").getFullPathName().toRawUTF8(), 0775) == 0; } },
        { "a link to a trusted folder",
          [] (const juce::File& p) {
              const auto real = p.getChildFile ("share/real");
              return p.getChildFile ("share/oro-ql").moveFileTo (real)
                  && ::symlink (real.getFullPathName().toRawUTF8(), p.getChildFile ("share/oro-ql").getFullPathName().toRawUTF8()) == 0;
          } },
        { "owned by another user below a sticky world-writable folder",
          [] (const juce::File& p) {
              if (::geteuid() != 0)
                  return false;
              return ::chmod (p.getParentDirectory().getFullPathName().toRawUTF8(), 01777) == 0
                  && ::chown (p.getChildFile ("share/oro-ql").getFullPathName().toRawUTF8(), 4242, 4242) == 0;
          } },
    };
    for (const auto& c : cases)
    {
        TemporaryFolder root;
        const auto prefix = root.folder.getChildFile ("shared/usr");
        prefix.getChildFile ("share/oro-ql/presets/ORO-QLX").createDirectory();
        ASSERT_TRUE (InstalledContent::around (prefix.getChildFile (module)).has_value()) << c.situation << ": trusted before";
        if (! c.arrange (prefix))
        {
            std::cout << "skipped (needs root): " << c.situation << "\n";
            continue;
        }
        EXPECT_FALSE (InstalledContent::around (prefix.getChildFile (module)).has_value()) << c.situation;
    }
}

TEST (InstalledContent, TheManualAndPresetFoldersOthersMayWriteAreLeftOut)
{
    TemporaryFolder root;
    const auto prefix = root.folder.getChildFile ("usr");
    const auto presets = prefix.getChildFile ("share/oro-ql/presets/ORO-QLX");
    write (presets.getChildFile ("Init.to7p"), "init");
    write (presets.getChildFile ("Open/Planted.to7p"), "planted");
    write (presets.getChildFile ("Loose.to7p"), "loose");
    prefix.getChildFile ("share/doc/oro-ql").createDirectory();
    ASSERT_EQ (::chmod (presets.getChildFile ("Open").getFullPathName().toRawUTF8(), 0777), 0);
    ASSERT_EQ (::chmod (presets.getChildFile ("Loose.to7p").getFullPathName().toRawUTF8(), 0666), 0);
    ASSERT_EQ (::chmod (prefix.getChildFile ("share/doc/oro-ql").getFullPathName().toRawUTF8(), 0777), 0);

    const auto content = InstalledContent::around (prefix.getChildFile ("bin/ORO-QLX"));
    ASSERT_TRUE (content.has_value());
    EXPECT_FALSE (content->manual().has_value()) << "a manual others may replace is not opened";
    const FactoryPresets factory (content->factoryPresets ("ORO-QLX"), root.folder.getChildFile ("documents"));
    EXPECT_EQ (factory.files(), juce::StringArray ({ "Init.to7p" }));
}

// However the program was started (by its bare name through PATH, by a
// link, by a path), the module is the real file that holds this code.
TEST (InstalledContent, ThisModuleIsTheRealFileThatHoldsTheCode)
{
    const auto module = InstalledContent::thisModuleFile();
    ASSERT_TRUE (module.has_value());
    char resolved[PATH_MAX];
    ASSERT_NE (::realpath ("/proc/self/exe", resolved), nullptr);
    EXPECT_EQ (module->getFullPathName(), juce::String (resolved));
}

// HOME and XDG_CONFIG_HOME count only as full paths: "~root/" would be
// another user's home, and an empty or relative one a folder of the host's
// choosing; the password database's home of this user stands in for them.
TEST (UserFolders, OddEnvironmentsFallBackToTheUsersOwnHome)
{
    struct Restore
    {
        std::string home = std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : "";
        const char* xdg = std::getenv ("XDG_CONFIG_HOME");
        std::string config = xdg != nullptr ? xdg : "";
        bool hadConfig = xdg != nullptr;
        ~Restore()
        {
            ::setenv ("HOME", home.c_str(), 1);
            if (hadConfig)
                ::setenv ("XDG_CONFIG_HOME", config.c_str(), 1);
            else
                ::unsetenv ("XDG_CONFIG_HOME");
        }
    } restore;
    const auto* account = ::getpwuid (::geteuid());
    ASSERT_NE (account, nullptr);
    const juce::File own (account->pw_dir);

    const struct
    {
        const char* home;
        const char* config; // nullptr: not set
        juce::File settings, documents;
    } cases[] = {
        { "/tmp/oro-home", nullptr, juce::File ("/tmp/oro-home/.config/Tolvar"), juce::File ("/tmp/oro-home/Documents") },
        { "/tmp/oro-home", "/tmp/oro-config", juce::File ("/tmp/oro-config/Tolvar"), juce::File ("/tmp/oro-home/Documents") },
        { "/tmp/oro-home", "~root/", juce::File ("/tmp/oro-home/.config/Tolvar"), juce::File ("/tmp/oro-home/Documents") },
        { "/tmp/oro-home", "relative/config", juce::File ("/tmp/oro-home/.config/Tolvar"), juce::File ("/tmp/oro-home/Documents") },
        { "", nullptr, own.getChildFile (".config/Tolvar"), own.getChildFile ("Documents") },
        { "relative/home", nullptr, own.getChildFile (".config/Tolvar"), own.getChildFile ("Documents") },
        { "~root", nullptr, own.getChildFile (".config/Tolvar"), own.getChildFile ("Documents") },
    };
    for (const auto& c : cases)
    {
        ::setenv ("HOME", c.home, 1);
        if (c.config != nullptr)
            ::setenv ("XDG_CONFIG_HOME", c.config, 1);
        else
            ::unsetenv ("XDG_CONFIG_HOME");
        const auto where = std::string ("HOME=\"") + c.home + "\" XDG_CONFIG_HOME=" + (c.config != nullptr ? c.config : "(unset)");
        EXPECT_EQ (oro::settingsFolder(), c.settings) << where;
        EXPECT_EQ (oro::userFolders::documents(), c.documents) << where;
    }
}

TEST (FactoryPresets, FirstUseCopiesEveryPresetOnceAndNeverOverAName)
{
    TemporaryFolder root;
    const auto installed = root.folder.getChildFile ("share/presets");
    write (installed.getChildFile ("Init.to7p"), "init");
    write (installed.getChildFile ("Drums/Kick.to7p"), "kick");
    write (installed.getChildFile ("Drums/Snare.to7p"), "snare");
    write (installed.getChildFile (".hidden.to7p"), "hidden");
    write (root.folder.getChildFile ("secret"), "secret");
    ASSERT_EQ (::symlink (root.folder.getChildFile ("secret").getFullPathName().toRawUTF8(),
                          installed.getChildFile ("Link.to7p").getFullPathName().toRawUTF8()), 0);
    const auto user = root.folder.getChildFile ("documents/Tolvar/Presets/ORO-QLX");
    write (user.getChildFile ("Drums/Snare.to7p"), "the user's snare");
    const auto marker = root.folder.getChildFile ("config/Tolvar/ORO-QLX factory presets");
    const FactoryPresets presets (installed, user);

    EXPECT_EQ (presets.files(), juce::StringArray ({ "Drums/Kick.to7p", "Drums/Snare.to7p", "Init.to7p" }));
    const auto first = FactoryPresets::installOnFirstUse (presets, marker);
    EXPECT_EQ (first.copied, 2);
    EXPECT_EQ (first.kept, 1);
    EXPECT_EQ (first.failed, 0);
    EXPECT_EQ (user.getChildFile ("Init.to7p").loadFileAsString(), "init");
    EXPECT_EQ (user.getChildFile ("Drums/Kick.to7p").loadFileAsString(), "kick");
    EXPECT_EQ (user.getChildFile ("Drums/Snare.to7p").loadFileAsString(), "the user's snare") << "a taken name stays the user's";
    EXPECT_FALSE (user.getChildFile (".hidden.to7p").exists());
    EXPECT_FALSE (user.getChildFile ("Link.to7p").exists()) << "a link in the installed copy is not followed";
    EXPECT_TRUE (marker.existsAsFile());

    // Deleted by the user: they stay deleted.
    user.getChildFile ("Init.to7p").deleteFile();
    const auto second = FactoryPresets::installOnFirstUse (presets, marker);
    EXPECT_EQ (second.copied + second.kept + second.failed, 0);
    EXPECT_FALSE (user.getChildFile ("Init.to7p").exists());

    // Without the marker (the user removed it), only what is missing comes back.
    marker.deleteFile();
    EXPECT_EQ (FactoryPresets::installOnFirstUse (presets, marker).copied, 1);
}

TEST (FactoryPresets, ANewUserWithoutAPresetFolderGetsOneWithThePresets)
{
    TemporaryFolder root;
    const auto installed = root.folder.getChildFile ("share/presets");
    write (installed.getChildFile ("Drums/Kick.to7p"), "kick");
    const auto user = root.folder.getChildFile ("documents/Tolvar/Presets/ORO-QLX");
    const auto marker = root.folder.getChildFile ("config/Tolvar/ORO-QLX factory presets");
    const auto first = FactoryPresets::installOnFirstUse (FactoryPresets (installed, user), marker);
    EXPECT_EQ (first.copied, 1);
    EXPECT_EQ (first.failed, 0);
    EXPECT_EQ (user.getChildFile ("Drums/Kick.to7p").loadFileAsString(), "kick");
    EXPECT_TRUE (marker.existsAsFile());

    // Restoring into a preset folder the user deleted as a whole.
    user.deleteRecursively();
    const FactoryPresets presets (installed, user);
    EXPECT_EQ (presets.restore (presets.missingOrChanged()).copied, 1);
    EXPECT_EQ (user.getChildFile ("Drums/Kick.to7p").loadFileAsString(), "kick");
}

TEST (FactoryPresets, NamesHeldByAFolderOrALinkAreLeftAlone)
{
    TemporaryFolder root;
    const auto installed = root.folder.getChildFile ("installed");
    write (installed.getChildFile ("A.to7p"), "a");
    write (installed.getChildFile ("B.to7p"), "b");
    write (installed.getChildFile ("Sub/C.to7p"), "c");
    const auto user = root.folder.getChildFile ("user");
    user.getChildFile ("A.to7p").createDirectory();
    const auto elsewhere = root.folder.getChildFile ("elsewhere");
    elsewhere.createDirectory();
    user.createDirectory();
    ASSERT_EQ (::symlink (root.folder.getChildFile ("nowhere").getFullPathName().toRawUTF8(), user.getChildFile ("B.to7p").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink (elsewhere.getFullPathName().toRawUTF8(), user.getChildFile ("Sub").getFullPathName().toRawUTF8()), 0);

    const auto report = FactoryPresets (installed, user).copyMissing();
    EXPECT_EQ (report.copied, 0);
    EXPECT_EQ (report.kept + report.failed, 3);
    EXPECT_TRUE (user.getChildFile ("A.to7p").isDirectory());
    EXPECT_FALSE (root.folder.getChildFile ("nowhere").exists()) << "a dangling link is not written through";
    EXPECT_FALSE (elsewhere.getChildFile ("C.to7p").exists()) << "a linked folder is not written into";
}

TEST (FactoryPresets, RestoreWritesOnlyTheInstalledCopysOwnFiles)
{
    TemporaryFolder root;
    const auto installed = root.folder.getChildFile ("installed");
    write (installed.getChildFile ("A.to7p"), "a");
    const auto user = root.folder.getChildFile ("user");
    write (user.getChildFile ("A.to7p"), "changed");
    write (user.getChildFile ("Mine.to7p"), "mine");
    const FactoryPresets presets (installed, user);

    EXPECT_EQ (presets.missingOrChanged(), juce::StringArray ({ "A.to7p" }));
    const auto report = presets.restore ({ "A.to7p", "Mine.to7p", "../escape.to7p" });
    EXPECT_EQ (report.copied, 1);
    EXPECT_EQ (report.failed, 2);
    EXPECT_EQ (user.getChildFile ("A.to7p").loadFileAsString(), "a");
    EXPECT_EQ (user.getChildFile ("Mine.to7p").loadFileAsString(), "mine");
    EXPECT_FALSE (root.folder.getChildFile ("escape.to7p").exists());
    EXPECT_TRUE (presets.missingOrChanged().isEmpty());
}

// Installed copies of every shape: read within their bounds and in bounded
// time, only regular files within the depth copied, nothing written outside
// the user's folder.
TEST (HostileInput, InstalledPresetCopiesOfEveryShapeStayWithinTheirBounds)
{
    struct Shape
    {
        const char* what;
        std::function<void (const juce::File& installed, const juce::File& root)> make;
        int listed;
        int copied;
    };
    const std::string oversized (FactoryPresets::maximumBytes + 1, 'x');
    const Shape shapes[] = {
        { "a pipe, a device and a link to a file outside",
          [] (const juce::File& installed, const juce::File& root) {
              installed.createDirectory();
              ASSERT_EQ (::mkfifo (installed.getChildFile ("Pipe.to7p").getFullPathName().toRawUTF8(), 0644), 0);
              ASSERT_EQ (::symlink ("/dev/zero", installed.getChildFile ("Zero.to7p").getFullPathName().toRawUTF8()), 0);
              write (root.getChildFile ("secret"), "secret");
              ASSERT_EQ (::symlink (root.getChildFile ("secret").getFullPathName().toRawUTF8(),
                                    installed.getChildFile ("Secret.to7p").getFullPathName().toRawUTF8()), 0);
              write (installed.getChildFile ("Plain.to7p"), "plain");
          },
          1, 1 },
        { "a file over the size bound",
          [&oversized] (const juce::File& installed, const juce::File&) {
              write (installed.getChildFile ("Huge.to7p"), oversized);
              write (installed.getChildFile ("Small.to7p"), "small");
          },
          2, 1 },
        { "folders deeper than the depth bound",
          [] (const juce::File& installed, const juce::File&) {
              auto folder = installed;
              for (int depth = 1; depth <= 20; ++depth)
              {
                  folder = folder.getChildFile ("d" + juce::String (depth));
                  write (folder.getChildFile ("At" + juce::String (depth) + ".to7p"), "deep");
              }
          },
          FactoryPresets::maximumDepth, FactoryPresets::maximumDepth },
        { "a link to a folder above, making a loop",
          [] (const juce::File& installed, const juce::File& root) {
              write (installed.getChildFile ("Sub/One.to7p"), "one");
              ASSERT_EQ (::symlink (root.getFullPathName().toRawUTF8(), installed.getChildFile ("Sub/Loop").getFullPathName().toRawUTF8()), 0);
          },
          1, 1 },
        { "more files than the bound",
          [] (const juce::File& installed, const juce::File&) {
              for (int i = 0; i < FactoryPresets::maximumFiles + 200; ++i)
                  write (installed.getChildFile ("P" + juce::String (i) + ".to7p"), "p");
          },
          FactoryPresets::maximumFiles, FactoryPresets::maximumFiles },
        { "more empty folders than the entry bound",
          [] (const juce::File& installed, const juce::File&) {
              for (int i = 0; i < FactoryPresets::maximumEntries + 500; ++i)
                  installed.getChildFile ("f" + juce::String (i)).createDirectory();
          },
          0, 0 },
    };
    for (const auto& shape : shapes)
    {
        TemporaryFolder root;
        const auto installed = root.folder.getChildFile ("installed");
        const auto user = root.folder.getChildFile ("user");
        shape.make (installed, root.folder);
        const auto besideBefore = root.folder.findChildFiles (juce::File::findFiles, false).size();
        const FactoryPresets presets (installed, user);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ (presets.files().size(), shape.listed) << shape.what;
        const auto report = presets.copyMissing();
        EXPECT_LT (std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count(), 5.0) << shape.what;
        EXPECT_EQ (report.copied, shape.copied) << shape.what;
        EXPECT_EQ ((int) user.findChildFiles (juce::File::findFiles, true).size(), shape.copied) << shape.what;
        EXPECT_EQ (root.folder.findChildFiles (juce::File::findFiles, false).size(), besideBefore) << shape.what << ": a file written beside the folders";
    }
}
