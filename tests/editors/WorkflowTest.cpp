// The editor's preset workflow on its own: a processor and a preset menu,
// no editor and no window. The documents folder is the test run's
// temporary HOME (see EditorTest.cpp's main).

#include "../processor/ModelUnderTest.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <map>

namespace
{
using Menu = Editor::PresetMenu;
using Workflow = oro::PresetWorkflow;
using Step = Workflow::Step;

const juce::String ext = Processor::presetExtension();
// A band's gain, for "a knob was turned".
const int gain = oro::test::modelFacts().indexOfRole (oro::test::modelFacts().bandGain);

// Gives each test a fresh processor and menu and an empty preset folder. The order of members
// matters: the menu is built on the processor's preset store, so the processor is declared first
// and destroyed last.
struct WorkflowFixture : ::testing::Test
{
    Processor processor;
    Menu menu { "presetMenu_", processor.getPresetStore() };
    juce::File root;

    WorkflowFixture()
    {
        root = processor.getPresetStore().folder();
        // Presets left by an earlier test would otherwise turn up in the menu and change where a
        // step leads.
        root.deleteRecursively();
        root.createDirectory();
    }

    // Call this after writing the presets and setting the current path, since both are picked up
    // here. The workflow works on the fixture's menu and processor, so it must not outlive the
    // fixture.
    std::unique_ptr<Workflow> start()
    {
        // As the editor sets its menu up.
        menu.setRootFolder (root);
        menu.setWildcard ("*" + ext);
        menu.setCurrentPath (Probe::currentPresetPath (processor));
        auto workflow = std::make_unique<Workflow> (processor.getPresetStore(), menu, processor.getChangeFlags());
        // Asks for a complete refresh, which the poll below carries out, so tests begin with the
        // menu already showing the program's preset.
        workflow->showEverythingOnNextPoll();
        workflow->poll();
        return workflow;
    }

    // Saves the processor's state as it is, and so leaves the gain at the given value. A test that
    // wants another preset to count as unmodified has to set the gain back afterwards, as the
    // first test does with 0.2 for A.
    void savePreset (const juce::String& name, float value)
    {
        processor.setParameter (gain, value);
        ASSERT_TRUE (processor.getPresetStore().save (root.getChildFile (name + ext))) << name;
    }
};
} // namespace

TEST_F (WorkflowFixture, StepsGoOnPastAFileThatDoesNotLoad)
{
    savePreset ("A", 0.2f);
    savePreset ("C", 0.7f);
    root.getChildFile ("B Broken" + ext).replaceWithText ("not a preset");
    processor.setParameter (gain, 0.2f);
    Probe::setCurrentPresetPath (processor, "A" + ext);
    auto workflow = start();

    // From A the first step reaches the broken file and the program stays on A; the second goes on
    // to C. Backwards it is the same: C stays for one step, then A loads.
    const struct
    {
        Step step;
        const char* current; // the program's preset afterwards
    } steps[] = { { Step::next, "A" }, { Step::next, "C" }, { Step::previous, "C" }, { Step::previous, "A" } };
    for (const auto& s : steps)
    {
        EXPECT_FALSE (workflow->step (s.step).has_value());
        // These polls bring the menu's text back to the program's preset. The next step still has
        // to continue from the broken file, or it would run into it again and never get past.
        for (int i = 0; i < 3; ++i)
            workflow->poll();
        EXPECT_EQ (Probe::currentPresetPath (processor), s.current + ext);
        EXPECT_EQ (menu.getText(), s.current) << "the menu follows the program's preset";
        EXPECT_FLOAT_EQ (processor.getParameter (gain), juce::String (s.current) == "A" ? 0.2f : 0.7f);
    }
}

