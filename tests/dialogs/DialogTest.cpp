// The preset menu, the dialogs, the save browser and the about screen, driven
// through JUCE's event path on the private Xvfb display. They are the same
// for both models (they work on a preset store); one model's processor is
// the store here. The documents folder is a temporary HOME (see main).

#include "../common/TestMain.h"
#include "../common/UiTest.h"
#include "../processor/ModelUnderTest.h"

#include <dialogs/TolvarPresetBrowser.h>
#include <dialogs/PresetNames.h>
#include <dialogs/TolvarSplashScreen.h>

using PresetMenu = oro::TolvarPresetMenu;
using PresetBrowser = oro::TolvarPresetBrowser;
using Overwrite = oro::TolvarOverwriteComponent;

#include <sys/stat.h>

namespace
{
using namespace oro;
using namespace oro::test;

// Set during static initialisation, so the call to presetExtension() must not depend on anything
// main sets up. The tests append it to a bare name as it stands, without adding a dot.
const juce::String ext = Processor::presetExtension();

// Empties the store's own folder, so whatever an earlier test left there is gone. This is
// recursive deletion of the real store path, which is why the suite must run with a temporary
// HOME. Folders beside the preset folder are not touched; tests that create some remove them
// themselves.
juce::File freshPresetFolder (Processor& p)
{
    auto folder = p.getPresetStore().folder();
    folder.deleteRecursively();
    folder.createDirectory();
    return folder;
}

// A band's gain, for "a knob was turned".
int gainIndex()
{
    return indexOf (modelFacts().bandGain);
}

// Saves the processor's state at the moment of the call, so a test sets its parameters before
// calling this. The assertion leaves just this helper when it fails: the calling test is marked
// failed but goes on.
void writePreset (Processor& p, const juce::File& file)
{
    ASSERT_TRUE (p.getPresetStore().save (file)) << file.getFullPathName();
}

// A folder outside the documents folder, for links and hostile paths.
juce::File outsideFolder()
{
    // Shared by several tests and not emptied here, so files from an earlier run may still be in
    // it. Callers therefore rewrite a file, delete it first or use a random name before they check
    // that something was not written.
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("oro-outside");
    folder.createDirectory();
    return folder;
}

// A plain copy of the item fields the tests look at, so a result stays valid after the iterator is
// gone or the menu is rebuilt.
struct MenuEntry
{
    juce::String text;
    int id;
    bool subMenu, enabled, ticked;
};

// Walks one level and does not descend: a sub-menu gives a single entry with subMenu set. To see
// its contents, call this again with the item's subMenu pointer.
std::vector<MenuEntry> entriesOf (const juce::PopupMenu& menu)
{
    std::vector<MenuEntry> entries;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        entries.push_back ({ item.text, item.itemID, item.subMenu != nullptr, item.isEnabled, item.isTicked });
    }
    return entries;
}

// B, A, Sub/C, an empty folder, a hidden file, a file of another type, an
// upper-case extension, a link loop and links out of the folder.
juce::File buildTree (Processor& p)
{
    const auto root = freshPresetFolder (p);
    writePreset (p, root.getChildFile ("B" + ext));
    writePreset (p, root.getChildFile ("A" + ext));
    // Sub does not exist yet at this point, so this line also relies on the store's save creating
    // a missing parent folder.
    writePreset (p, root.getChildFile ("Sub/C" + ext));
    writePreset (p, root.getChildFile ("Upper" + ext.toUpperCase()));
    writePreset (p, root.getChildFile (".hidden" + ext));
    root.getChildFile ("notes.txt").replaceWithText ("x");
    root.getChildFile ("Empty").createDirectory();
    root.getChildFile ("Sub/loop").deleteFile();
    // The link lies in Sub and points back to root, so a scan that followed links would go round
    // through Sub/loop/Sub/loop without end.
    root.createSymbolicLink (root.getChildFile ("Sub/loop"), true);
    const auto outside = outsideFolder();
    // Rewritten for every fixture, so the hostile path test can compare the contents with this
    // exact text and notice any write that went through a link.
    outside.getChildFile ("X" + ext).replaceWithText ("<tolvarPatch/>");
    outside.createSymbolicLink (root.getChildFile ("Out"), true);
    outside.getChildFile ("X" + ext).createSymbolicLink (root.getChildFile ("Linked" + ext), true);
    return root;
}

// The members are built in the order they are declared: buildTree needs the processor, and the
// menu needs the processor's store. GoogleTest makes a new fixture for each test, so changes to
// the tree do not carry over to the next one.
struct MenuFixture : ::testing::Test
{
    Processor processor;
    juce::File root = buildTree (processor);
    PresetMenu menu { "presetMenu_", processor.getPresetStore() };

    MenuFixture()
    {
        menu.setRootFolder (root);
        menu.setWildcard ("*" + ext);
    }
};

//==============================================================================
TEST_F (MenuFixture, TreeIsNumberedDepthFirstSortedWithoutHiddenEntriesOrLinks)
{
    menu.rebuildMenu();
    // Ids start at 1 and this is the next free one, so four presets give 5. getItemName and
    // getItemFile take an index from 0 instead: the item at index i has id i + 1.
    EXPECT_EQ (menu.getNextItemId(), 5);
    // Folders come before files on a level, so C inside Sub gets id 1 ahead of A, B and Upper.
    // Names drop the extension in either case, while the paths keep it as written on disk and use
    // a backslash as separator.
    const juce::String names[] = { "C", "A", "B", "Upper" };
    const juce::String paths[] = { "Sub\\C" + ext, "A" + ext, "B" + ext, "Upper" + ext.toUpperCase() };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (menu.getItemName (i), names[i]);
        EXPECT_EQ (menu.getItems().paths[(size_t) i], paths[i]);
    }
    EXPECT_EQ (menu.getItemFile (0), root.getChildFile ("Sub/C" + ext));
    EXPECT_EQ (menu.getItemFile (4), juce::File()) << "out of range";
    EXPECT_EQ (menu.getItemName (-1), "");

    const auto top = entriesOf (*menu.getRootMenu());
    // Two folders and three presets. The hidden preset, notes.txt and the links Out and Linked are
    // in the same folder and must not add to the count.
    ASSERT_EQ (top.size(), 5u);
    EXPECT_TRUE (top[0].text == "Empty" && top[0].subMenu && ! top[0].enabled) << "an empty folder is a greyed sub-menu";
    EXPECT_TRUE (top[1].text == "Sub" && top[1].subMenu && top[1].enabled);
    // Top-level files start at id 2 because the preset in Sub was numbered first. The popup shows
    // the file name with its extension, unlike getItemName.
    EXPECT_TRUE (top[2].text == "A" + ext && top[2].id == 2);
    EXPECT_TRUE (top[3].text == "B" + ext && top[3].id == 3);
    EXPECT_TRUE (top[4].text == "Upper" + ext.toUpperCase() && top[4].id == 4) << "extensions match without regard to case";
}

