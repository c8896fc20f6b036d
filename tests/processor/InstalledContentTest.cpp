// The content of a system-wide install, found from a module's place, and the
// factory presets copied from it: once, never over a name that is taken,
// never through a link, and restored only as the installed copy has them.

#include <processor/FactoryPresets.h>
#include <processor/InstalledContent.h>
#include <processor/PresetLibrary.h>
#include <processor/SettingsFolder.h>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <functional>
#include <set>
#include <string>

namespace
{
using oro::FactoryPresets;
using oro::InstalledContent;

// Owns one scratch tree for a test. createTempFile only picks an unused name, so the constructor
// makes the folder itself. The destructor also runs when an ASSERT leaves the test early, and it
// removes links as links, so what a planted link points to outside the tree is left standing.
struct TemporaryFolder
{
    juce::File folder = juce::File::createTempFile ("oro-installed");
    TemporaryFolder() { folder.createDirectory(); }
    ~TemporaryFolder() { folder.deleteRecursively(); }
};

// Makes missing parent folders first, so a test can name a nested file straight away. The file is
// handed back so that a call can sit inside another one, as the truncate and existsAsFile calls
// further down do.
juce::File write (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText (text);
    return file;
}
} // namespace

// Each row puts a module path below the same prefix and asks whether the install is recognised.
// The share folders stay the same throughout, so a refused row can only be refused for the shape
// of its module path.
TEST (InstalledContent, FoundOnlyFromAnInstallsOwnLayoutAtItsExactDepth)
{
    TemporaryFolder root;
    const auto prefix = root.folder.getChildFile ("usr");
    // The share folders are made for real, while none of the module files in the table is ever
    // created. The accepted rows therefore show that the module's path is enough and that the file
    // itself need not exist.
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
        // This has to be an ASSERT: a row that should be found but is not must stop here, before
        // the optional is read. Rows that rightly find nothing leave the loop body at the next
        // step.
        ASSERT_EQ (content.has_value(), c.found) << c.module;
        if (! content)
            continue;
        EXPECT_EQ (content->prefix(), prefix) << c.module;
        // Neither the ORO-QLX preset folder nor the manual was created, so both answers are paths
        // put together from the prefix. A caller still has to cope with nothing being there.
        EXPECT_EQ (content->factoryPresets ("ORO-QLX"), prefix.getChildFile ("share/oro-ql/presets/ORO-QLX"));
        EXPECT_EQ (content->manual(), prefix.getChildFile ("share/doc/oro-ql/ORO-QL Manual.pdf"));
    }
    // A module in a user's own .vst3 folder has the same bundle shape as the second row, but no
    // lib/vst3 above it and no share folder beside it, so it is not taken for a system-wide
    // install.
    EXPECT_FALSE (InstalledContent::around (root.folder.getChildFile ("home/.vst3/ORO-QLX.vst3/Contents/x86_64-linux/ORO-QLX.so")).has_value());
}

// A copy somebody else could have written is no install: another local
// user's planted share/oro-ql (say below a world-writable sticky folder),
// or one that others may write.
TEST (InstalledContent, RefusedWhereSomebodyElseCouldHaveWrittenIt)
{
    // Every row uses this one accepted layout and changes only share/oro-ql. The folders get their
    // modes from the process's umask, so the test needs one that takes away group and other write,
    // such as 022; with 002 they would start as 0775, which is the very mode the second row
    // expects to be refused.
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
              // The real folder moves aside and a link takes its name, so everything below
              // share/oro-ql still reads as before. The refusal must come from the name being a
              // link, not from anything missing.
              const auto real = p.getChildFile ("share/real");
              return p.getChildFile ("share/oro-ql").moveFileTo (real)
                  && ::symlink (real.getFullPathName().toRawUTF8(), p.getChildFile ("share/oro-ql").getFullPathName().toRawUTF8()) == 0;
          } },
        { "owned by another user below a sticky world-writable folder",
          [] (const juce::File& p) {
              // Giving a folder to another user needs root. Returning false here lets the loop
              // leave the row out instead of failing for an ordinary user.
              if (::geteuid() != 0)
                  return false;
              // 01777 is write for everybody plus the sticky bit, the mode /tmp usually has. It
              // goes on the parent of the prefix, while share/oro-ql passes to user 4242 and keeps
              // its ordinary mode, so ownership is the one thing wrong with that folder.
              return ::chmod (p.getParentDirectory().getFullPathName().toRawUTF8(), 01777) == 0
                  && ::chown (p.getChildFile ("share/oro-ql").getFullPathName().toRawUTF8(), 4242, 4242) == 0;
          } },
    };
    for (const auto& c : cases)
    {
        TemporaryFolder root;
        // The extra level "shared" gives the last row a parent folder that it can open to
        // everybody without touching the mode of the temporary root.
        const auto prefix = root.folder.getChildFile ("shared/usr");
        prefix.getChildFile ("share/oro-ql/presets/ORO-QLX").createDirectory();
        // The same call must succeed before the row's change. Without this check a layout that was
        // never recognised would make the refusal below pass for the wrong reason.
        ASSERT_TRUE (InstalledContent::around (prefix.getChildFile (module)).has_value()) << c.situation << ": trusted before";
        if (! c.arrange (prefix))
        {
            std::cout << "skipped (needs root): " << c.situation << "\n";
            continue;
        }
        EXPECT_FALSE (InstalledContent::around (prefix.getChildFile (module)).has_value()) << c.situation;
    }
}