TEST_F (WorkflowFixture, PollsFollowALoadAndMarkLaterChanges)
{
    savePreset ("A", 0.2f);
    savePreset ("B", 0.6f);
    Probe::setCurrentPresetPath (processor, "A" + ext);
    // Matches the gain stored in A, so the program starts unmodified.
    processor.setParameter (gain, 0.2f);
    auto workflow = start();

    menu.setCurrentPath ("B" + ext);
    // Loads the preset the menu now points at; an empty result means there is no alert to show.
    EXPECT_FALSE (workflow->picked().has_value());
    const auto afterLoad = workflow->poll();
    EXPECT_TRUE (afterLoad.values) << "the controls show the loaded values";
    EXPECT_EQ (menu.getText(), "B");

    processor.setParameterNotifyingHost (gain, 0.9f);
    EXPECT_TRUE (workflow->poll().values);
    EXPECT_EQ (menu.getText(), "B*");
    // The poll before has already reported the change, so with nothing new both flags are false.
    const auto idle = workflow->poll();
    EXPECT_FALSE (idle.values || idle.slot);

    Probe::switchToSlot (processor, 1); // as the editor's A/B switch does
    EXPECT_TRUE (workflow->poll().values);
    EXPECT_EQ (Probe::selectedSlot (processor), 1);
}

namespace
{
// Counts, through the kernel, the folders opened for reading (a walk opens
// each folder it reads) and the files opened below the folders it watches.
class OpenCounter
{
public:
    // Non-blocking, so that take() can stop once the queue is empty instead of waiting for the
    // next event.
    explicit OpenCounter (const std::vector<juce::File>& folders) : fd (inotify_init1 (IN_NONBLOCK))
    {
        for (const auto& folder : folders)
            watches[inotify_add_watch (fd, folder.getFullPathName().toRawUTF8(), IN_OPEN)] = folder.getFileName();
    }
    // Closing the descriptor also removes its watches.
    ~OpenCounter() { ::close (fd); }

    struct Counts
    {
        std::map<juce::String, int> folderOpens;
        int fileOpens = 0;
    };

    // Empties the queue, so each call returns what happened since the one before.
    Counts take()
    {
        Counts counts;
        // The kernel writes inotify_event records into this buffer, so it needs their alignment
        // for the cast below.
        alignas (inotify_event) char buffer[16384];
        // One read can return several records; the outer loop ends when read gives -1 because
        // nothing is queued.
        for (ssize_t length; (length = ::read (fd, buffer, sizeof (buffer))) > 0;)
            for (char* at = buffer; at < buffer + length;)
            {
                const auto* event = reinterpret_cast<const inotify_event*> (at);
                // An event on the watched folder itself has no name, while one on an entry inside
                // it does. Opening Sub therefore appears twice, without a name from its own watch
                // and as a named directory from its parent's, and only the first is counted.
                if (event->len == 0)
                    ++counts.folderOpens[watches[event->wd]];
                else if ((event->mask & IN_ISDIR) == 0)
                    ++counts.fileOpens;
                // Records vary in length: the name, with its padding, follows the fixed part and
                // is included in len.
                at += sizeof (inotify_event) + event->len;
            }
        return counts;
    }

private:
    int fd;
    std::map<int, juce::String> watches;
};
} // namespace

// A step reads the preset it reaches and nothing else: the menu steps
// through its snapshot of the folder, the modified mark compares with the
// preset kept since its load, and the polls that follow read nothing.
TEST_F (WorkflowFixture, AStepWalksTheFolderAtMostOnceAndReadsOneFile)
{
    const auto sub = root.getChildFile ("Sub");
    ASSERT_TRUE (sub.createDirectory());
    for (const char* name : { "A", "B", "C", "Sub/D" })
        savePreset (name, 0.3f);
    // All four presets store the same gain, so the processor's values already match A.
    Probe::setCurrentPresetPath (processor, "A" + ext);
    auto workflow = start();
    for (int i = 0; i < 3; ++i)
        workflow->poll();

    // Created after the first polls, so the reads needed for starting up aren't counted.
    OpenCounter counter ({ root, sub });
    // Leads from A to B, on to C and back to B, which is why the menu ends on B.
    for (const auto step : { Step::next, Step::next, Step::previous })
    {
        EXPECT_FALSE (workflow->step (step).has_value());
        for (int i = 0; i < 3; ++i)
            workflow->poll();
        // Not const, because operator[] adds a zero for a folder that was never opened.
        auto counts = counter.take();
        EXPECT_LE (counts.folderOpens["Sub"], 1) << "walks of the folder";
        EXPECT_LE (counts.folderOpens[root.getFileName()], 1) << "walks of the folder";
        EXPECT_EQ (counts.fileOpens, 1) << "the preset reached, read once";
    }
    EXPECT_EQ (menu.getText(), "B");

    // A change marks the preset modified without reading it again.
    processor.setParameterNotifyingHost (gain, 0.9f);
    workflow->poll();
    EXPECT_EQ (menu.getText(), "B*");
    EXPECT_EQ (counter.take().fileOpens, 0);
}