TEST_F (MenuFixture, SteppingWrapsAroundAndTheCurrentPresetIsTicked)
{
    // Given with a forward slash although the listed paths use a backslash; both must find the
    // same item. No rebuildMenu call comes before it, so selecting a path has to work on a menu
    // that was not built by hand.
    menu.setCurrentPath ("Sub/C" + ext);
    EXPECT_EQ (menu.getCurrentItemId(), 1);
    EXPECT_EQ (menu.getText(), "C");
    EXPECT_FALSE (menu.isModified());
    const auto top = entriesOf (*menu.getRootMenu());
    ASSERT_GE (top.size(), 2u);
    // The iterator stands before the first item, so the first next() reaches Empty and the second
    // reaches Sub. The ticked preset is one level down, where the top-level listing does not show
    // it.
    juce::PopupMenu::MenuItemIterator it (*menu.getRootMenu());
    it.next();
    it.next();
    const auto sub = entriesOf (*it.getItem().subMenu);
    ASSERT_EQ (sub.size(), 1u);
    EXPECT_TRUE (sub[0].ticked && sub[0].id == 1);

    menu.selectPreviousItem();
    EXPECT_EQ (menu.getCurrentItemId(), 4) << "before the first comes the last";
    EXPECT_EQ (menu.getText(), "Upper");
    menu.selectNextItem();
    EXPECT_EQ (menu.getCurrentItemId(), 1) << "after the last comes the first";
    menu.selectNextItem();
    EXPECT_EQ (menu.getCurrentPath(), "A" + ext);

    // A deleted preset keeps its name with the mark; stepping goes on from
    // the previous position.
    menu.setCurrentPath ("Gone" + ext);
    EXPECT_EQ (menu.getText(), "Gone*");
    EXPECT_TRUE (menu.isModified());
    // The missing path has no item of its own, so the id stays at 2, the position of A from the
    // step before. The next step therefore goes to 3, which is B, and the mark goes with the
    // selection of an existing file.
    EXPECT_EQ (menu.getCurrentItemId(), 2);
    menu.selectNextItem();
    EXPECT_EQ (menu.getText(), "B");
    EXPECT_FALSE (menu.isModified());
}

TEST (PresetMenu, AFreshSystemGetsItsPresetFolderOnTheFirstClick)
{
    Processor p;
    const auto folder = p.getPresetStore().folder();
    // Goes up three levels from the preset folder and removes the Tolvar folder found there. The
    // click then has to create the preset folder along with its missing parents, not just the last
    // level.
    folder.getParentDirectory().getParentDirectory().getParentDirectory().getChildFile ("Tolvar").deleteRecursively();
    PresetMenu menu ("presetMenu_", p.getPresetStore());
    menu.setRootFolder (folder);
    menu.setWildcard ("*" + ext);
    // The label needs a size before the click, since clickCentre aims at the middle of its bounds.
    menu.setSize (255, 18);
    TestWindow window (menu);
    clickCentre (menu);
    EXPECT_TRUE (folder.isDirectory());
    EXPECT_FALSE (menu.isMenuShown()) << "an empty folder shows no menu";
}

TEST (PresetMenu, WithoutItemsNothingIsSelectedOrShown)
{
    Processor p;
    PresetMenu menu ("presetMenu_", p.getPresetStore());
    // The root folder itself does not exist here, which is a stronger case than an empty one.
    // Stepping either way must leave id 0, the value for no selection, instead of wrapping round
    // in an empty list.
    menu.setRootFolder (freshPresetFolder (p).getChildFile ("missing"));
    menu.setWildcard ("*" + ext);
    menu.selectNextItem();
    menu.selectPreviousItem();
    EXPECT_EQ (menu.getCurrentItemId(), 0);
    EXPECT_EQ (menu.getText(), "");
    menu.setCurrentPath ("Sub\\Name" + ext);
    // With no file to match, the label is made from the path alone: the part after the last
    // backslash, without the extension, plus the mark.
    EXPECT_EQ (menu.getText(), "Name*");
}

TEST_F (MenuFixture, ModifiedMarkFollowsTheProcessorAndAppearsOnce)
{
    ASSERT_TRUE (menu.savePreset ("Sub\\Bright" + ext));
    EXPECT_EQ (menu.getCurrentPath(), "Sub\\Bright" + ext);
    EXPECT_EQ (menu.getText(), "Bright");
    menu.updateModifiedMark();
    EXPECT_EQ (menu.getText(), "Bright") << "right after saving nothing differs";

    // Changes a parameter behind the menu's back. The label learns of it when updateModifiedMark
    // is called, so the order of change first and update second matters.
    processor.setParameter (gainIndex(), 0.8f);
    menu.updateModifiedMark();
    // Three calls in a row ask for the mark: two updates and one markModified. The text must still
    // end in a single asterisk, so setting the mark has to be harmless when it is already there.
    menu.updateModifiedMark();
    menu.markModified();
    EXPECT_EQ (menu.getText(), "Bright*");

    // Loading it again clears the difference, and a fresh selection the mark.
    EXPECT_EQ (menu.loadPreset (menu.getCurrentPath()), oro::PresetStatus::presetLoaded);
    menu.setCurrentPath (menu.getCurrentPath());
    // An update would put the mark back if the processor still differed from the loaded preset, so
    // this call shows that the load really removed the difference and not just the asterisk.
    menu.updateModifiedMark();
    EXPECT_EQ (menu.getText(), "Bright");
}