// The install as a whole is accepted here, since share/oro-ql keeps its ordinary mode. What others
// may write is then dropped piece by piece: the manual, one folder of presets and one single
// preset file.
TEST (InstalledContent, TheManualAndPresetFoldersOthersMayWriteAreLeftOut)
{
    TemporaryFolder root;
    const auto prefix = root.folder.getChildFile ("usr");
    const auto presets = prefix.getChildFile ("share/oro-ql/presets/ORO-QLX");
    write (presets.getChildFile ("Init.to7p"), "init");
    write (presets.getChildFile ("Open/Planted.to7p"), "planted");
    write (presets.getChildFile ("Loose.to7p"), "loose");
    prefix.getChildFile ("share/doc/oro-ql").createDirectory();
    // The modes are set with chmod because it is not subject to the umask, whereas a mode given at
    // creation would lose its write bits. Planted.to7p keeps an ordinary mode of its own; it is
    // the 0777 folder around it that rules it out.
    ASSERT_EQ (::chmod (presets.getChildFile ("Open").getFullPathName().toRawUTF8(), 0777), 0);
    ASSERT_EQ (::chmod (presets.getChildFile ("Loose.to7p").getFullPathName().toRawUTF8(), 0666), 0);
    ASSERT_EQ (::chmod (prefix.getChildFile ("share/doc/oro-ql").getFullPathName().toRawUTF8(), 0777), 0);

    const auto content = InstalledContent::around (prefix.getChildFile ("bin/ORO-QLX"));
    ASSERT_TRUE (content.has_value());
    // The PDF does not exist here, but it did not exist in the layout test either, where a path
    // came back. The empty answer therefore comes from the mode of its folder.
    EXPECT_FALSE (content->manual().has_value()) << "a manual others may replace is not opened";
    const FactoryPresets factory (content->factoryPresets ("ORO-QLX"), root.folder.getChildFile ("documents"));
    // The listing holds paths relative to the installed folder and does not need the user's
    // folder, which is never made in this test.
    EXPECT_EQ (factory.files(), juce::StringArray ({ "Init.to7p" }));
}