TEST_F (WorkflowFixture, AlertsForANewerPresetAndAManualThatCannotOpen)
{
    savePreset ("A", 0.2f);
    // Takes a preset that is known to load and raises only its version, so nothing but the version
    // can cause the alert.
    root.getChildFile ("New" + ext)
        .replaceWithText (root.getChildFile ("A" + ext).loadFileAsString().replace ("presetVersion=\"2.0\"", "presetVersion=\"2.1\""));
    auto workflow = start();

    menu.setCurrentPath ("New" + ext);
    const auto newer = workflow->picked();
    ASSERT_TRUE (newer.has_value());
    EXPECT_EQ (newer->buttons, oro::AlertButtons::ok);
    EXPECT_EQ (newer->icon, oro::DialogIcon::warning);
    EXPECT_TRUE (newer->message.startsWith ("\"New" + ext + "\"\nwas made using a newer version of "));
    EXPECT_EQ (Probe::currentPresetPath (processor), "New" + ext) << "it loaded";

    const auto manual = oro::editor::manualFile();
    manual.deleteFile();
    int opened = 0;
    // Stands in for the system's viewer and counts its calls, so nothing is really launched.
    const auto opener = [&] (const juce::File&) { ++opened; return true; };
    const auto missing = workflow->openUserManual (opener);
    ASSERT_TRUE (missing.has_value());
    EXPECT_EQ (missing->icon, oro::DialogIcon::failure);
    EXPECT_EQ (missing->message, "User manual on: \"" + manual.getFullPathName() + "\" is not available.");
    // The file is checked before the opener is called, so a missing manual never reaches it.
    EXPECT_EQ (opened, 0);

    // An empty file is enough, since the opener here never looks at the content.
    manual.create();
    EXPECT_FALSE (workflow->openUserManual (opener).has_value());
    EXPECT_EQ (opened, 1);
    EXPECT_TRUE (workflow->openUserManual ([] (const juce::File&) { return false; }).has_value()) << "no viewer";
    manual.deleteFile();
}

TEST_F (WorkflowFixture, QuickSaveOnlyOverAFileInsideThePresetFolder)
{
    savePreset ("A", 0.2f);
    auto workflow = start();
    // Only the first path leads to an existing preset in the folder. The others name a file that
    // isn't there, a path beginning with two dots and an absolute path.
    const struct
    {
        const char* stored;
        bool target;
    } cases[] = { { "A", true }, { "Missing", false }, { "..\\A", false }, { "/tmp/A", false } };
    for (const auto& c : cases)
    {
        Probe::setCurrentPresetPath (processor, c.stored + ext);
        const auto file = workflow->quickSaveTarget();
        EXPECT_EQ (file.has_value(), c.target) << c.stored;
        // The target is the full path in the preset folder, built from the relative path stored in
        // the program.
        if (file)
            EXPECT_EQ (*file, root.getChildFile ("A" + ext));
    }
}

TEST_F (WorkflowFixture, TheInstalledManualOpensWhenTheDocumentsFolderHasNone)
{
    auto workflow = start();
    const auto manual = oro::editor::manualFile();
    manual.deleteFile();
    // Only picks a unique name ending in this text; the file appears with the write below and is
    // deleted when the object goes out of scope.
    const juce::TemporaryFile installed ("ORO-QL Manual.pdf");
    installed.getFile().replaceWithText ("%PDF");
    std::vector<juce::File> opened;
    const auto opener = [&] (const juce::File& f) { opened.push_back (f); return true; };

    EXPECT_FALSE (workflow->openUserManual (opener, installed.getFile()).has_value());
    ASSERT_EQ (opened.size(), 1u);
    EXPECT_EQ (opened[0], installed.getFile());

    // The user's own copy comes first.
    manual.create();
    EXPECT_FALSE (workflow->openUserManual (opener, installed.getFile()).has_value());
    EXPECT_EQ (opened.back(), manual);
    manual.deleteFile();

    // Neither: the alert names the documents folder's manual.
    const auto missing = workflow->openUserManual (opener, installed.getFile().getSiblingFile ("gone.pdf"));
    ASSERT_TRUE (missing.has_value());
    EXPECT_EQ (missing->message, "User manual on: \"" + manual.getFullPathName() + "\" is not available.");
}