// Records the menu's text and path during the callback, because both may have moved on by the time
// menuItemChosen returns. It registers itself for its own lifetime, so it must be destroyed before
// the menu; as a local in a fixture test it is.
struct ListenerLog : juce::Label::Listener
{
    PresetMenu& menu;
    int calls = 0;
    juce::String textAtCall, pathAtCall;
    explicit ListenerLog (PresetMenu& m) : menu (m) { menu.addListener (this); }
    ~ListenerLog() override { menu.removeListener (this); }
    void labelTextChanged (juce::Label*) override
    {
        ++calls;
        textAtCall = menu.getText();
        pathAtCall = menu.getCurrentPath();
    }
};

TEST_F (MenuFixture, PickingFromThePopupTellsTheListenersAsSpecified)
{
    writePreset (processor, root.getChildFile ("Sub/A" + ext));
    menu.rebuildMenu(); // Sub/A 1, Sub/C 2, A 3, B 4, Upper 5
    // A copy of the items, standing for the list an open popup was built from. menuItemChosen
    // looks ids up in the list it is given, so later rebuilds of the menu do not affect this one.
    const auto shown = menu.getItems();
    ListenerLog log (menu);

    // The first pick shows the order inside menuItemChosen: the path is already the new one when
    // the listeners run, and the text is changed after them.
    menu.menuItemChosen (3, shown);
    EXPECT_EQ (log.calls, 1) << "a new path";
    EXPECT_EQ (log.textAtCall, "") << "listeners see the old text";
    EXPECT_EQ (log.pathAtCall, "A" + ext);
    EXPECT_EQ (menu.getText(), "A");

    menu.menuItemChosen (3, shown);
    EXPECT_EQ (log.calls, 1) << "the same path and the same text";

    menu.markModified();
    menu.menuItemChosen (3, shown);
    EXPECT_EQ (log.calls, 2) << "the same path, the text loses its mark";
    EXPECT_FALSE (menu.isModified());

    // Steps from A, id 3, to B, id 4, without telling the log. Picking 3 then counts as a change
    // because the label reads B, even though the last picked item was also 3.
    menu.selectNextItem();
    menu.menuItemChosen (3, shown);
    EXPECT_EQ (log.calls, 3) << "the label showed the stepped item";

    menu.menuItemChosen (1, shown);
    EXPECT_EQ (log.calls, 4) << "same name in another folder: the path differs";
    EXPECT_EQ (menu.getText(), "A");

    // Picked, then stepped away to an item of the same name: picking it again
    // is a new choice, although path and text equal those of the last pick.
    menu.selectNextItem();
    menu.selectNextItem();
    ASSERT_EQ (menu.getCurrentPath(), "A" + ext);
    menu.menuItemChosen (1, shown);
    EXPECT_EQ (log.calls, 5) << "picked again after stepping away";
    EXPECT_EQ (log.pathAtCall, "Sub\\A" + ext);

    // Valid ids run from 1 to 5, so this covers zero, a negative id, the first id past the end and
    // one far beyond it. Zero is also what JUCE reports for a popup closed without a choice.
    for (const int bad : { 0, -1, 6, 1000 })
        menu.menuItemChosen (bad, shown);
    EXPECT_EQ (log.calls, 5);
    EXPECT_EQ (menu.getCurrentPath(), "Sub\\A" + ext);

    // A rebuild while the popup is open (the editor's timer) does not change
    // what the shown popup's ids mean.
    root.getChildFile ("Sub").deleteRecursively();
    // With Sub gone, a rebuilt menu holds A 1, B 2 and Upper 3, so id 2 looked up there would give
    // B. The list of the shown popup still maps 2 to Sub\C, and that is the path expected below.
    menu.setCurrentPath ("B" + ext);
    menu.menuItemChosen (2, shown);
    EXPECT_EQ (menu.getCurrentPath(), "Sub\\C" + ext);
}

