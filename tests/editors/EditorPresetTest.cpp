// The editor's preset bar in a window: stepping, picking, saving and the
// modified mark.

#include "EditorFixture.h"

namespace
{
using namespace oro;
using namespace oro::test;
using namespace oro::test::editor;

TEST_F (EditorFixture, PresetsStepLoadShowTheirNameAndMarkChanges)
{
    const auto root = processor.getPresetStore().folder();
    const int gain = knobTable[0].parameter;
    processor.setParameter (gain, 0.2f);
    ASSERT_TRUE (processor.getPresetStore().save (root.getChildFile ("A" + ext)));
    processor.setParameter (gain, 0.8f);
    ASSERT_TRUE (processor.getPresetStore().save (root.getChildFile ("B" + ext)));
    root.getChildFile ("0 Broken" + ext).replaceWithText ("not a preset");
    Probe::setCurrentPresetPath (processor, "A" + ext);
    processor.setParameter (gain, 0.2f);
    open();
    auto& menu = editor->getPresetMenu();
    EXPECT_EQ (menu.getText(), "A");

    clickCentre (button ("presetIncButton_"));
    EXPECT_EQ (Probe::currentPresetPath (processor), "B" + ext);
    EXPECT_FLOAT_EQ (processor.getParameter (gain), 0.8f);
    pump (timerPeriod * 4);
    EXPECT_EQ (menu.getText(), "B");
    shot ("preset-loaded");

    auto& k = knob (knobTable[0].name);
    dragBy (k, k.getLocalBounds().getCentre(), 30);
    pump (timerPeriod * 2);
    EXPECT_EQ (menu.getText(), "B*");
    shot ("preset-modified");

    // After the last comes the first, a file that is no preset: the old
    // name stays the program's.
    clickCentre (button ("presetIncButton_"));
    EXPECT_EQ (Probe::currentPresetPath (processor), "B" + ext);
    EXPECT_FLOAT_EQ (processor.getParameter (gain), (float) k.getValue());
    pump (timerPeriod * 4);
    EXPECT_TRUE (menu.getText().startsWith ("B")) << menu.getText();
    // The next step goes on from the file it reached.
    clickCentre (button ("presetIncButton_"));
    EXPECT_EQ (Probe::currentPresetPath (processor), "A" + ext);

    // A preset written by a newer version loads and says so.
    auto newer = root.getChildFile ("A" + ext).loadFileAsString().replace ("presetVersion=\"2.0\"", "presetVersion=\"2.1\"");
    root.getChildFile ("New" + ext).replaceWithText (newer);
    processor.getChangeFlags().raise (oro::ChangeFlags::Change::preset); // the next refresh lists the new file
    pump (timerPeriod * 2);
    clickCentre (button ("presetIncButton_"));
    EXPECT_EQ (Probe::currentPresetPath (processor), "B" + ext);
    clickCentre (button ("presetIncButton_"));
    EXPECT_EQ (Probe::currentPresetPath (processor), "New" + ext);
    auto& alert = editor->getAlert();
    EXPECT_TRUE (alert.isShownModal());
    EXPECT_EQ (alert.getMessage(), "\"New" + ext + "\"\nwas made using a newer version of " + product
                                       + ".\nTo use this preset correctly, please install the newest version from: https://tolvar.example/download");
    clickCentre (alert.getOkButton());
    EXPECT_EQ (modalCount(), 0);
}

// A, a file that does not load, C: stepping reaches C in two presses and
// A again from the broken file backwards, and a failed step stores nothing.
TEST_F (EditorFixture, SteppingGoesOnPastAFileThatDoesNotLoad)
{
    const auto root = processor.getPresetStore().folder();
    const int gain = knobTable[0].parameter;
    savePresetWithGain ("A", 0.2f);
    savePresetWithGain ("C", 0.7f);
    root.getChildFile ("B Broken" + ext).replaceWithText ("<tolvarPatch><Properties deviceProductID=\"other\"/></tolvarPatch>");
    processor.setParameter (gain, 0.2f);
    Probe::setCurrentPresetPath (processor, "A" + ext);
    open();
    auto& menu = editor->getPresetMenu();

    const struct
    {
        const char* button;
        const char* current; // the program's preset after the press
        const char* shown;   // the menu once the refresh has run
    } presses[] = {
        { "presetIncButton_", "A", "A" }, // reaches the broken file
        { "presetIncButton_", "C", "C" },
        { "presetDecButton_", "C", "C" }, // the broken file again
        { "presetDecButton_", "A", "A" },
        { "presetIncButton_", "A", "A" },
        { "presetDecButton_", "A", "A" }, // back from the broken file
    };
    for (const auto& press : presses)
    {
        clickCentre (button (press.button));
        pump (timerPeriod * 4);
        EXPECT_EQ (Probe::currentPresetPath (processor), press.current + ext) << press.button;
        EXPECT_EQ (menu.getText(), press.shown) << press.button;
        EXPECT_FLOAT_EQ (processor.getParameter (gain), juce::String (press.current) == "A" ? 0.2f : 0.7f);
    }
    shot ("stepped-past-broken");
}

// Picking from the popup loads into the selected slot; a pick that does not
// load leaves the current preset.
TEST_F (EditorFixture, PickingAPresetLoadsItIntoTheSelectedSlot)
{
    const auto root = processor.getPresetStore().folder();
    const int gain = knobTable[0].parameter;
    savePresetWithGain ("Loud", 0.9f);
    root.getChildFile ("Other" + ext).replaceWithText ("<tolvarPatch><Properties deviceProductID=\"com.tolvar.other\"/></tolvarPatch>");
    processor.setParameter (gain, 0.5f);
    Probe::switchToSlot (processor, 1);
    processor.setParameter (gain, 0.3f);
    open();
    auto& menu = editor->getPresetMenu();
    menu.rebuildMenu(); // Loud 1, Other 2
    const auto shown = menu.getItems();

    menu.menuItemChosen (1, shown);
    pump (timerPeriod * 4);
    EXPECT_EQ (Probe::currentPresetPath (processor), "Loud" + ext);
    EXPECT_FLOAT_EQ (processor.getParameter (gain), 0.9f);
    EXPECT_EQ (menu.getText(), "Loud");
    Probe::switchToSlot (processor, 0);
    EXPECT_FLOAT_EQ (processor.getParameter (gain), 0.5f) << "slot A untouched";
    Probe::switchToSlot (processor, 1);
    pump (timerPeriod * 4);

    menu.menuItemChosen (2, shown);
    pump (timerPeriod * 4);
    EXPECT_EQ (Probe::currentPresetPath (processor), "Loud" + ext);
    EXPECT_FLOAT_EQ (processor.getParameter (gain), 0.9f);
    EXPECT_EQ (menu.getText(), "Loud");
}

// On a fresh system the preset folder does not exist yet: the first "Save
// Preset As..." makes it, opens in it, and Return in the name box saves
// before the availability timer has run.
TEST_F (EditorFixture, FirstSaveAsOpensInThePresetFolderAndReturnSaves)
{
    const auto root = processor.getPresetStore().folder();
    juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Tolvar").deleteRecursively();
    open();
    editor->optionChosen (oro::editor::OptionItem::savePresetAs);
    auto& browser = editor->getSaveBrowser();
    ASSERT_TRUE (browser.isShownModal());
    EXPECT_EQ (browser.getBrowser()->getRoot(), root);
    pump (300);
    EXPECT_TRUE (browser.getNewFolderButton()->isEnabled());
    shot ("first-save-as");

    browser.getFileNameBox()->setText ("First", true);
    browser.getFileNameBox()->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pump (50); // the text box tells its listeners asynchronously
    EXPECT_TRUE (root.getChildFile ("First" + ext).existsAsFile());
    EXPECT_FALSE (browser.isVisible());
    EXPECT_EQ (Probe::currentPresetPath (processor), "First" + ext);
}

// A double-click on a file performs SAVE (here: the overwrite question);
// Return and Escape answer the new-folder dialog.
TEST_F (EditorFixture, DoubleClickAndKeysActInTheSaveBrowser)
{
    const auto root = processor.getPresetStore().folder();
    ASSERT_TRUE (processor.getPresetStore().save (root.getChildFile ("Existing" + ext)));
    open();
    editor->optionChosen (oro::editor::OptionItem::savePresetAs);
    auto& browser = editor->getSaveBrowser();
    pump (300);

    // What a click on the file puts into the name box, then the double-click.
    browser.getFileNameBox()->setText ("Existing" + ext, false);
    browser.fileDoubleClicked (root.getChildFile ("Existing" + ext));
    auto& question = browser.getOverwriteDialog();
    ASSERT_TRUE (question.isShownModal());
    shot ("double-click-overwrite");
    clickCentre (question.getOkButton());
    EXPECT_FALSE (browser.isVisible());
    EXPECT_EQ (Probe::currentPresetPath (processor), "Existing" + ext);

    editor->optionChosen (oro::editor::OptionItem::savePresetAs);
    pump (300);
    auto& dialog = *browser.getNewFolderDialog();
    for (const auto& [key, made] : { std::pair { juce::KeyPress::returnKey, true }, std::pair { juce::KeyPress::escapeKey, false } })
    {
        const juce::String name = made ? "Made" : "Not made";
        browser.newFolderButtonPressed();
        ASSERT_TRUE (dialog.isShownModal());
        auto* field = dynamic_cast<juce::TextEditor*> (dialog.findChildWithID ("textEditor_"));
        if (field == nullptr)
            for (auto* child : dialog.getChildren())
                if (auto* e = dynamic_cast<juce::TextEditor*> (child))
                    field = e;
        ASSERT_NE (field, nullptr);
        field->setText (name, true);
        field->keyPressed (juce::KeyPress (key));
        pump (50);
        EXPECT_FALSE (dialog.isVisible()) << name;
        EXPECT_EQ (root.getChildFile (name).isDirectory(), made) << name;
    }
    browser.hide();
}

// Names the save dialog accepts load back, step and quick-save.
TEST_F (EditorFixture, AcceptedNamesLoadBackStepAndQuickSave)
{
    const auto root = processor.getPresetStore().folder();
    const int gain = knobTable[0].parameter;
    const juce::String names[] = { "Plain", "With spaces  inside", "Sub/Deeper/Name", "Sub\\Back", juce::CharPointer_UTF8 ("\xc3\x9c" "nic\xc3\xb8" "de \xe2\x99\xab"),
                                   juce::String::repeatedString ("n", 250) };
    open();
    auto& browser = editor->getSaveBrowser();
    float value = 0.1f;
    for (const auto& name : names)
    {
        SCOPED_TRACE (name.toStdString());
        processor.setParameter (gain, value);
        editor->optionChosen (oro::editor::OptionItem::savePresetAs);
        browser.getFileNameBox()->setText (name, true);
        browser.okButtonPressed();
        ASSERT_FALSE (browser.isVisible()) << browser.getFailureAlert().getMessage();
        const auto stored = name.replaceCharacter ('/', '\\') + ext;
        EXPECT_EQ (Probe::currentPresetPath (processor), stored);

        // Quick save over it with another value, then load it back.
        processor.setParameter (gain, value + 0.05f);
        editor->optionChosen (oro::editor::OptionItem::savePreset);
        ASSERT_TRUE (editor->getOverwriteQuestion().isShownModal());
        clickCentre (editor->getOverwriteQuestion().getOkButton());
        processor.setParameter (gain, 0.0f);
        EXPECT_EQ (processor.getPresetStore().load (Probe::getPresetLibrary (processor).resolve (stored)->getFullPathName()), oro::PresetStatus::presetLoaded);
        EXPECT_FLOAT_EQ (processor.getParameter (gain), value + 0.05f);
        value += 0.1f;
    }

    // Every one is an item the buttons step through, and each loads.
    pump (timerPeriod * 4);
    auto& menu = editor->getPresetMenu();
    menu.rebuildMenu();
    EXPECT_EQ (menu.getNextItemId(), (int) std::size (names) + 1);
    for (int i = 0; i < (int) std::size (names); ++i)
    {
        const auto before = Probe::currentPresetPath (processor);
        clickCentre (button ("presetIncButton_"));
        EXPECT_NE (Probe::currentPresetPath (processor), before) << "each step loads another preset";
    }
}

#ifdef ORO_FACTORY_PRESETS_DIR
// With the factory "Init" preset installed, a fresh instance shows its name
// without the modified mark; a name without a file keeps the mark.
TEST_F (EditorFixture, AFreshInstanceShowsInitUnmarked)
{
    const auto factoryInit = juce::File (ORO_FACTORY_PRESETS_DIR).getChildFile (product).getChildFile ("Init" + ext);
    ASSERT_TRUE (factoryInit.existsAsFile()) << factoryInit.getFullPathName();
    ASSERT_TRUE (factoryInit.copyFileTo (processor.getPresetStore().folder().getChildFile ("Init" + ext)));
    open();
    EXPECT_EQ (editor->getPresetMenu().getText(), "Init");
    shot ("fresh-init");
    close();

    processor.getPresetStore().folder().getChildFile ("Init" + ext).deleteFile();
    open();
    EXPECT_EQ (editor->getPresetMenu().getText(), "Init*");
}
#endif

} // namespace
