// The editor's option menu and about screen in a window, and the manual
// viewer it starts.

#include "EditorFixture.h"

#include <ProductIdentity.h>

namespace
{
using namespace oro;
using namespace oro::test;
using namespace oro::test::editor;

TEST_F (EditorFixture, OptionMenuSavesOpensTheManualAndNeverWritesOutside)
{
    // The fixture has just emptied this folder, so the files in it are those the test saves.
    const auto root = processor.getPresetStore().folder();
    open();
    clickCentre (button ("fileButton_"), 100);
    EXPECT_TRUE (editor->isOptionMenuShown());
    // The menu goes away through the message loop, hence the pump before the next check.
    juce::PopupMenu::dismissAllActiveMenus();
    pump (100);
    EXPECT_FALSE (editor->isOptionMenuShown());

    // Save Preset without a file of its own: the save browser.
    Probe::setCurrentPresetPath (processor, "Nothing" + ext);
    // No file "Nothing" exists in the emptied folder, so there is nothing to overwrite and a name
    // has to be asked for.
    editor->optionChosen (oro::editor::OptionItem::savePreset);
    EXPECT_TRUE (editor->getSaveBrowser().isShownModal());
    pump (300); // the listing is read on the browser's own thread
    editor->getSaveBrowser().getFileNameBox()->setText ("Bright", true);
    // Called directly so that the browser takes up the typed name without waiting for its timer.
    editor->getSaveBrowser().timerCallback();
    shot ("save-browser");
    editor->getSaveBrowser().newFolderButtonPressed();
    shot ("save-browser-new-folder");
    // The inner dialog is closed before the browser it was opened from.
    editor->getSaveBrowser().getNewFolderDialog()->hide();
    editor->getSaveBrowser().hide();

    // A stored path from a host's project that leaves the folder.
    const auto outside = root.getParentDirectory().getChildFile ("evil" + ext);
    // The content is a marker: if a save went through to this file, "keep" would be gone at the
    // end.
    outside.replaceWithText ("keep");
    // A climb out with a backslash, the full path of an existing file, and a full path elsewhere.
    // Each must lead to the save browser, since the overwrite question would offer to write
    // outside the folder.
    for (const auto& hostile : { "..\\evil" + ext, outside.getFullPathName(), "/tmp/evil" + ext })
    {
        Probe::setCurrentPresetPath (processor, hostile);
        editor->optionChosen (oro::editor::OptionItem::savePreset);
        EXPECT_FALSE (editor->getOverwriteQuestion().isVisible()) << hostile;
        EXPECT_TRUE (editor->getSaveBrowser().isVisible()) << hostile;
        editor->getSaveBrowser().hide();
    }
    EXPECT_EQ (outside.loadFileAsString(), "keep");

    ASSERT_TRUE (processor.getPresetStore().save (root.getChildFile ("Mine" + ext)));
    Probe::setCurrentPresetPath (processor, "Mine" + ext);
    // Changed after the file was saved, so only a real overwrite can put 0.9 into it.
    processor.setParameter (knobTable[0].parameter, 0.9f);
    editor->optionChosen (oro::editor::OptionItem::savePreset);
    auto& question = editor->getOverwriteQuestion();
    ASSERT_TRUE (question.isShownModal());
    EXPECT_EQ (question.getMessage(), "Are you sure you want to overwrite \"Mine" + ext + "\"?");
    shot ("overwrite-question");
    clickCentre (question.getOkButton());
    EXPECT_FALSE (question.isVisible());
    // Moved away from 0.9 so that the value found after the load can only come from the file.
    processor.setParameter (knobTable[0].parameter, 0.1f);
    EXPECT_EQ (processor.getPresetStore().load (root.getChildFile ("Mine" + ext).getFullPathName()), oro::PresetStatus::presetLoaded);
    EXPECT_FLOAT_EQ (processor.getParameter (knobTable[0].parameter), 0.9f);

    // The manual: missing, then present.
    const auto manual = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Tolvar/User Manuals/ORO-QL Manual.pdf");
    // Removes what an earlier run may have left, so the first choice finds no manual.
    manual.deleteFile();
    editor->optionChosen (oro::editor::OptionItem::userManual);
    EXPECT_EQ (editor->getAlert().getMessage(), "User manual on: \"" + manual.getFullPathName() + "\" is not available.");
    EXPECT_EQ (editor->getAlert().getIconKind(), oro::DialogIcon::failure);
    shot ("manual-missing");
    clickCentre (editor->getAlert().getOkButton());
    // An empty file is enough: the openers below stand in for the viewer, so none is started.
    manual.create();
    // A viewer that cannot be started is reported the same way.
    editor->setDocumentOpener ([] (const juce::File&) { return false; });
    editor->optionChosen (oro::editor::OptionItem::userManual);
    EXPECT_TRUE (editor->getAlert().isShownModal());
    clickCentre (editor->getAlert().getOkButton());
    juce::File opened;
    // Records the file and reports success, which must leave the alert closed.
    editor->setDocumentOpener ([&opened] (const juce::File& f) { opened = f; return true; });
    editor->optionChosen (oro::editor::OptionItem::userManual);
    EXPECT_EQ (opened, manual);
    EXPECT_FALSE (editor->getAlert().isVisible());
    // 0 is what a JUCE menu returns when it is dismissed without a choice, and 99 stands for an
    // unexpected result. Neither may open a dialog.
    editor->optionMenuResult (0);
    editor->optionMenuResult (99);
    EXPECT_EQ (modalCount(), 0);
}

TEST_F (EditorFixture, RestoreFactoryPresetsAsksThenWritesOnlyTheInstalledCopysFiles)
{
    const auto root = processor.getPresetStore().folder();
    open();
    // Placed beside the preset folder and not in it, so these files do not count as the user's
    // presets.
    const auto installed = root.getParentDirectory().getChildFile ("installed-factory-presets");
    installed.deleteRecursively();
    // The parent was just deleted, so this folder does not exist and stands for a computer without
    // the factory presets.
    editor->setFactoryPresetsFolder (installed.getChildFile ("none"));
    editor->optionChosen (oro::editor::OptionItem::restoreFactoryPresets);
    EXPECT_TRUE (editor->getAlert().getMessage().contains ("are not installed\non this computer"));
    shot ("restore-factory-presets-not-installed");
    clickCentre (editor->getAlert().getOkButton());

    // One factory preset, the user's changed copy of it, and a preset with no factory counterpart.
    // Only the copy may be written, hence the "1" in both messages below.
    installed.getChildFile ("Vocals").createDirectory();
    installed.getChildFile ("Vocals/Warm" + ext).replaceWithText ("factory warm");
    root.getChildFile ("Vocals").createDirectory();
    root.getChildFile ("Vocals/Warm" + ext).replaceWithText ("the user's change");
    root.getChildFile ("Mine" + ext).replaceWithText ("the user's own");
    editor->setFactoryPresetsFolder (installed);

    // Cancel changes nothing; OK writes the changed one back.
    editor->optionChosen (oro::editor::OptionItem::restoreFactoryPresets);
    // The editor uses one alert for the question and for the result, so this reference shows the
    // new message after OK is clicked.
    auto& alert = editor->getAlert();
    ASSERT_TRUE (alert.isShownModal());
    EXPECT_TRUE (alert.getMessage().startsWith ("Restore 1 factory preset of"));
    shot ("restore-factory-presets-question");
    // The same question drawn at twice the size, to be looked at as an image.
    saveArtefact (editor->createComponentSnapshot (editor->getLocalBounds(), true, 2.0f),
                  juce::String (modelFacts().id) + "-editor-at-200-restore-factory-presets-question");
    clickCentre (alert.getCancelButton());
    EXPECT_EQ (root.getChildFile ("Vocals/Warm" + ext).loadFileAsString(), "the user's change");
    editor->optionChosen (oro::editor::OptionItem::restoreFactoryPresets);
    clickCentre (alert.getOkButton());
    EXPECT_EQ (alert.getMessage(), "1 factory preset restored.");
    shot ("restore-factory-presets-done");
    clickCentre (alert.getOkButton());
    EXPECT_EQ (root.getChildFile ("Vocals/Warm" + ext).loadFileAsString(), "factory warm");
    EXPECT_EQ (root.getChildFile ("Mine" + ext).loadFileAsString(), "the user's own");
    EXPECT_EQ (modalCount(), 0);
    // The fixture empties only the preset folder, so this one is removed here.
    installed.deleteRecursively();
}

TEST_F (EditorFixture, AboutScreenShowsTheVersionAndBlocksTheControls)
{
    open();
    clickCentre (button ("aboutShowButton_"));
    auto& about = editor->getAboutScreen();
    EXPECT_TRUE (about.isShownModal());
    EXPECT_EQ (about.getVersionText(), juce::String (oro::productRecord::version) + " (64bit)");
    shot ("about");
    const auto before = processor.getParameter (0);
    // A move to the power switch, then press and release. The about screen takes the click, so the
    // switch must not see it, yet the click still closes the screen.
    mouseEvent (*editor, { 770, 10 }, false);
    mouseEvent (*editor, { 770, 10 }, true);
    mouseEvent (*editor, { 770, 10 }, false);
    pump (30);
    EXPECT_EQ (processor.getParameter (0), before) << "the power switch is blocked while the about screen shows";
    EXPECT_FALSE (about.isVisible()) << "a click anywhere in the editor closes it";
    clickCentre (button ("aboutShowButton_"));
    ASSERT_TRUE (about.isShownModal());
    // The second time the click goes to the about screen itself instead of the editor, and must
    // close it too.
    click (about, { 10, 200 });
    EXPECT_FALSE (about.isVisible());
    EXPECT_EQ (modalCount(), 0);
}

// The manual viewer is started from inside a host, which may hold files,
// sockets and audio devices open without close-on-exec and ignore or block
// signals. The started program (here a sleep with an argument of its own,
// found again by it) shows what it got.
TEST (ViewerLaunch, TheStartedProgramKeepsNothingOfTheHostButItsOutput)
{
    const int hostDescriptor = ::open ("/dev/null", O_RDONLY); // no close-on-exec
    // 0, 1 and 2 are the descriptors the program is allowed to have, so the test's own must lie
    // above them to be noticed.
    ASSERT_GE (hostDescriptor, 3);
    struct sigaction ignore {}, oldPipe {}, oldInterrupt {};
    // An ignored signal stays ignored across exec, whereas a handler is reset to the default. So
    // only SIG_IGN shows whether the launch restores the signals.
    ignore.sa_handler = SIG_IGN;
    ::sigaction (SIGPIPE, &ignore, &oldPipe);
    ::sigaction (SIGINT, &ignore, &oldInterrupt);
    // The mask of blocked signals is inherited across exec as well.
    sigset_t blocked, oldMask;
    sigemptyset (&blocked);
    sigaddset (&blocked, SIGUSR1);
    ::pthread_sigmask (SIG_BLOCK, &blocked, &oldMask);

    // The program keeps the standard output and error; here they are
    // /dev/null for the moment of the launch, so that the sleep never holds
    // the test runner's output open.
    const int savedOutput = ::fcntl (STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    // The saved copies are numbered from 3 and close on exec, so they cannot appear among the
    // program's descriptors.
    const int savedError = ::fcntl (STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    const int nothing = ::open ("/dev/null", O_WRONLY | O_CLOEXEC);
    ::dup2 (nothing, STDOUT_FILENO);
    ::dup2 (nothing, STDERR_FILENO);
    ::close (nothing);

    // With process id 4321 this is "20.4321": a sleep of a little over 20 seconds whose argument
    // tells it apart from any other sleep running.
    const auto marker = "20." + juce::String (::getpid());
    // Only stored here and asserted after everything is put back. A failed assertion returns at
    // once and would leave the output redirected and the signals changed.
    const bool started = oro::editor::launchDetached ("sleep", { marker });

    ::dup2 (savedOutput, STDOUT_FILENO);
    ::dup2 (savedError, STDERR_FILENO);
    ::close (savedOutput);
    ::close (savedError);
    ::pthread_sigmask (SIG_SETMASK, &oldMask, nullptr);
    ::sigaction (SIGPIPE, &oldPipe, nullptr);
    ::sigaction (SIGINT, &oldInterrupt, nullptr);
    ::close (hostDescriptor);
    ASSERT_TRUE (started);

    // Its process, by its command line (arguments separated by zero bytes).
    const std::string commandLine = std::string ("sleep") + '\0' + marker.toStdString() + '\0';
    juce::File process;
    // The program may not have replaced its command line yet, so the search is repeated for up to
    // 100 * 20 ms = 2 seconds, well within the sleep's 20.
    for (int attempt = 0; attempt < 100 && process == juce::File(); ++attempt)
    {
        for (const auto& entry : juce::File ("/proc").findChildFiles (juce::File::findDirectories, false))
        {
            // Files of /proc report no size: read to the end.
            juce::MemoryBlock bytes;
            juce::FileInputStream in (entry.getChildFile ("cmdline"));
            // A process can end between the listing and the reading, so a file that does not open
            // or is empty is passed over.
            if (in.openedOk() && in.readIntoMemoryBlock (bytes) > 0
                && std::string (static_cast<const char*> (bytes.getData()), bytes.getSize()) == commandLine)
                process = entry;
        }
        if (process == juce::File())
            juce::Thread::sleep (20);
    }
    ASSERT_NE (process, juce::File());
    // Ends the sleep on every way out of the test, failed assertions included. The directory's
    // name in /proc is the process id.
    struct Reaper
    {
        int pid;
        ~Reaper() { ::kill (pid, SIGTERM); }
    } reaper { process.getFileName().getIntValue() };

    // The program's own start-up opens files for a moment (the C library
    // reads its locale); an inherited descriptor stays open for good.
    juce::StringArray descriptors;
    // Up to a second for the start-up files to close. The check after the loop then reports
    // whatever is still open.
    for (int attempt = 0; attempt < 50; ++attempt)
    {
        descriptors.clear();
        if (auto* folder = ::opendir (process.getChildFile ("fd").getFullPathName().toRawUTF8()))
        {
            // Leaves out "." and "..", the only entries that are not descriptor numbers.
            while (const auto* entry = ::readdir (folder))
                if (entry->d_name[0] != '.')
                    descriptors.add (entry->d_name);
            ::closedir (folder);
        }
        // The directory gives no promised order, and the comparison is with one fixed string.
        descriptors.sort (false);
        if (descriptors.joinIntoString (" ") == "0 1 2")
            break;
        juce::Thread::sleep (20);
    }
    EXPECT_EQ (descriptors.joinIntoString (" "), "0 1 2");
    EXPECT_EQ (process.getChildFile ("fd/0").getLinkedTarget().getFullPathName(), "/dev/null");
    // Started in the root, the viewer does not keep the host's working directory in use.
    EXPECT_EQ (process.getChildFile ("cwd").getLinkedTarget().getFullPathName(), "/");
    juce::StringArray status;
    status.addLines (process.getChildFile ("status").loadFileAsString());
    // The masks are in hex with one bit for each signal, the lowest being signal 1. Had SIGINT (2)
    // and SIGPIPE (13) stayed ignored, SigIgn would end in 1002.
    for (const auto* field : { "SigIgn:", "SigBlk:" })
        for (const auto& line : status)
            if (line.startsWith (field))
                EXPECT_EQ (line.fromFirstOccurrenceOf (":", false, false).trim(), "0000000000000000") << field;
}

} // namespace