TEST_F (MenuFixture, LoadsLandInTheSelectedSlotAndReachTheHost)
{
    struct HostLog : juce::AudioProcessorListener
    {
        std::vector<std::pair<int, float>> changes;
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { changes.push_back ({ index, value }); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    } host;

    processor.setParameter (gainIndex(), 0.8f);
    ASSERT_TRUE (menu.savePreset ("Loud" + ext));
    // The file now holds 0.8 and the first slot 0.5, so after the load the two values tell which
    // slot was written.
    processor.setParameter (gainIndex(), 0.5f);
    Probe::switchToSlot (processor, 1);
    // Added after the slot switch and removed before the next one, so the log holds what the load
    // reported and no changes caused by switching slots.
    processor.addListener (&host);
    EXPECT_EQ (menu.loadPreset ("Loud" + ext), oro::PresetStatus::presetLoaded);
    processor.removeListener (&host);
    EXPECT_FLOAT_EQ (processor.getParameter (gainIndex()), 0.8f);
    EXPECT_NE (std::find (host.changes.begin(), host.changes.end(), std::pair<int, float> { gainIndex(), 0.8f }), host.changes.end());
    Probe::switchToSlot (processor, 0);
    EXPECT_FLOAT_EQ (processor.getParameter (gainIndex()), 0.5f) << "slot A untouched";

    EXPECT_EQ (menu.loadPreset ("Missing" + ext), oro::PresetStatus::notAPreset);
    EXPECT_EQ (menu.loadPreset ("Sub"), oro::PresetStatus::notAPreset) << "a folder";
}

TEST_F (MenuFixture, HostileNamesAndPathsNeverLeaveThePresetFolder)
{
    const auto outside = outsideFolder();
    // The sibling's name begins with the preset folder's own name. A check that compared path
    // strings by prefix would take it for a place inside the folder.
    const auto sibling = root.getSiblingFile (root.getFileName() + " x");
    sibling.deleteRecursively();
    // A random part in the names keeps files left in shared places such as /tmp by another run
    // from being mistaken for something written here.
    const auto tag = juce::String::toHexString (juce::Random::getSystemRandom().nextInt64());
    const juce::String hostile[] = {
        "..\\..\\x" + tag + ext,
        "/tmp/x" + tag + ext,
        "~/x" + tag + ext,
        "../x" + tag + ext,
        "..\\" + root.getFileName() + " x\\y" + ext,
        sibling.getChildFile ("y" + ext).getFullPathName(),
        "Out\\X" + ext,
        "Out\\new" + tag + ext,
        "Linked" + ext,
        outside.getChildFile ("X" + ext).getFullPathName(),
        // Longer and deeper than any path the library takes: refused before
        // anything is built from it.
        root.getFullPathName() + juce::String::repeatedString ("/a", 500000) + ext,
        juce::String::repeatedString ("a\\", 500000) + "x" + ext,
    };
    // Kept to show that refused loads leave the processor alone: the gain must be exactly the same
    // after all the attempts.
    const auto before = processor.getParameter (gainIndex());
    for (const auto& path : hostile)
    {
        EXPECT_FALSE (menu.savePreset (path)) << path;
        EXPECT_EQ (menu.loadPreset (path), oro::PresetStatus::notAPreset) << path;
    }
    EXPECT_EQ (processor.getParameter (gainIndex()), before);
    EXPECT_FALSE (sibling.exists());
    EXPECT_FALSE (juce::File ("/tmp/x" + tag + ext).exists());
    // JUCE expands a leading ~ to the home folder, so this looks at the place where the hostile
    // path would have ended up.
    EXPECT_FALSE (juce::File ("~/x" + tag + ext).exists());
    EXPECT_FALSE (outside.getChildFile ("new" + tag + ext).exists());
    EXPECT_EQ (outside.getChildFile ("X" + ext).loadFileAsString(), "<tolvarPatch/>") << "the file behind a link is never written";
    // Looks for stray files directly beside the preset folder, where a path with one step up would
    // land.
    EXPECT_EQ (root.getParentDirectory().findChildFiles (juce::File::findFiles, false).size(), 0);

    // One typed name and the path it should give below the root. fileBelow adds no extension, so
    // neither column has one.
    struct Case
    {
        juce::String typed;
        juce::String below; // empty: refused
    };
    // Surrounding spaces are trimmed and a backslash counts as a separator. A step up, an absolute
    // path, a hidden name, an empty part between slashes or a control character is refused. The
    // length limit lies between 255 and 256 characters and is checked on the name without its
    // extension.
    const Case names[] = {
        { "Bright", "Bright" },          { "  Bright ", "Bright" },        { "Sub\\Bright", "Sub/Bright" },
        { "Sub/Bright", "Sub/Bright" },  { "", "" },                       { "   ", "" },
        { ".", "" },                     { "..", "" },                     { "../x", "" },
        { "Sub/../../x", "" },           { "/tmp/x", "" },                 { "~/x", "" },
        { ".hidden", "" },               { "a//b", "" },                   { juce::String ("a") + juce::String::charToString (1), "" },
        { juce::String::repeatedString ("x", 255), juce::String::repeatedString ("x", 255) },
        { juce::String::repeatedString ("x", 256), "" },
        // A stored path could not name these again.
        { "a:b", "" },                   { "Sub\\a:b", "" },
    };
    for (const auto& c : names)
    {
        // The result is optional and empty means refused. In the accepted case value_or supplies
        // an empty File, so a missing result fails the comparison instead of being read.
        const auto file = PresetNames::fileBelow (root, c.typed);
        if (c.below.isEmpty())
            EXPECT_FALSE (file.has_value()) << c.typed;
        else
            EXPECT_EQ (file.value_or (juce::File()), root.getChildFile (c.below)) << c.typed;
    }
}

// What a stored preset path cannot carry back, and what is not a regular
// file, never appears in the menu (a pick could not load it, a pipe would
// block its reader).
TEST_F (MenuFixture, UnstorableNamesAndSpecialFilesAreLeftOut)
{
    // Written past the library, which refuses to make such names.
    const auto document = Probe::createPatchDocument (processor, oro::DocumentMode::preset)->toString();
    // A colon in the file name, a real backslash in a Linux file name, and a good file name inside
    // a folder whose name has a colon. The last one shows that every part of the path counts, not
    // just the end.
    for (const auto* name : { "a:b", "c\\d", "x:y/Inside" })
    {
        const auto file = root.getChildFile (name + ext);
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (file.replaceWithText (document));
        EXPECT_FALSE (processor.getPresetStore().save (file)) << name;
    }
    // Returns 0 because the fixture has just emptied the folder; mkfifo fails if the name already
    // exists.
    ASSERT_EQ (mkfifo (root.getChildFile ("Pipe" + ext).getFullPathName().toRawUTF8(), 0644), 0);
    root.getChildFile ("Folder" + ext).createDirectory();

    menu.rebuildMenu();
    const juce::StringArray listed { "C", "A", "B", "Upper" };
    ASSERT_EQ (menu.getNextItemId(), listed.size() + 1);
    for (int i = 0; i < listed.size(); ++i)
        EXPECT_EQ (menu.getItemName (i), listed[i]);
    // Looks at the top level, which covers both the preset a:b and the folder x:y, since a folder
    // would appear here as a sub-menu.
    for (const auto& entry : entriesOf (*menu.getRootMenu()))
        EXPECT_FALSE (entry.text.containsChar (':')) << entry.text;

    // Goes round the menu and asks for the path directly. Nothing ever writes to the pipe, so
    // opening it for reading would hang the test; the file type has to be checked before the file
    // is opened.
    EXPECT_EQ (menu.loadPreset ("Pipe" + ext), oro::PresetStatus::notAPreset);
    EXPECT_EQ (menu.loadPreset ("Folder" + ext), oro::PresetStatus::notAPreset);
}

//==============================================================================
// Dialogs on screen

// An editor-sized host for dialogs with one ordinary button underneath, in
// the editors' look-and-feel.
struct Panel : juce::Component, juce::Button::Listener
{
    // Declared before the button so that it is destroyed after it. The children take their look
    // from the panel, which is why it is set once on the parent.
    juce::LookAndFeel_V3 lookAndFeel;
    juce::TextButton under { "under" };
    // Shows whether a click reached the ordinary interface or was held back by a dialog.
    int underClicks = 0;
    Panel()
    {
        setLookAndFeel (&lookAndFeel);
        setSize (800, 300);
        addAndMakeVisible (under);
        under.setBounds (10, 10, 60, 24);
        under.addListener (this);
    }
    // Lets go of the look-and-feel before it is destroyed as a member; JUCE asserts when one is
    // deleted while a component still uses it.
    ~Panel() override { setLookAndFeel (nullptr); }
    void buttonClicked (juce::Button*) override { ++underClicks; }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff202226)); }
};