// However the program was started (by its bare name through PATH, by a
// link, by a path), the module is the real file that holds this code.
TEST (InstalledContent, ThisModuleIsTheRealFileThatHoldsTheCode)
{
    const auto module = InstalledContent::thisModuleFile();
    ASSERT_TRUE (module.has_value());
    char resolved[PATH_MAX];
    // The test's code is linked into the program itself, so the module to expect is the running
    // executable. /proc/self/exe is Linux's link to it, and realpath resolves the links on the
    // way, which makes both sides comparable as plain text.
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
        // The values are copied into strings because a pointer from getenv may go stale as soon as
        // the variable is set again. The members are initialised in the order they stand in, so
        // xdg must stay above config and hadConfig, which read it.
        std::string home = std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : "";
        const char* xdg = std::getenv ("XDG_CONFIG_HOME");
        std::string config = xdg != nullptr ? xdg : "";
        bool hadConfig = xdg != nullptr;
        // Puts the environment back even when an ASSERT ends the test early, as later tests in the
        // same process read these variables. hadConfig keeps a variable that was unset apart from
        // one that was set to an empty string.
        ~Restore()
        {
            ::setenv ("HOME", home.c_str(), 1);
            if (hadConfig)
                ::setenv ("XDG_CONFIG_HOME", config.c_str(), 1);
            else
                ::unsetenv ("XDG_CONFIG_HOME");
        }
    } restore;
    // The expected fallback comes from the password database, by effective user id, and not from
    // HOME, because HOME is what the rows spoil.
    const auto* account = ::getpwuid (::geteuid());
    ASSERT_NE (account, nullptr);
    const juce::File own (account->pw_dir);

    const struct
    {
        const char* home;
        const char* config; // nullptr: not set
        // The two are decided separately: a usable XDG_CONFIG_HOME moves the settings folder but
        // leaves the documents folder under HOME, as the second row shows.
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
        // Both variables are set or removed for each row, so no row inherits the one before it.
        if (c.config != nullptr)
            ::setenv ("XDG_CONFIG_HOME", c.config, 1);
        else
            ::unsetenv ("XDG_CONFIG_HOME");
        const auto where = std::string ("HOME=\"") + c.home + "\" XDG_CONFIG_HOME=" + (c.config != nullptr ? c.config : "(unset)");
        // Both functions are called again after each change of environment and must follow it, so
        // neither may keep its answer from an earlier call.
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
    // A hidden file and, below, a link to a file outside the installed folder stand among the real
    // presets. Both carry the right extension, so the name alone does not make something a preset.
    write (installed.getChildFile (".hidden.to7p"), "hidden");
    write (root.folder.getChildFile ("secret"), "secret");
    ASSERT_EQ (::symlink (root.folder.getChildFile ("secret").getFullPathName().toRawUTF8(),
                          installed.getChildFile ("Link.to7p").getFullPathName().toRawUTF8()), 0);
    const auto user = root.folder.getChildFile ("documents/Tolvar/Presets/ORO-QLX");
    write (user.getChildFile ("Drums/Snare.to7p"), "the user's snare");
    // Neither config nor Tolvar exists yet. The first use has to make the marker's folders before
    // it can make the marker.
    const auto marker = root.folder.getChildFile ("config/Tolvar/ORO-QLX factory presets");
    const FactoryPresets presets (installed, user);

    // Five names end in the extension and three are listed. The order is part of the expectation:
    // sorted by relative path, so the presets in Drums come before Init.
    EXPECT_EQ (presets.files(), juce::StringArray ({ "Drums/Kick.to7p", "Drums/Snare.to7p", "Init.to7p" }));
    const auto first = FactoryPresets::installOnFirstUse (presets, marker);
    // Of the three listed presets Init and Kick are copied, and Snare is kept because the user
    // already has a file of that name: 2 + 1 + 0 = 3.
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
    // All three counts are zero, kept included: with the marker in place the presets are not even
    // looked at one by one. A run that compared them would have reported Kick and Snare as kept.
    const auto second = FactoryPresets::installOnFirstUse (presets, marker);
    EXPECT_EQ (second.copied + second.kept + second.failed, 0);
    EXPECT_FALSE (user.getChildFile ("Init.to7p").exists());

    // Without the marker (the user removed it), only what is missing comes back.
    marker.deleteFile();
    // Kick and Snare are still in the user's folder, so Init, deleted above, is the single preset
    // copied again.
    EXPECT_EQ (FactoryPresets::installOnFirstUse (presets, marker).copied, 1);
}