TEST_F (WorkflowFixture, RestoringFactoryPresetsAsksThenRestoresOnlyWhatIsMissingOrChanged)
{
    auto workflow = start();
    const auto product = processor.getPresetStore().productName();

    // No value stands for a computer without installed factory presets; the offer is then empty
    // and its alert only explains why.
    const auto none = workflow->offerFactoryRestore (std::nullopt);
    EXPECT_TRUE (none.presets.empty());
    EXPECT_EQ (none.alert.message, "The factory presets of " + product + " are not installed\non this computer. Install the ORO-QL package\nto restore them.");

    const juce::TemporaryFile installedFolder; // a folder in the temporary file's place
    struct Cleanup
    {
        juce::File folder;
        // Declared after the temporary file and so destroyed before it: the folder and its
        // contents are gone by the time the TemporaryFile tries to delete its path, even if an
        // assertion ends the test early.
        ~Cleanup() { folder.deleteRecursively(); }
    } cleanup { installedFolder.getFile() };
    const auto installed = installedFolder.getFile();
    installed.getChildFile ("Drums").createDirectory();
    installed.getChildFile ("Init" + ext).replaceWithText ("factory init");
    installed.getChildFile ("Drums/Kick" + ext).replaceWithText ("factory kick");
    // Three situations side by side: Init differs from the factory's, Drums/Kick is missing, and
    // Mine has no factory counterpart and must never be offered.
    root.getChildFile ("Init" + ext).replaceWithText ("the user's change");
    root.getChildFile ("Mine" + ext).replaceWithText ("the user's own");
    const oro::FactoryPresets factory (installed, root);

    const auto offer = workflow->offerFactoryRestore (factory);
    ASSERT_EQ (offer.presets.size(), 2u);
    EXPECT_EQ (offer.presets[0].path, "Drums/Kick" + ext);
    EXPECT_EQ (offer.presets[1].path, "Init" + ext);
    EXPECT_EQ (offer.alert.buttons, oro::AlertButtons::okAndCancel);
    EXPECT_EQ (offer.alert.message, "Restore 2 factory presets of " + product + "\nthat are missing or changed?\nYour own presets stay as they are.");

    // Restores exactly the presets offered, creating the Drums folder on the way.
    const auto done = workflow->restoreFactoryPresets (factory, offer.presets);
    EXPECT_EQ (done.message, "2 factory presets restored.");
    EXPECT_EQ (root.getChildFile ("Init" + ext).loadFileAsString(), "factory init");
    EXPECT_EQ (root.getChildFile ("Drums/Kick" + ext).loadFileAsString(), "factory kick");
    EXPECT_EQ (root.getChildFile ("Mine" + ext).loadFileAsString(), "the user's own");

    const auto again = workflow->offerFactoryRestore (factory);
    EXPECT_TRUE (again.presets.empty());
    EXPECT_EQ (again.alert.icon, oro::DialogIcon::success);
    EXPECT_EQ (again.alert.message, "Every factory preset of " + product + " is in your preset folder as installed.");

    // A preset saved while the question is open stays the user's, and the
    // answer says so.
    root.getChildFile ("Init" + ext).replaceWithText ("changed again");
    root.getChildFile ("Drums/Kick" + ext).deleteFile();
    const auto asked = workflow->offerFactoryRestore (factory);
    // Written between the offer and the answer, so Init no longer has the content it had when it
    // was offered. That is why it is skipped and only Kick is restored.
    root.getChildFile ("Init" + ext).replaceWithText ("saved while asked");
    const auto answered = workflow->restoreFactoryPresets (factory, asked.presets);
    EXPECT_EQ (answered.message, "1 factory preset restored.\n1 was saved meanwhile and stays as it is.");
    EXPECT_EQ (root.getChildFile ("Init" + ext).loadFileAsString(), "saved while asked");
    EXPECT_EQ (root.getChildFile ("Drums/Kick" + ext).loadFileAsString(), "factory kick");
}