// Counts over the whole process, not for one window. A dialog left open by one test would show up
// in the next, so the dialog tests check that they end at 0.
int modalCount()
{
    return juce::ModalComponentManager::getInstance()->getNumModalComponents();
}

TEST (Dialogs, AlertLaysOutOneOrTwoButtonsAndBlocksItsWindow)
{
    Panel panel;
    TolvarAlertComponent alert ("alert_");
    // Added without being made visible; show() does that and makes it modal.
    panel.addChildComponent (alert);
    alert.setBounds (158, 51, 486, 200);
    TestWindow window (panel);

    alert.setMessage ("Hello");
    alert.show (oro::AlertButtons::ok, oro::DialogIcon::warning);
    EXPECT_TRUE (alert.isShownModal());
    // Relative to the alert, which is 486 wide: one button of 108 is centred at (486 - 108) / 2 =
    // 189.
    EXPECT_EQ (alert.getOkButton().getBounds(), juce::Rectangle<int> (189, 154, 108, 30));
    EXPECT_FALSE (alert.getCancelButton().isVisible());
    savePng (panel, "dialogs-alert-one-button");

    alert.show (oro::AlertButtons::okAndCancel, oro::DialogIcon::failure);
    EXPECT_EQ (modalCount(), 1) << "shown twice, modal once";
    // Two buttons of 108 with a gap of 11 take 227, and (486 - 227) / 2 rounds down to 129. Cancel
    // follows at 129 + 108 + 11 = 248.
    EXPECT_EQ (alert.getOkButton().getBounds(), juce::Rectangle<int> (129, 154, 108, 30));
    EXPECT_EQ (alert.getCancelButton().getBounds(), juce::Rectangle<int> (248, 154, 108, 30));
    EXPECT_TRUE (alert.getCancelButton().isVisible());
    EXPECT_EQ (alert.getIconKind(), oro::DialogIcon::failure);
    savePng (panel, "dialogs-alert-two-buttons");

    // A value outside the enum. The call asks for the warning icon, so finding the failure icon
    // from the previous call shows that the request was dropped before anything changed.
    alert.show (static_cast<oro::AlertButtons> (3), oro::DialogIcon::warning);
    EXPECT_EQ (alert.getIconKind(), oro::DialogIcon::failure) << "three buttons: nothing happens";

    // The button lies at the top left, outside the alert's bounds, so it is the modal state that
    // stops the click and not the alert covering it.
    clickCentre (panel.under);
    EXPECT_EQ (panel.underClicks, 0) << "the window refuses input while the alert is shown";
    clickCentre (alert.getCancelButton());
    EXPECT_FALSE (alert.isVisible());
    EXPECT_EQ (modalCount(), 0);
    clickCentre (panel.under);
    EXPECT_EQ (panel.underClicks, 1);
}

TEST (Dialogs, DialogOfOneInstanceLeavesAnotherInstanceUsable)
{
    Panel first, second;
    TolvarAlertComponent firstAlert ("alert_"), secondAlert ("alert_");
    first.addChildComponent (firstAlert);
    second.addChildComponent (secondAlert);
    // The panels are 300 high and placed at 20 and 400, so the windows do not overlap and each
    // click reaches the intended one.
    TestWindow a (first, 20, 20), b (second, 20, 400);

    firstAlert.show (oro::AlertButtons::ok, oro::DialogIcon::warning);
    clickCentre (second.under);
    EXPECT_EQ (second.underClicks, 1);
    clickCentre (first.under);
    EXPECT_EQ (first.underClicks, 0);

    // The second alert is now the newest modal component. Plain JUCE modality would let it block
    // the first alert as well, so the click below tests that blocking is limited to the dialog's
    // own window.
    secondAlert.show (oro::AlertButtons::ok, oro::DialogIcon::warning);
    clickCentre (firstAlert.getOkButton());
    EXPECT_FALSE (firstAlert.isVisible()) << "the other instance's dialog does not block this one";
    EXPECT_TRUE (secondAlert.isShownModal());
    clickCentre (second.under);
    EXPECT_EQ (second.underClicks, 1);
    clickCentre (secondAlert.getOkButton());
    EXPECT_EQ (modalCount(), 0);
}

// The order of the members matters: the browser refers to the menu and the menu to the processor's
// store. The window comes last, so it is destroyed before the panel it shows, and it is created in
// the constructor once the panel has its children.
struct BrowserFixture : ::testing::Test
{
    Processor processor;
    juce::File root = freshPresetFolder (processor);
    Panel panel;
    PresetMenu menu { "presetMenu_", processor.getPresetStore() };
    PresetBrowser browser { "savePresetBrowser_", menu };
    std::unique_ptr<TestWindow> window;