TEST (FactoryPresets, ANewUserWithoutAPresetFolderGetsOneWithThePresets)
{
    TemporaryFolder root;
    const auto installed = root.folder.getChildFile ("share/presets");
    write (installed.getChildFile ("Drums/Kick.to7p"), "kick");
    // No part of this path exists, not even documents, so the copy has to create the whole chain
    // of folders down to Drums.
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
    // Restoring does not go through the marker, which is still there from the first use. The
    // preset counts as missing because its folder is gone, and the restore makes that folder
    // again.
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
    // Three ways for a name to be taken: A by a folder, B by a link that leads nowhere, and C by
    // its parent folder being a link.
    user.getChildFile ("A.to7p").createDirectory();
    const auto elsewhere = root.folder.getChildFile ("elsewhere");
    elsewhere.createDirectory();
    user.createDirectory();
    // The target is never created, so a test for existence that follows the link would call the
    // name free, and a write would then create "nowhere". The link itself has to count as holding
    // the name.
    ASSERT_EQ (::symlink (root.folder.getChildFile ("nowhere").getFullPathName().toRawUTF8(), user.getChildFile ("B.to7p").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink (elsewhere.getFullPathName().toRawUTF8(), user.getChildFile ("Sub").getFullPathName().toRawUTF8()), 0);

    const auto report = FactoryPresets (installed, user).copyMissing();
    EXPECT_EQ (report.copied, 0);
    EXPECT_EQ (report.kept, 3) << "the user's own layout is kept, not a failure";
    EXPECT_EQ (report.failed, 0);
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

    // Each entry pairs a relative path with the content the user had when the list was made.
    // Mine.to7p is not in the list, because the comparison starts from the installed files and not
    // from the user's.
    const auto changed = presets.missingOrChanged();
    ASSERT_EQ (changed.size(), 1u);
    EXPECT_EQ (changed[0].path, "A.to7p");
    // The list handed to restore is not taken at its word. One entry is genuine, one names a
    // preset that the installed copy does not have, and one climbs out of the user's folder. The
    // last two are refused and counted as failed, while the genuine one is still restored.
    const auto report = presets.restore ({ changed[0], { "Mine.to7p", changed[0].usersContent }, { "../escape.to7p", std::nullopt } });
    EXPECT_EQ (report.copied, 1);
    EXPECT_EQ (report.failed, 2);
    EXPECT_EQ (user.getChildFile ("A.to7p").loadFileAsString(), "a");
    EXPECT_EQ (user.getChildFile ("Mine.to7p").loadFileAsString(), "mine");
    EXPECT_FALSE (root.folder.getChildFile ("escape.to7p").exists());
    EXPECT_TRUE (presets.missingOrChanged().empty());
}

// Installed copies of every shape: read within their bounds and in bounded
// time, only regular files within the depth copied, nothing written outside
// the user's folder.
TEST (HostileInput, InstalledPresetCopiesOfEveryShapeStayWithinTheirBounds)
{
    // Files of the largest size that together make the total budget, and
    // one more of extra bytes.
    constexpr int budgetFiles = (int) (FactoryPresets::maximumTotalBytes / FactoryPresets::maximumBytes);
    // The division has to come out even. With a remainder, the full-size files would stop short of
    // the budget, and the single extra byte in the row after would not go over it.
    static_assert (budgetFiles * FactoryPresets::maximumBytes == FactoryPresets::maximumTotalBytes);
    const auto fillBudget = [] (const juce::File& installed, std::size_t extra) {
        for (int i = 0; i < budgetFiles; ++i)
            write (installed.getChildFile ("B" + juce::String (i) + ".to7p"), std::string (FactoryPresets::maximumBytes, 'b'));
        // Nothing is written for zero extra bytes, since an empty Extra.to7p would still be listed
        // and raise the count by one.
        if (extra > 0)
            write (installed.getChildFile ("Extra.to7p"), std::string (extra, 'e'));
    };
    struct Shape
    {
        const char* what;
        // Returns void because an ASSERT inside a function or lambda needs that. Such an ASSERT
        // leaves only the lambda, so the checks in the loop still run for that shape.
        std::function<void (const juce::File& installed, const juce::File& root)> make;
        int listed;
        int copied;
    };
    const std::string oversized (FactoryPresets::maximumBytes + 1, 'x');
    const Shape shapes[] = {
        { "a pipe, a device and a link to a file outside",
          [] (const juce::File& installed, const juce::File& root) {
              installed.createDirectory();
              // Opening a pipe to read it would wait for a writer, and /dev/zero has no end. Both
              // must be passed over by their kind, before any attempt to read them.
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
              // The size bound is applied when copying, not when listing: both files are listed
              // and only the small one arrives.
              write (installed.getChildFile ("Huge.to7p"), oversized);
              write (installed.getChildFile ("Small.to7p"), "small");
          },
          2, 1 },
        { "folders deeper than the depth bound",
          [] (const juce::File& installed, const juce::File&) {
              // One preset is placed at each depth from 1 to 20, so the number listed equals the
              // deepest folder reached. With a bound of 4, for instance, At1 to At4 would be
              // listed and At5 onwards left out.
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
              // The link leads to a folder above the installed one, so a walk that followed it
              // would come back to Sub/One.to7p again and again. A count of one shows that it was
              // not followed.
              ASSERT_EQ (::symlink (root.getFullPathName().toRawUTF8(), installed.getChildFile ("Sub/Loop").getFullPathName().toRawUTF8()), 0);
          },
          1, 1 },
        { "more files than the bound",
          [] (const juce::File& installed, const juce::File&) {
              for (int i = 0; i < FactoryPresets::maximumFiles + 200; ++i)
                  write (installed.getChildFile ("P" + juce::String (i) + ".to7p"), "p");
          },
          FactoryPresets::maximumFiles, FactoryPresets::maximumFiles },
        { "files that fill the total budget exactly",
          [&fillBudget] (const juce::File& installed, const juce::File&) { fillBudget (installed, 0); },
          budgetFiles, budgetFiles },
        { "one byte over the total budget, refused as a whole",
          [&fillBudget] (const juce::File& installed, const juce::File&) { fillBudget (installed, 1); },
          budgetFiles + 1, 0 },
        { "a thousand files of a megabyte",
          [] (const juce::File& installed, const juce::File&) {
              installed.createDirectory();
              // truncate gives each file a length of 1 << 20 bytes, one megabyte, without writing
              // data, so the shape adds up to about a gigabyte while it is quick to build. The
              // listing stops at the file bound and nothing is copied.
              for (int i = 0; i < 1000; ++i)
                  ASSERT_EQ (::truncate (write (installed.getChildFile ("M" + juce::String (i) + ".to7p"), "").getFullPathName().toRawUTF8(), 1 << 20), 0);
          },
          FactoryPresets::maximumFiles, 0 },
        { "more empty folders than the entry bound",
          [] (const juce::File& installed, const juce::File&) {
              // There is no preset to find here, only names to read. The bound on entries is what
              // keeps a walk over such a folder short.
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
        // Counted after the shape is built, because the first shape puts its own "secret" file
        // there. The search does not go into subfolders, so a later difference means a file
        // written directly beside installed and user.
        const auto besideBefore = root.folder.findChildFiles (juce::File::findFiles, false).size();
        const FactoryPresets presets (installed, user);
        // The clock starts after the shape is built, so the five seconds cover listing and copying
        // but not the making of thousands of files.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ (presets.files().size(), shape.listed) << shape.what;
        const auto report = presets.copyMissing();
        EXPECT_LT (std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count(), 5.0) << shape.what;
        EXPECT_EQ (report.copied, shape.copied) << shape.what;
        // Counts the files really on disk, hidden ones included, so a temporary left behind by a
        // copy would show even when the report is right.
        EXPECT_EQ ((int) user.findChildFiles (juce::File::findFiles, true).size(), shape.copied) << shape.what;
        EXPECT_EQ (root.folder.findChildFiles (juce::File::findFiles, false).size(), besideBefore) << shape.what << ": a file written beside the folders";
    }
}

namespace
{
// An installed copy like the package's: a preset at the top and two in a
// folder.
juce::File makeInstalledCopy (const juce::File& root)
{
    // The counts expected below follow from this set. Whatever blocks Drums affects two presets
    // and leaves Init alone, which gives one copied and two kept.
    const auto installed = root.getChildFile ("share/presets");
    write (installed.getChildFile ("Init.to7p"), "init");
    write (installed.getChildFile ("Drums/Kick.to7p"), "kick");
    write (installed.getChildFile ("Drums/Snare.to7p"), "snare");
    return installed;
}

// Mode 0555 still allows listing and entering the folder, but an ordinary user can add or remove
// no name in it. The test that uses it sets 0755 again at the end of each row, or TemporaryFolder
// could not clear the contents.
bool makeReadOnly (const juce::File& f) { return ::chmod (f.getFullPathName().toRawUTF8(), 0555) == 0; }
} // namespace

// Whatever the user's folders look like, the first use is done at most once:
// the marker is claimed before anything is copied, so a preset the user
// deleted stays deleted however many starts follow; where the marker cannot
// be made nothing is copied at all. What the user's own layout holds (a
// link, a read-only folder, a file where a folder goes) is kept, not failed.
TEST (FactoryPresets, ADeletedPresetStaysDeletedWhateverStandsInTheUsersFolders)
{
    // Each row prepares the user's or the settings folder before the first use. The last two
    // numbers are what that first use must report; failed is expected to be zero in every row.
    const struct
    {
        const char* obstacle;
        std::function<bool (const juce::File& user, const juce::File& settings, const juce::File& root)> arrange;
        int copied, kept;
    } cases[] = {
        { "none", [] (const juce::File&, const juce::File&, const juce::File&) { return true; }, 3, 0 },
        { "the factory folder is a link",
          [] (const juce::File& user, const juce::File&, const juce::File& root) {
              root.getChildFile ("elsewhere").createDirectory();
              return user.createDirectory().wasOk()
                  && ::symlink (root.getChildFile ("elsewhere").getFullPathName().toRawUTF8(), user.getChildFile ("Drums").getFullPathName().toRawUTF8()) == 0;
          },
          1, 2 },
        { "the factory folder is read-only",
          [] (const juce::File& user, const juce::File&, const juce::File&) {
              return user.getChildFile ("Drums").createDirectory().wasOk() && makeReadOnly (user.getChildFile ("Drums"));
          },
          1, 2 },
        { "a file stands where the factory folder goes",
          [] (const juce::File& user, const juce::File&, const juce::File&) { return write (user.getChildFile ("Drums"), "mine").existsAsFile(); },
          1, 2 },
        { "the settings folder cannot be written",
          [] (const juce::File&, const juce::File& settings, const juce::File&) { return settings.createDirectory().wasOk() && makeReadOnly (settings); },
          0, 0 },
    };
    for (const auto& c : cases)
    {
        TemporaryFolder root;
        const auto installed = makeInstalledCopy (root.folder);
        const auto user = root.folder.getChildFile ("documents/Tolvar/Presets/ORO-QLX");
        const auto settings = root.folder.getChildFile ("config/Tolvar");
        const auto marker = settings.getChildFile ("ORO-QLX factory presets");
        ASSERT_TRUE (c.arrange (user, settings, root.folder)) << c.obstacle;
        const FactoryPresets presets (installed, user);

        const auto first = FactoryPresets::installOnFirstUse (presets, marker);
        EXPECT_EQ (first.copied, c.copied) << c.obstacle;
        EXPECT_EQ (first.kept, c.kept) << c.obstacle;
        EXPECT_EQ (first.failed, 0) << c.obstacle;
        // The marker exists exactly where presets were dealt with. In the last row it cannot be
        // made, and the report is then 0 copied and 0 kept.
        EXPECT_EQ (marker.existsAsFile(), c.copied + c.kept > 0) << c.obstacle;
        EXPECT_EQ (user.getChildFile ("Init.to7p").existsAsFile(), c.copied > 0) << c.obstacle;

        // Stands for the user deleting a preset. In the row with the read-only settings folder
        // nothing was copied, so there is nothing to delete, and the later starts must still copy
        // nothing.
        user.getChildFile ("Init.to7p").deleteFile();
        for (int start = 2; start <= 3; ++start)
        {
            const auto later = FactoryPresets::installOnFirstUse (presets, marker);
            EXPECT_EQ (later.copied + later.kept + later.failed, 0) << c.obstacle << ", start " << start;
            EXPECT_FALSE (user.getChildFile ("Init.to7p").exists()) << c.obstacle << ": the deleted preset came back at start " << start;
        }
        EXPECT_FALSE (root.folder.getChildFile ("elsewhere/Kick.to7p").exists()) << c.obstacle << ": written through a link";
        ::chmod (user.getChildFile ("Drums").getFullPathName().toRawUTF8(), 0755);
        ::chmod (settings.getFullPathName().toRawUTF8(), 0755);
    }
}

// Two processes (two hosts, or a host and its scanner) doing the first use at
// once: a folder the other one has just made is used, not a failure, and
// exactly one of them claims the marker and copies.
TEST (FactoryPresets, TwoProcessesAtOnceNeitherFailsAndOneCopies)
{
    // Runs the same work in two child processes released at one moment and returns their exit
    // codes. Both children wait on a pipe that nobody writes to; once every copy of its writing
    // end is closed, both reads end together. Each child must therefore close the copy it
    // inherited, or it would wait for itself.
    const auto atOnce = [] (const std::function<int()>& work) {
        int go[2];
        if (::pipe (go) != 0)
            return std::vector<int> {};
        std::vector<pid_t> children;
        for (int k = 0; k < 2; ++k)
        {
            // The child's result travels as its exit status, because expectations that fail in a
            // child do not reach the parent's test run. It leaves through _exit and never returns
            // from here, otherwise it would carry on with the test and delete the shared folder in
            // its destructor.
            const auto pid = ::fork();
            if (pid == 0)
            {
                ::close (go[1]);
                char byte;
                // A read of 0 means the writing end was closed, which is the signal to start. An
                // error gives another value and ends the child with 99.
                const bool started = ::read (go[0], &byte, 1) == 0;
                ::_exit (started ? work() : 99);
            }
            children.push_back (pid);
        }
        ::close (go[0]);
        ::close (go[1]); // both start now
        std::vector<int> results;
        for (const auto pid : children)
        {
            int status = 0;
            ::waitpid (pid, &status, 0);
            // 100 stands for a child that did not exit normally, for example one ended by a
            // signal. Like 99 it is above the limit of 10 that the copy rounds check.
            results.push_back (WIFEXITED (status) ? WEXITSTATUS (status) : 100);
        }
        return results;
    };
    // Packs two counts into one exit status: tens for failed, units for copied, each capped at 9
    // so that neither spills over. Six copied and none failed gives 6; one failed and two copied
    // gives 12. Any value below 10 therefore means that nothing failed.
    const auto encode = [] (const FactoryPresets::Report& r) { return std::min (r.failed, 9) * 10 + std::min (r.copied, 9); };

    TemporaryFolder root;
    const auto installed = root.folder.getChildFile ("share/presets");
    // Six presets go into three banks of two, P0 and P3 sharing "Bank 0" for instance, each with a
    // Sub folder. Both processes thus need the same new folders at nearly the same time.
    for (int i = 0; i < 6; ++i)
        write (installed.getChildFile ("Bank " + juce::String (i % 3) + "/Sub/P" + juce::String (i) + ".to7p"), "p" + juce::String (i));
    // Which process gets ahead differs from run to run, so the race is repeated, each round with
    // folders that do not exist yet.
    for (int round = 0; round < 25; ++round)
    {
        const auto user = root.folder.getChildFile ("copies/" + juce::String (round));
        const FactoryPresets presets (installed, user);
        const auto copies = atOnce ([&] { return encode (presets.copyMissing()); });
        ASSERT_EQ (copies.size(), 2u);
        for (const auto result : copies)
            EXPECT_LT (result, 10) << "round " << round << ": a failed file when both copied at once";
        // Without a marker both processes copy, and they may share the work in any way, such as 6
        // and 0 or 4 and 2. The sum of 6 shows that each preset was counted as copied by one
        // process and not by both.
        EXPECT_EQ (copies[0] % 10 + copies[1] % 10, 6) << "round " << round;

        const auto firstUser = root.folder.getChildFile ("first uses/" + juce::String (round));
        const auto marker = root.folder.getChildFile ("config " + juce::String (round) + "/Tolvar/ORO-QLX factory presets");
        const FactoryPresets fresh (installed, firstUser);
        const auto firstUses = atOnce ([&] { return encode (FactoryPresets::installOnFirstUse (fresh, marker)); });
        ASSERT_EQ (firstUses.size(), 2u);
        // Here sharing is not allowed: one process reports 6 and the other 0. The set leaves open
        // which of them wins, while 3 and 3 or 6 and 6 would collapse to a single value and fail.
        EXPECT_EQ (std::set<int> (firstUses.begin(), firstUses.end()), (std::set<int> { 0, 6 })) << "round " << round << ": one copies, the other leaves it";
        EXPECT_TRUE (marker.existsAsFile()) << "round " << round;
        EXPECT_EQ (firstUser.findChildFiles (juce::File::findFiles, true).size(), 6) << "round " << round;
    }
}

// Restore asks first; a preset the user saves while the question is open is
// theirs: a missing one that is now there, a changed one changed again.
TEST (FactoryPresets, RestoreKeepsWhatTheUserSavedWhileTheQuestionWasOpen)
{
    const struct
    {
        const char* meanwhile;
        std::function<void (const juce::File& user)> act;
        // init and kick are the contents expected after the restore; a null kick means that the
        // file must not be there.
        const char* init;
        const char* kick;
        int copied, kept;
    } cases[] = {
        { "nothing", [] (const juce::File&) {}, "init", "kick", 2, 0 },
        { "the missing one saved", [] (const juce::File& u) { write (u.getChildFile ("Init.to7p"), "saved"); }, "saved", "kick", 1, 1 },
        { "the changed one saved again", [] (const juce::File& u) { write (u.getChildFile ("Drums/Kick.to7p"), "again"); }, "init", "again", 1, 1 },
        { "the changed one saved as it was", [] (const juce::File& u) { write (u.getChildFile ("Drums/Kick.to7p"), "changed"); }, "init", "kick", 2, 0 },
        { "the changed one deleted", [] (const juce::File& u) { u.getChildFile ("Drums/Kick.to7p").deleteFile(); }, "init", nullptr, 1, 1 },
    };
    for (const auto& c : cases)
    {
        TemporaryFolder root;
        const auto installed = makeInstalledCopy (root.folder);
        const auto user = root.folder.getChildFile ("user");
        write (user.getChildFile ("Drums/Kick.to7p"), "changed");
        // Snare equals the installed copy and so is not asked about. That leaves two entries, Init
        // as missing and Kick as changed, and copied plus kept comes to 2 in every row.
        write (user.getChildFile ("Drums/Snare.to7p"), "snare");
        const FactoryPresets presets (installed, user);
        // The list remembers what the user's files held at this moment. restore compares it with
        // what is there when it runs, so the change made in between has to come after this call
        // and before that one.
        const auto asked = presets.missingOrChanged();
        ASSERT_EQ (asked.size(), 2u) << c.meanwhile;

        c.act (user);
        const auto report = presets.restore (asked);
        EXPECT_EQ (report.copied, c.copied) << c.meanwhile;
        EXPECT_EQ (report.kept, c.kept) << c.meanwhile;
        EXPECT_EQ (report.failed, 0) << c.meanwhile;
        EXPECT_EQ (user.getChildFile ("Init.to7p").loadFileAsString(), c.init) << c.meanwhile;
        if (c.kick != nullptr)
            EXPECT_EQ (user.getChildFile ("Drums/Kick.to7p").loadFileAsString(), c.kick) << c.meanwhile;
        else
            EXPECT_FALSE (user.getChildFile ("Drums/Kick.to7p").exists()) << c.meanwhile;
    }
}

// Root run with a user's HOME kept: nothing of root's may appear in that
// home, neither the first use's folders and marker nor a preset or settings
// folder; what is there still reads.
TEST (UserFolders, NoFolderIsMadeInAHomeOfSomebodyElse)
{
    if (::geteuid() != 0)
    {
        std::cout << "skipped (needs root to give a home to another user)\n";
        return;
    }
    TemporaryFolder root;
    const auto home = root.folder.getChildFile ("home");
    write (home.getChildFile ("Documents/Tolvar/Presets/ORO-QLX/Mine.to7p"), "mine");
    for (const auto& f : home.findChildFiles (juce::File::findFilesAndDirectories, true))
        ASSERT_EQ (::chown (f.getFullPathName().toRawUTF8(), 4242, 4242), 0);
    // findChildFiles returns what is inside the home but not the home itself, so the folder needs
    // its own change of owner.
    ASSERT_EQ (::chown (home.getFullPathName().toRawUTF8(), 4242, 4242), 0);
    struct Restore
    {
        std::string home = std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : "";
        // Declared after the temporary folder and so destroyed before it: HOME is set back before
        // the tree it points into is removed.
        ~Restore() { ::setenv ("HOME", home.c_str(), 1); }
    } restore;
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::unsetenv ("XDG_CONFIG_HOME");
    // Taken once the home is complete and before the first call under test. Hidden entries are
    // counted too, so a new .config folder would show in the comparison below.
    const auto before = home.findChildFiles (juce::File::findFilesAndDirectories, true).size();

    const auto user = oro::userFolders::documents().getChildFile ("Tolvar/Presets/ORO-QLX");
    // The installed copy is made beside the home and not in it, so it does not change the count.
    // The report is zero throughout: the existing preset folder is not filled up, and nothing is
    // counted as failed.
    const auto report = FactoryPresets::installOnFirstUse (FactoryPresets (makeInstalledCopy (root.folder), user),
                                                           FactoryPresets::markerFor ("ORO-QLX"));
    EXPECT_EQ (report.copied + report.kept + report.failed, 0);
    EXPECT_FALSE (oro::userFolders::makeFolder (oro::settingsFolder()));
    EXPECT_FALSE (oro::userFolders::makeFolder (user.getChildFile ("New")));
    // Nothing was set up in this home for ORO-QLY, so writing its preset would first have to make
    // a folder there. The write is refused instead.
    EXPECT_FALSE (oro::PresetLibrary ("ORO-QLY").writeFile (oro::PresetLibrary ("ORO-QLY").getFolder().getChildFile ("A.to7p"), "a"));
    EXPECT_EQ (home.findChildFiles (juce::File::findFilesAndDirectories, true).size(), before) << "something was made in the home";

    const oro::PresetLibrary presets ("ORO-QLX");
    const auto mine = presets.readFile (presets.getFolder().getChildFile ("Mine.to7p"));
    ASSERT_TRUE (mine.has_value()) << "the user's presets still read";
    EXPECT_EQ (mine->toString(), "mine");
    // The counterpart to the refusals above: the same process may make a folder beside the home,
    // so it is the home's owner that matters and not the fact of running as root.
    EXPECT_TRUE (oro::userFolders::makeFolder (root.folder.getChildFile ("outside the home"))) << "outside the home, permissions decide";
}