    BrowserFixture()
    {
        menu.setRootFolder (root);
        menu.setWildcard ("*" + ext);
        panel.addAndMakeVisible (menu);
        menu.setBounds (228, 6, 255, 18);
        panel.addChildComponent (browser);
        browser.setBounds (0, 0, 800, 300);
        browser.setParentModal (false);
        window = std::make_unique<TestWindow> (panel);
    }

    // Calls the timer callback by hand, so the buttons follow the new text at once and the test
    // need not wait for the timer.
    void type (const juce::String& name)
    {
        auto* box = browser.getFileNameBox();
        ASSERT_NE (box, nullptr);
        box->setText (name, true);
        browser.timerCallback();
    }

    // Needs both the enabled state and full opacity, so a button that is enabled but still drawn
    // faded counts as not usable.
    bool usable (juce::Component* c) { return c->isEnabled() && c->getAlpha() == 1.0f; }

    void shot (const juce::String& name) { savePng (panel, "dialogs-" + name); }
};

TEST_F (BrowserFixture, SavingANewNameWritesClosesAndSelectsIt)
{
    browser.show();
    EXPECT_TRUE (browser.isShownModal());
    EXPECT_FALSE (usable (browser.getOkButton())) << "an empty name";
    EXPECT_TRUE (usable (browser.getNewFolderButton()));
    shot ("browser-empty");

    type ("Bright");
    EXPECT_TRUE (usable (browser.getOkButton()));
    shot ("browser-named");
    clickCentre (*browser.getOkButton());
    EXPECT_TRUE (root.getChildFile ("Bright" + ext).existsAsFile());
    EXPECT_FALSE (browser.isVisible());
    EXPECT_EQ (modalCount(), 0);
    EXPECT_EQ (menu.getText(), "Bright");
    // The path goes into the processor as well as into the menu, so both must agree after a save.
    EXPECT_EQ (Probe::currentPresetPath (processor), "Bright" + ext);

    // Typed with its extension, in another case, and into a new sub-folder.
    const std::pair<juce::String, juce::String> cases[] = {
        { "Warm" + ext, "Warm" + ext },
        { "Loud" + ext.toUpperCase(), "Loud" + ext.toUpperCase() + ext },
        { "Sub\\Deep", "Sub\\Deep" + ext },
    };
    // An extension typed exactly is not doubled. One typed in upper case is taken as part of the
    // name and gets the normal extension after it. The third case has no Sub folder yet, so the
    // save must create it.
    for (const auto& [typed, stored] : cases)
    {
        browser.show();
        EXPECT_EQ (browser.getTypedName(), "") << "the name box is cleared on every opening";
        type (typed);
        clickCentre (*browser.getOkButton());
        EXPECT_FALSE (browser.isVisible()) << typed;
        EXPECT_EQ (Probe::currentPresetPath (processor), stored);
        EXPECT_TRUE (root.getChildFile (stored.replaceCharacter ('\\', '/')).existsAsFile()) << stored;
    }
}

TEST_F (BrowserFixture, OverwriteQuestionNamesThePathAndCancelKeepsThePanel)
{
    writePreset (processor, root.getChildFile ("Sub/Bright" + ext));
    // Changed after the file was written, so the file keeps the old gain until the overwrite
    // really happens.
    processor.setParameter (gainIndex(), 0.9f);
    browser.show();
    // The typed name is resolved against the folder the browser shows, so Bright now means
    // Sub/Bright and meets the existing file.
    browser.getBrowser()->setRoot (root.getChildFile ("Sub"));
    type ("Bright");
    clickCentre (*browser.getOkButton());
    auto& question = browser.getOverwriteDialog();
    ASSERT_TRUE (question.isVisible());
    EXPECT_TRUE (question.isShownModal());
    EXPECT_EQ (question.getMessage(), "Are you sure you want to overwrite \"Sub/Bright" + ext + "\"?") << "the path as a user types it";
    // Centred in the 800 by 300 panel: (800 - 486) / 2 = 157 and (300 - 200) / 2 = 50.
    EXPECT_EQ (question.getBounds(), juce::Rectangle<int> (157, 50, 486, 200));
    shot ("browser-overwrite");

    clickCentre (question.getCancelButton());
    EXPECT_FALSE (question.isVisible());
    EXPECT_TRUE (browser.isShownModal()) << "the panel gets the modal state back";
    EXPECT_EQ (browser.getTypedName(), "Bright");

    clickCentre (*browser.getOkButton());
    clickCentre (question.getOkButton());
    EXPECT_FALSE (question.isVisible());
    EXPECT_FALSE (browser.isVisible());
    EXPECT_EQ (modalCount(), 0);
    EXPECT_EQ (Probe::currentPresetPath (processor), "Sub\\Bright" + ext);
    // Moves the gain away from 0.9 before loading, so the value checked below can come from
    // nowhere but the file.
    processor.setParameter (gainIndex(), 0.1f);
    EXPECT_EQ (menu.loadPreset ("Sub\\Bright" + ext), oro::PresetStatus::presetLoaded);
    EXPECT_FLOAT_EQ (processor.getParameter (gainIndex()), 0.9f) << "the file was overwritten";
}

TEST_F (BrowserFixture, SaveAndNewFolderAreUsableOnlyInsideThePresetFolder)
{
    const auto sibling = root.getSiblingFile (root.getFileName() + " x");
    sibling.createDirectory();
    // Both neighbours start with the preset folder's name, one followed by a space and one joined
    // on directly. Neither may pass as a folder inside it.
    const auto joined = root.getSiblingFile (root.getFileName() + "x");
    joined.createDirectory();
    browser.show();
    type ("Name");
    EXPECT_TRUE (usable (browser.getOkButton()));

    for (const auto& outside : { root.getParentDirectory(), sibling, joined })
    {
        browser.getBrowser()->setRoot (outside);
        browser.timerCallback();
        EXPECT_FALSE (usable (browser.getOkButton())) << outside.getFullPathName();
        EXPECT_FALSE (usable (browser.getNewFolderButton())) << outside.getFullPathName();
        // Pressed anyway (a double click on a file triggers it): nothing is written.
        browser.okButtonPressed();
        browser.newFolderButtonPressed();
        EXPECT_FALSE (browser.getNewFolderDialog()->isVisible());
        EXPECT_TRUE (browser.isVisible());
    }
    shot ("browser-outside");
    EXPECT_EQ (sibling.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_EQ (joined.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);

    // Back in the allowed folder, so from here on it is the typed name alone that makes the save
    // refuse.
    browser.getBrowser()->setRoot (root);
    for (const auto& typed : { juce::String ("../escape"), juce::String ("/tmp/escape"), juce::String ("~/escape"), juce::String (".hidden") })
    {
        type (typed);
        EXPECT_FALSE (usable (browser.getOkButton())) << typed;
        browser.okButtonPressed();
    }
    EXPECT_FALSE (root.getParentDirectory().getChildFile ("escape" + ext).exists());
    EXPECT_FALSE (root.getChildFile (".hidden" + ext).exists());
    EXPECT_TRUE (browser.isVisible());

    root.getChildFile ("Folder").createDirectory();
    type ("Folder");
    EXPECT_FALSE (usable (browser.getOkButton())) << "an existing folder";
    // freshPresetFolder empties the preset folder but not its neighbours, so these two have to be
    // removed here.
    sibling.deleteRecursively();
    joined.deleteRecursively();
}

TEST_F (BrowserFixture, AFailedWriteIsReportedAndKeepsThePanelAndThePath)
{
    // Gives the processor and the menu a known path, so the checks at the end can tell that the
    // failed save changed neither.
    Probe::setCurrentPresetPath (processor, "Before" + ext);
    menu.setCurrentPath ("Before" + ext);
    browser.show();
    // Fits the name rules, but with the extension the file name is longer
    // than any Linux file system allows.
    type (juce::String::repeatedString ("n", 254));
    ASSERT_TRUE (usable (browser.getOkButton()));
    clickCentre (*browser.getOkButton());
    auto& alert = browser.getFailureAlert();
    EXPECT_TRUE (alert.isShownModal());
    EXPECT_EQ (alert.getIconKind(), oro::DialogIcon::failure);
    EXPECT_TRUE (alert.getMessage().startsWith ("The preset could not be saved as\n\"nnnn")) << alert.getMessage();
    EXPECT_TRUE (alert.getMessage().contains ("nnnn" + ext + "\"")) << alert.getMessage();
    shot ("browser-write-failed");
    clickCentre (alert.getOkButton());
    EXPECT_TRUE (browser.isShownModal());
    EXPECT_EQ (Probe::currentPresetPath (processor), "Before" + ext);
    EXPECT_EQ (menu.getCurrentPath(), "Before" + ext);
    clickCentre (*browser.getCancelButton());
    EXPECT_FALSE (browser.isVisible());
    EXPECT_EQ (modalCount(), 0);
}

TEST_F (BrowserFixture, NewFolderDialogCreatesFoldersAndReportsErrors)
{
    browser.show();
    clickCentre (*browser.getNewFolderButton());
    auto& dialog = *browser.getNewFolderDialog();
    ASSERT_TRUE (dialog.isVisible());
    EXPECT_TRUE (dialog.isShownModal());
    // The argument false asks for the whole modal stack and not just its front. The browser must
    // therefore have left the stack, not merely be hidden behind the dialog.
    EXPECT_FALSE (browser.isCurrentlyModal (false)) << "the dialog took the modal state over";
    EXPECT_EQ (dialog.getPrompt(), "Please enter the name of the new folder:");
    EXPECT_EQ (dialog.getBounds(), juce::Rectangle<int> (158, 51, 486, 200));
    EXPECT_FALSE (dialog.getOkButton().isEnabled()) << "empty name";
    dialog.getNameEditor().setText ("Fresh", true);
    dialog.updateOkButton();
    EXPECT_TRUE (dialog.getOkButton().isEnabled());
    shot ("new-folder");
    clickCentre (dialog.getOkButton());
    EXPECT_TRUE (root.getChildFile ("Fresh").isDirectory());
    EXPECT_FALSE (dialog.isVisible());
    EXPECT_TRUE (browser.isShownModal()) << "closing returns the modal state to the panel";

    // A plain file, not a folder: a name taken by either kind must give the same message as an
    // existing folder.
    root.getChildFile ("Taken").replaceWithText ("file");
    const std::pair<juce::String, juce::String> errors[] = {
        { "Fresh", TolvarNewFolderComponent::existsMessage },
        { "Taken", TolvarNewFolderComponent::existsMessage },
        { ".secret", TolvarNewFolderComponent::failedMessage },
        { "..", TolvarNewFolderComponent::failedMessage },
    };
    for (const auto& [name, message] : errors)
    {
        clickCentre (*browser.getNewFolderButton());
        EXPECT_EQ (dialog.getNameEditor().getText(), "");
        dialog.getNameEditor().setText (name, true);
        // Here the dialog's own timer enables the button, whereas the first case above called
        // updateOkButton directly.
        pump (250); // OK becomes usable within one timer period
        clickCentre (dialog.getOkButton());
        EXPECT_TRUE (dialog.getAlert().isShownModal()) << name;
        EXPECT_EQ (dialog.getAlert().getMessage(), message) << name;
        if (name == "Taken")
            shot ("new-folder-error");
        clickCentre (dialog.getAlert().getOkButton());
        EXPECT_TRUE (dialog.isShownModal()) << "the error returns the modal state to the dialog";
        clickCentre (dialog.getCancelButton());
        EXPECT_TRUE (browser.isShownModal());
    }
    EXPECT_FALSE (root.getChildFile (".secret").exists());

    clickCentre (*browser.getNewFolderButton());
    dialog.getNameEditor().setText ("a/b", true);
    pump (250);
    clickCentre (dialog.getOkButton());
    EXPECT_TRUE (root.getChildFile ("ab").isDirectory()) << "characters no file name holds are removed";
    clickCentre (*browser.getNewFolderButton());
    // The slash is removed and nothing is left. OK was enabled because the box held a character,
    // so the empty name is caught on the press, without creating anything or raising the alert.
    dialog.getNameEditor().setText ("/", true);
    pump (250);
    clickCentre (dialog.getOkButton());
    EXPECT_TRUE (dialog.isVisible()) << "a name that becomes empty keeps the dialog open";
    EXPECT_FALSE (dialog.getAlert().isVisible());
    clickCentre (dialog.getCancelButton());
    clickCentre (*browser.getCancelButton());
    EXPECT_EQ (modalCount(), 0);
}

TEST (Dialogs, EditorOverwriteQuestionSavesOrReportsTheFailure)
{
    Processor processor;
    const auto root = freshPresetFolder (processor);
    Panel panel;
    PresetMenu menu ("presetMenu_", processor.getPresetStore());
    menu.setRootFolder (root);
    menu.setWildcard ("*" + ext);
    Overwrite question ("overwritePresetComponent_", menu);
    panel.addChildComponent (question);
    question.setBounds (158, 51, 486, 200);
    TestWindow window (panel);

    writePreset (processor, root.getChildFile ("Keep" + ext));
    processor.setParameter (gainIndex(), 0.7f);
    // The target decides which file OK writes, while the message is just text; the two are set
    // separately and must be kept in step by the caller.
    question.setTargetFile (root.getChildFile ("Keep" + ext));
    question.setMessage ("Are you sure you want to overwrite \"Keep" + ext + "\"?");
    question.show (oro::AlertButtons::okAndCancel, oro::DialogIcon::warning);
    savePng (panel, "dialogs-overwrite");
    clickCentre (question.getOkButton());
    EXPECT_FALSE (question.isVisible());
    EXPECT_EQ (Probe::currentPresetPath (processor), "Keep" + ext);
    EXPECT_EQ (menu.getText(), "Keep");

    // A target outside the folder (say from a stored path) is never written.
    const auto outside = outsideFolder().getChildFile ("target" + ext);
    // The outside folder may hold this file from an earlier run, which would make the check below
    // fail for no reason.
    outside.deleteFile();
    question.setTargetFile (outside);
    question.show (oro::AlertButtons::okAndCancel, oro::DialogIcon::warning);
    clickCentre (question.getOkButton());
    EXPECT_FALSE (outside.exists());
    EXPECT_TRUE (question.getFailureAlert().isShownModal());
    EXPECT_EQ (question.getFailureAlert().getIconKind(), oro::DialogIcon::failure);
    clickCentre (question.getFailureAlert().getOkButton());
    // After the failure alert is closed the question is still open, so it has to be cancelled
    // before the modal count can return to 0.
    clickCentre (question.getCancelButton());
    EXPECT_EQ (Probe::currentPresetPath (processor), "Keep" + ext);
    EXPECT_EQ (modalCount(), 0);
}

TEST (Dialogs, AboutScreenShowsTheVersionAndClosesOnAClick)
{
    Panel panel;
    TolvarSplashScreen about ("aboutContainer_", oro::plugin::Model::pictures().ofModel ("about"));
    panel.addChildComponent (about);
    about.setTopLeftPosition (186, 31);
    TestWindow window (panel);
    // The test sets a position but no size: 430 by 240 comes from the component itself.
    EXPECT_EQ (about.getBounds(), juce::Rectangle<int> (186, 31, 430, 240));

    EXPECT_EQ (TolvarSplashScreen::versionText ("2.3.4"), "2.3.4 (64bit)");
    about.setVersionText (TolvarSplashScreen::versionText ("2.3.4"));
    about.show();
    about.show();
    EXPECT_EQ (modalCount(), 1);
    EXPECT_EQ (about.getVersionText(), "2.3.4 (64bit)");
    savePng (panel, "dialogs-about");
    // A click anywhere in the window closes it, and does nothing else.
    clickCentre (panel.under);
    EXPECT_EQ (panel.underClicks, 0);
    EXPECT_FALSE (about.isVisible());
    EXPECT_EQ (modalCount(), 0);
    about.show();
    // Relative to the about screen and inside its 430 by 240 area, so this covers a click on the
    // screen itself after the one beside it.
    click (about, { 400, 200 });
    EXPECT_FALSE (about.isVisible());
    EXPECT_EQ (modalCount(), 0);
}

TEST_F (MenuFixture, PopupOpensOnAClickAndIsSafeAfterTheLabelIsGone)
{
    Panel panel;
    // A menu of its own, held by pointer, because the test has to delete it while its popup is
    // open; the fixture's menu lives until the test ends.
    auto label = std::make_unique<PresetMenu> ("presetMenu_", processor.getPresetStore());
    label->setRootFolder (root);
    label->setWildcard ("*" + ext);
    panel.addAndMakeVisible (*label);
    label->setBounds (228, 6, 255, 18);
    TestWindow window (panel);

    clickCentre (*label, 100);
    EXPECT_TRUE (label->isMenuShown());
    juce::PopupMenu::dismissAllActiveMenus();
    // The popup reports its result through the message loop, so the loop must run before the menu
    // can know that it was closed.
    pump (100);
    EXPECT_FALSE (label->isMenuShown());
    EXPECT_EQ (label->getCurrentItemId(), 0) << "dismissed: nothing chosen";

    clickCentre (*label, 100);
    ASSERT_TRUE (label->isMenuShown());
    // The label goes first and the popup is dismissed afterwards, so the popup's callback runs
    // during the pump below with no label to return to.
    label.reset();
    juce::PopupMenu::dismissAllActiveMenus();
    pump (100);
    SUCCEED() << "the callback after the label was deleted did nothing";
}

} // namespace

int main (int argc, char** argv)
{
    return oro::test::runAllTests (argc, argv);
}
