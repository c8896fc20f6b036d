// The editor of one model in a window on the private Xvfb display, driven by
// mouse events through its window's peer. The documents folder is a
// temporary HOME (see main).

#include "../common/TestMain.h"
#include "../common/UiTest.h"
#include "EditorUnderTest.h"

#include <editors/EditorCommands.h>

#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace
{
using namespace oro;
using namespace oro::test;

const juce::String ext = Processor::presetExtension();
const juce::String product = Processor::productName();

struct Control
{
    const char* name;
    int parameter;
};

// Which control drives which parameter, as the faceplate is wired.
#if ORO_TEST_MODEL == 7
const std::vector<Control> toggleTable = { { "bypassButton_", 0 }, { "phaseButton_", 10 }, { "midBroadButton_", 5 } };
const std::vector<Control> knobTable = { { "lowKnob_", 8 }, { "midLowGainKnob_", 6 }, { "highGainKnob_", 3 }, { "outputKnob_", 11 },
                                         { "lowCut_", 9 },  { "low_", 7 },            { "mid_", 4 },           { "high_", 2 },
                                         { "highCut_", 1 } };
const int timerPeriod = 200;
#else
const std::vector<Control> toggleTable = { { "bypassButton_", 0 },      { "phaseButton_", 15 },       { "lowPeakButton_", 12 },
                                           { "midLowBroadButton_", 9 }, { "midHighBroadButton_", 6 }, { "highPeakButton_", 3 } };
const std::vector<Control> knobTable = { { "lowKnob_", 13 }, { "midLowGainKnob_", 10 }, { "midHighGainKnob_", 7 }, { "highGainKnob_", 4 },
                                         { "outputKnob_", 16 }, { "lowCut_", 14 },      { "low_", 11 },             { "midLow_", 8 },
                                         { "midHigh_", 5 },  { "high_", 2 },            { "highCut_", 1 } };
const int timerPeriod = 50;
#endif

// What the host sees: values and gestures, in order.
struct HostLog : juce::AudioProcessorListener
{
    struct Event
    {
        char kind; // 'b' begin, 'v' value, 'e' end
        int index;
        float value;
    };
    std::vector<Event> events;
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { events.push_back ({ 'v', index, value }); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { events.push_back ({ 'b', index, 0.0f }); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { events.push_back ({ 'e', index, 0.0f }); }

    bool sawGestureAround (int index, float value) const
    {
        bool begun = false, valued = false;
        for (const auto& e : events)
        {
            if (e.index != index)
                continue;
            if (e.kind == 'b')
                begun = true;
            if (e.kind == 'v' && begun && e.value == value)
                valued = true;
            if (e.kind == 'e' && valued)
                return true;
        }
        return false;
    }
};

int modalCount()
{
    return juce::ModalComponentManager::getInstance()->getNumModalComponents();
}

juce::File freshPresetFolder (Processor& p)
{
    auto folder = p.getPresetStore().folder();
    folder.deleteRecursively();
    folder.createDirectory();
    return folder;
}

void saveArtefact (const juce::Image& image, const juce::String& name)
{
    const auto file = artefactFolder().getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}

struct EditorFixture : ::testing::Test
{
    Processor processor;
    HostLog host;
    std::unique_ptr<Editor> editor;
    std::unique_ptr<TestWindow> window;

    EditorFixture()
    {
        freshPresetFolder (processor);
        processor.addListener (&host);
    }
    ~EditorFixture() override
    {
        close();
        processor.removeListener (&host);
    }

    void open()
    {
        editor = std::make_unique<Editor> (processor);
        window = std::make_unique<TestWindow> (*editor);
        pump (timerPeriod * 4); // the first ticks show everything
    }
    void close()
    {
        window.reset();
        editor.reset();
    }

    template <class T = juce::Component>
    T& control (const char* name)
    {
        auto* c = dynamic_cast<T*> (editor->findControl (name));
        EXPECT_NE (c, nullptr) << name;
        return *c;
    }
    juce::Slider& knob (const char* name) { return control<juce::Slider> (name); }
    juce::Button& button (const char* name) { return control<juce::Button> (name); }

    // A preset file in the preset folder with the first gain knob at value.
    void savePresetWithGain (const juce::String& name, float value)
    {
        processor.setParameter (knobTable[0].parameter, value);
        ASSERT_TRUE (processor.getPresetStore().save (processor.getPresetStore().folder().getChildFile (name + ext))) << name;
    }

    void tick() { editor->timerCallback(); }
    void shot (const juce::String& name) { savePng (*editor, juce::String ("ql") + juce::String (ORO_TEST_MODEL) + "-editor-" + name); }
};

//==============================================================================
TEST_F (EditorFixture, ChildrenAreCreatedInOrderAtTheirPlaces)
{
    open();
    EXPECT_EQ (editor->getWidth(), 800);
    EXPECT_EQ (editor->getHeight(), 300);
    std::vector<juce::String> names;
    for (auto* child : editor->getChildren())
        names.push_back (child->getComponentID());
    std::vector<juce::String> expected = { "fileButton_", "presetDecButton_", "presetIncButton_", "presetMenu_", "abButton_", "abCopyButton_",
                                           "bypassButton_", "phaseButton_" };
    for (size_t i = 0; i < 4 + (ORO_TEST_MODEL == 3 ? 1u : 0u); ++i)
        expected.push_back (knobTable[i].name);
    for (size_t i = 4 + (ORO_TEST_MODEL == 3 ? 1u : 0u); i < knobTable.size(); ++i)
        expected.push_back (knobTable[i].name);
    for (size_t i = 2; i < toggleTable.size(); ++i)
        expected.push_back (toggleTable[i].name);
    for (const char* last : { "aboutShowButton_", "aboutContainer_", "savePresetBrowser_", "overwritePresetComponent_", "alert_" })
        expected.push_back (last);
    EXPECT_EQ (names, expected);

    EXPECT_EQ (control ("presetMenu_").getBounds(), juce::Rectangle<int> (228, 6, 255, 18));
    EXPECT_EQ (control ("abCopyButton_").getBounds(), juce::Rectangle<int> (670, 0, 66, 32));
    EXPECT_EQ (control ("aboutContainer_").getBounds(), juce::Rectangle<int> (186, 31, 430, 240));
    EXPECT_EQ (control ("alert_").getBounds(), juce::Rectangle<int> (158, 51, 486, 200));
#if ORO_TEST_MODEL == 7
    EXPECT_EQ (control ("mid_").getBounds(), juce::Rectangle<int> (337, 57, 125, 126));
    EXPECT_EQ (knob ("mid_").getInterval(), (double) (1.0f / 6.0f));
    EXPECT_EQ (knob ("high_").getInterval(), (double) (1.0f / 3.0f));
    EXPECT_EQ (knob ("highCut_").getInterval(), (double) 0.2f);
    EXPECT_EQ (knob ("lowCut_").getInterval(), 0.25);
#else
    EXPECT_EQ (control ("midLow_").getBounds(), juce::Rectangle<int> (291, 59, 125, 119));
    EXPECT_EQ (knob ("high_").getInterval(), (double) 0.2f);
    EXPECT_EQ (knob ("highCut_").getInterval(), 0.2);
    EXPECT_EQ (knob ("midLow_").getInterval(), 0.1);
#endif
    for (auto* child : editor->getChildren())
        EXPECT_FALSE (child->getWantsKeyboardFocus()) << child->getComponentID();
    shot ("defaults");
}

TEST (EditorLayout, EveryParameterOfTheModelHasExactlyOneControlNamedInTheLayout)
{
    const auto& layout = ORO_TEST_MODEL == 7 ? oro::layout::ql7Layout() : oro::layout::ql3Layout();
    std::vector<int> controlsOf ((std::size_t) Processor::numParameters, 0);
    for (const char* name : oro::layout::boundParameters (layout))
    {
        const int index = Processor::model().parameterNamed (name);
        ASSERT_GE (index, 0) << name << " is not a parameter of " << product;
        ++controlsOf[(std::size_t) index];
    }
    for (int i = 0; i < Processor::numParameters; ++i)
        EXPECT_EQ (controlsOf[(std::size_t) i], 1) << Processor::model().parameter (i).name;

    // A misspelt name is not found.
    EXPECT_EQ (Processor::model().parameterNamed ("lowcutFreq"), -1);
}

TEST_F (EditorFixture, ControlsWriteTheirParametersInsideHostGestures)
{
    open();
    for (const auto& t : toggleTable)
    {
        const float before = processor.getParameter (t.parameter);
        host.events.clear();
        clickCentre (button (t.name));
        const float expected = before != 0.0f ? 0.0f : 1.0f;
        EXPECT_EQ (processor.getParameter (t.parameter), expected) << t.name;
        EXPECT_TRUE (host.sawGestureAround (t.parameter, expected)) << t.name;
    }
    for (const auto& k : knobTable)
    {
        auto& slider = knob (k.name);
        const auto before = processor.getParameter (k.parameter);
        host.events.clear();
        auto* selector = dynamic_cast<TolvarOroKnob*> (&slider);
        const auto grip = selector != nullptr ? selector->getKnobArea().getCentre() : slider.getLocalBounds().getCentre();
        dragBy (slider, grip, before >= 0.5f ? 60 : -60);
        const auto after = processor.getParameter (k.parameter);
        EXPECT_NE (after, before) << k.name;
        EXPECT_EQ (after, (float) slider.getValue()) << k.name;
        EXPECT_TRUE (host.sawGestureAround (k.parameter, after)) << k.name;
    }
    pump (timerPeriod * 2);
    shot ("every-band-engaged");
}

TEST_F (EditorFixture, HostValuesReachTheControlsWithinOneTimerPeriod)
{
    open();
    for (const auto& t : toggleTable)
        processor.getParameters()[t.parameter]->setValueNotifyingHost (processor.getParameter (t.parameter) != 0.0f ? 0.0f : 1.0f);
    for (const auto& k : knobTable)
        processor.getParameters()[k.parameter]->setValueNotifyingHost (0.6f);
    pump (timerPeriod + timerPeriod / 2);
    for (const auto& t : toggleTable)
        EXPECT_EQ (button (t.name).getToggleState(), processor.getParameter (t.parameter) != 0.0f) << t.name;
    for (const auto& k : knobTable)
    {
        // Selectors show the step nearest to the value.
        const auto interval = knob (k.name).getInterval();
        const auto shown = interval > 0.0 ? std::round (0.6 / interval) * interval : 0.6;
        EXPECT_NEAR (knob (k.name).getValue(), shown, 1.0e-6) << k.name;
    }

    // The flag is taken before the values are read: a value stored after a
    // tick raised it again and is shown by the next tick.
    processor.setParameter (knobTable[0].parameter, 0.25f);
    EXPECT_TRUE (processor.getChangeFlags().isRaised (oro::ChangeFlags::Change::values));
    tick();
    EXPECT_FALSE (processor.getChangeFlags().isRaised (oro::ChangeFlags::Change::values));
    EXPECT_EQ (knob (knobTable[0].name).getValue(), 0.25);
    processor.setParameter (knobTable[0].parameter, 0.75f);
    tick();
    EXPECT_EQ (knob (knobTable[0].name).getValue(), 0.75);
}

TEST_F (EditorFixture, SelectorHotspotsSelectTheirStepsAndDoubleClicksReturnToTheirDefault)
{
    open();
    const auto& layout = ORO_TEST_MODEL == 7 ? layout::ql7Layout() : layout::ql3Layout();
    for (const auto& s : layout.selectors)
    {
        const int parameter = Processor::model().parameterNamed (s.parameter);
        auto& selector = control<TolvarOroKnob> (s.member);
        const int steps = (int) s.hotspots.size() - 1;
        for (int i = 0; i <= steps; ++i)
        {
            const auto area = s.hotspots[(size_t) i];
            // Both corners, the far edges included, as far as they lie on the control.
            const auto far = area.getBottomRight();
            const juce::Point<int> farCorner { juce::jmin (far.x, selector.getWidth() - 1), juce::jmin (far.y, selector.getHeight() - 1) };
            for (const auto corner : { area.getPosition(), farCorner })
            {
                // Start elsewhere so that every press changes the value.
                processor.setParameter (parameter, i == 0 ? 1.0f : 0.0f);
                tick();
                host.events.clear();
                click (selector, corner);
                pump (30); // the selector's own delayed notification
                EXPECT_NEAR (processor.getParameter (parameter), (double) i / steps, 1.0e-6) << s.member << " step " << i;
                EXPECT_NEAR (selector.getValue(), (double) i / steps, 1.0e-6);
                const auto gestures = std::count_if (host.events.begin(), host.events.end(), [&] (const HostLog::Event& e) {
                    return e.kind == 'b' && e.index == parameter;
                });
                std::string seen;
                for (const auto& e : host.events)
                    if (e.index == parameter)
                        seen += e.kind;
                EXPECT_EQ (gestures, 1) << s.member << " step " << i << ": one press, one gesture (" << seen << ")";
            }
        }
        doubleClick (selector, s.knobArea.getCentre());
        EXPECT_EQ (processor.getParameter (parameter), (float) s.doubleClickValue) << s.member;
    }
    for (const char* gain : { "lowKnob_", "outputKnob_" })
    {
        auto& k = knob (gain);
        dragBy (k, k.getLocalBounds().getCentre(), -40);
        doubleClick (k, k.getLocalBounds().getCentre());
        EXPECT_EQ (k.getValue(), 0.5) << gain;
    }

    // Printed labels from the faceplate's own text, and a double click on a
    // label outside the knob area, which selects and does not reset.
#if ORO_TEST_MODEL == 7
    auto& lowCut = control<TolvarOroKnob> ("lowCut_");
    click (lowCut, { 36, 71 });
    EXPECT_EQ (knob ("lowCut_").getValue(), 0.0);
    click (lowCut, { 109, 37 });
    EXPECT_EQ (knob ("lowCut_").getValue(), 1.0);
    doubleClick (lowCut, { 135, 40 });
    EXPECT_EQ (knob ("lowCut_").getValue(), 1.0);
#else
    auto& midLow = control<TolvarOroKnob> ("midLow_");
    click (midLow, { 49, 0 });
    EXPECT_NEAR (knob ("midLow_").getValue(), 0.5, 1.0e-9);
    auto& highCut = control<TolvarOroKnob> ("highCut_");
    doubleClick (highCut, { 5, 42 });
    EXPECT_NEAR (knob ("highCut_").getValue(), 0.2, 1.0e-9);
#endif
}

TEST_F (EditorFixture, ABShowsTheSelectedSlotCopiesAndSwitchesExactly)
{
    const int gain = knobTable[0].parameter;
    const int stepped = knobTable.back().parameter;
    processor.setParameter (gain, 0.1f);
    processor.setParameter (stepped, 0.37f); // between two steps
    processor.switchToSlot (1);
    processor.setParameter (gain, 0.9f);

    editor = std::make_unique<Editor> (processor);
    window = std::make_unique<TestWindow> (*editor);
    EXPECT_TRUE (button ("abButton_").getToggleState()) << "slot B shows before the first tick";
    pump (timerPeriod * 4);
    shot ("slot-b");

    host.events.clear();
    clickCentre (button ("abCopyButton_"));
    EXPECT_TRUE (host.events.empty()) << "a copy tells the host nothing";
    EXPECT_EQ (processor.getSelectedSlot(), 1);
    EXPECT_FLOAT_EQ (processor.getParameter (gain), 0.9f) << "B keeps its values";

    clickCentre (button ("abButton_"));
    EXPECT_EQ (processor.getSelectedSlot(), 0);
    EXPECT_FLOAT_EQ (processor.getParameter (gain), 0.9f) << "A was overwritten by B";
    std::vector<int> order;
    for (const auto& e : host.events)
        if (e.kind == 'v')
            order.push_back (e.index);
    std::vector<int> expected (Processor::numParameters);
    std::iota (expected.begin(), expected.end(), 0);
    EXPECT_EQ (order, expected) << "every value is re-sent in index order";

    // Values between steps come back exactly.
    processor.setParameter (stepped, 0.37f);
    clickCentre (button ("abButton_"));
    clickCentre (button ("abButton_"));
    EXPECT_EQ (processor.getParameter (stepped), 0.37f);
}

TEST_F (EditorFixture, PresetsStepLoadShowTheirNameAndMarkChanges)
{
    const auto root = processor.getPresetStore().folder();
    const int gain = knobTable[0].parameter;
    processor.setParameter (gain, 0.2f);
    ASSERT_TRUE (processor.getPresetStore().save (root.getChildFile ("A" + ext)));
    processor.setParameter (gain, 0.8f);
    ASSERT_TRUE (processor.getPresetStore().save (root.getChildFile ("B" + ext)));
    root.getChildFile ("0 Broken" + ext).replaceWithText ("not a preset");
    processor.setCurrentPresetPath ("A" + ext);
    processor.setParameter (gain, 0.2f);
    open();
    auto& menu = editor->getPresetMenu();
    EXPECT_EQ (menu.getText(), "A");

    clickCentre (button ("presetIncButton_"));
    EXPECT_EQ (processor.getCurrentPresetPath(), "B" + ext);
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
    EXPECT_EQ (processor.getCurrentPresetPath(), "B" + ext);
    EXPECT_FLOAT_EQ (processor.getParameter (gain), (float) k.getValue());
    pump (timerPeriod * 4);
    EXPECT_TRUE (menu.getText().startsWith ("B")) << menu.getText();
    // The next step goes on from the file it reached.
    clickCentre (button ("presetIncButton_"));
    EXPECT_EQ (processor.getCurrentPresetPath(), "A" + ext);

    // A preset written by a newer version loads and says so.
    auto newer = root.getChildFile ("A" + ext).loadFileAsString().replace ("presetVersion=\"2.0\"", "presetVersion=\"2.1\"");
    root.getChildFile ("New" + ext).replaceWithText (newer);
    processor.getChangeFlags().raise (oro::ChangeFlags::Change::preset); // the next refresh lists the new file
    pump (timerPeriod * 2);
    clickCentre (button ("presetIncButton_"));
    EXPECT_EQ (processor.getCurrentPresetPath(), "B" + ext);
    clickCentre (button ("presetIncButton_"));
    EXPECT_EQ (processor.getCurrentPresetPath(), "New" + ext);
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
    processor.setCurrentPresetPath ("A" + ext);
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
        EXPECT_EQ (processor.getCurrentPresetPath(), press.current + ext) << press.button;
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
    processor.switchToSlot (1);
    processor.setParameter (gain, 0.3f);
    open();
    auto& menu = editor->getPresetMenu();
    menu.rebuildMenu(); // Loud 1, Other 2
    const auto shown = menu.getItems();

    menu.menuItemChosen (1, shown);
    pump (timerPeriod * 4);
    EXPECT_EQ (processor.getCurrentPresetPath(), "Loud" + ext);
    EXPECT_FLOAT_EQ (processor.getParameter (gain), 0.9f);
    EXPECT_EQ (menu.getText(), "Loud");
    processor.switchToSlot (0);
    EXPECT_FLOAT_EQ (processor.getParameter (gain), 0.5f) << "slot A untouched";
    processor.switchToSlot (1);
    pump (timerPeriod * 4);

    menu.menuItemChosen (2, shown);
    pump (timerPeriod * 4);
    EXPECT_EQ (processor.getCurrentPresetPath(), "Loud" + ext);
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
    EXPECT_EQ (processor.getCurrentPresetPath(), "First" + ext);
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
    EXPECT_EQ (processor.getCurrentPresetPath(), "Existing" + ext);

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
        EXPECT_EQ (processor.getCurrentPresetPath(), stored);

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
        const auto before = processor.getCurrentPresetPath();
        clickCentre (button ("presetIncButton_"));
        EXPECT_NE (processor.getCurrentPresetPath(), before) << "each step loads another preset";
    }
}

// A host's program change to a program whose B slot is selected shows B and
// the copy-from-B picture; an A/B click swaps the picture.
TEST_F (EditorFixture, ProgramChangesAndABClicksShowTheSlotAndItsCopyPicture)
{
    processor.setCurrentProgram (3);
    processor.switchToSlot (1);
    processor.setCurrentProgram (0);
    open();
    auto& copy = control<Tolvar2StateKickButton> ("abCopyButton_");
    EXPECT_FALSE (button ("abButton_").getToggleState());
    EXPECT_TRUE (copy.getImage() == pictures::ofModel ("button_copy_a").base());

    processor.setCurrentProgram (3); // as the host does
    pump (timerPeriod * 2);
    EXPECT_TRUE (button ("abButton_").getToggleState());
    EXPECT_TRUE (copy.getImage() == pictures::ofModel ("button_copy_b").base());
    shot ("host-selected-slot-b");

    clickCentre (button ("abButton_"));
    EXPECT_EQ (processor.getSelectedSlot(), 0);
    EXPECT_TRUE (copy.getImage() == pictures::ofModel ("button_copy_a").base());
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

TEST_F (EditorFixture, OptionMenuSavesOpensTheManualAndNeverWritesOutside)
{
    const auto root = processor.getPresetStore().folder();
    open();
    clickCentre (button ("fileButton_"), 100);
    EXPECT_TRUE (editor->isOptionMenuShown());
    juce::PopupMenu::dismissAllActiveMenus();
    pump (100);
    EXPECT_FALSE (editor->isOptionMenuShown());

    // Save Preset without a file of its own: the save browser.
    processor.setCurrentPresetPath ("Nothing" + ext);
    editor->optionChosen (oro::editor::OptionItem::savePreset);
    EXPECT_TRUE (editor->getSaveBrowser().isShownModal());
    pump (300); // the listing is read on the browser's own thread
    editor->getSaveBrowser().getFileNameBox()->setText ("Bright", true);
    editor->getSaveBrowser().timerCallback();
    shot ("save-browser");
    editor->getSaveBrowser().newFolderButtonPressed();
    shot ("save-browser-new-folder");
    editor->getSaveBrowser().getNewFolderDialog()->hide();
    editor->getSaveBrowser().hide();

    // A stored path from a host's project that leaves the folder.
    const auto outside = root.getParentDirectory().getChildFile ("evil" + ext);
    outside.replaceWithText ("keep");
    for (const auto& hostile : { "..\\evil" + ext, outside.getFullPathName(), "/tmp/evil" + ext })
    {
        processor.setCurrentPresetPath (hostile);
        editor->optionChosen (oro::editor::OptionItem::savePreset);
        EXPECT_FALSE (editor->getOverwriteQuestion().isVisible()) << hostile;
        EXPECT_TRUE (editor->getSaveBrowser().isVisible()) << hostile;
        editor->getSaveBrowser().hide();
    }
    EXPECT_EQ (outside.loadFileAsString(), "keep");

    ASSERT_TRUE (processor.getPresetStore().save (root.getChildFile ("Mine" + ext)));
    processor.setCurrentPresetPath ("Mine" + ext);
    processor.setParameter (knobTable[0].parameter, 0.9f);
    editor->optionChosen (oro::editor::OptionItem::savePreset);
    auto& question = editor->getOverwriteQuestion();
    ASSERT_TRUE (question.isShownModal());
    EXPECT_EQ (question.getMessage(), "Are you sure you want to overwrite \"Mine" + ext + "\"?");
    shot ("overwrite-question");
    clickCentre (question.getOkButton());
    EXPECT_FALSE (question.isVisible());
    processor.setParameter (knobTable[0].parameter, 0.1f);
    EXPECT_EQ (processor.getPresetStore().load (root.getChildFile ("Mine" + ext).getFullPathName()), oro::PresetStatus::presetLoaded);
    EXPECT_FLOAT_EQ (processor.getParameter (knobTable[0].parameter), 0.9f);

    // The manual: missing, then present.
    const auto manual = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Tolvar/User Manuals/ORO-QL Manual.pdf");
    manual.deleteFile();
    editor->optionChosen (oro::editor::OptionItem::userManual);
    EXPECT_EQ (editor->getAlert().getMessage(), "User manual on: \"" + manual.getFullPathName() + "\" is not available.");
    EXPECT_EQ (editor->getAlert().getIconKind(), oro::DialogIcon::failure);
    shot ("manual-missing");
    clickCentre (editor->getAlert().getOkButton());
    manual.create();
    // A viewer that cannot be started is reported the same way.
    editor->openDocument = [] (const juce::File&) { return false; };
    editor->optionChosen (oro::editor::OptionItem::userManual);
    EXPECT_TRUE (editor->getAlert().isShownModal());
    clickCentre (editor->getAlert().getOkButton());
    juce::File opened;
    editor->openDocument = [&opened] (const juce::File& f) { opened = f; return true; };
    editor->optionChosen (oro::editor::OptionItem::userManual);
    EXPECT_EQ (opened, manual);
    EXPECT_FALSE (editor->getAlert().isVisible());
    editor->optionMenuResult (0);
    editor->optionMenuResult (99);
    EXPECT_EQ (modalCount(), 0);
}

TEST_F (EditorFixture, AboutScreenShowsTheVersionAndBlocksTheControls)
{
    open();
    clickCentre (button ("aboutShowButton_"));
    auto& about = editor->getAboutScreen();
    EXPECT_TRUE (about.isShownModal());
    EXPECT_EQ (about.getVersionText(), "1.1.5 (64bit)");
    shot ("about");
    const auto before = processor.getParameter (0);
    mouseEvent (*editor, { 770, 10 }, false);
    mouseEvent (*editor, { 770, 10 }, true);
    mouseEvent (*editor, { 770, 10 }, false);
    pump (30);
    EXPECT_EQ (processor.getParameter (0), before) << "the power switch is blocked while the about screen shows";
    EXPECT_FALSE (about.isVisible()) << "a click anywhere in the editor closes it";
    clickCentre (button ("aboutShowButton_"));
    ASSERT_TRUE (about.isShownModal());
    click (about, { 10, 200 });
    EXPECT_FALSE (about.isVisible());
    EXPECT_EQ (modalCount(), 0);
}

TEST_F (EditorFixture, ReadoutsFollowAMovedOrRestedControlAndCanBeTurnedOff)
{
    open();
    editor->showReadouts (true);
    auto& readout = editor->getReadout();
    auto& gain = knob ("lowKnob_");
    const auto grip = gain.getLocalBounds().getCentre();

    // Held and dragged: the readout shows beside the knob, inside the editor,
    // and follows the value; the band's frequency is Off by default.
    mouseEvent (gain, grip.toFloat(), false);
    mouseEvent (gain, grip.toFloat(), true);
    mouseEvent (gain, grip.translated (0, -30).toFloat(), true, 20);
    pump (timerPeriod * 2);
    ASSERT_TRUE (readout.isVisible());
    EXPECT_FALSE (readout.getBounds().intersects (gain.getBounds())) << "never over the control being moved";
    EXPECT_TRUE (editor->getLocalBounds().contains (readout.getBounds()));
    EXPECT_TRUE (readout.getText().endsWith ("the band is off")) << readout.getText();
    const auto lowFreq = Processor::model().parameterNamed ("lowFreq");
    processor.getParameters()[lowFreq]->setValueNotifyingHost (0.5f);
    mouseEvent (gain, grip.translated (0, -40).toFloat(), true, 20);
    pump (timerPeriod * 2);
    EXPECT_TRUE (readout.getText().contains (" dB at ")) << readout.getText();
    shot ("readout-drag");
    saveArtefact (editor->createComponentSnapshot (editor->getLocalBounds(), true, 2.0f),
                  juce::String ("ql") + juce::String (ORO_TEST_MODEL) + "-editor-at-200-readout-drag");
    mouseEvent (gain, grip.translated (0, -40).toFloat(), false, 20);
    pump (1000);
    EXPECT_FALSE (readout.isVisible()) << "gone shortly after the drag";

    // The pointer resting on a switch for half a second.
    auto& phase = button ("phaseButton_");
    mouseEvent (phase, phase.getLocalBounds().getCentre().toFloat(), false);
    pump (800);
    EXPECT_TRUE (readout.isVisible());
    EXPECT_EQ (readout.getText(), processor.getParameter (Processor::model().parameterNamed ("phaseOn")) != 0.0f ? "On" : "Off");

    // Turned off in the option menu, remembered for the next editor.
    editor->optionMenuResult ((int) oro::editor::OptionItem::valueReadouts);
    EXPECT_FALSE (editor->areReadoutsShown());
    EXPECT_FALSE (readout.isVisible());
    close();
    open();
    EXPECT_FALSE (editor->areReadoutsShown());
    editor->optionMenuResult ((int) oro::editor::OptionItem::valueReadouts);
    EXPECT_TRUE (editor->areReadoutsShown());
}

TEST_F (EditorFixture, AnIdleEditorPaintsNothingAndReturnTogglesNothing)
{
    open();
    pump (timerPeriod * 4);
    const int before = editor->getPaintCount();
    pump (1500);
    EXPECT_EQ (editor->getPaintCount(), before);

    const auto power = processor.getParameter (0);
    auto* peer = editor->getPeer();
    ASSERT_NE (peer, nullptr);
    for (int i = 0; i < 3; ++i)
    {
        peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
        peer->handleKeyPress (juce::KeyPress (juce::KeyPress::spaceKey));
    }
    pump (50);
    EXPECT_EQ (processor.getParameter (0), power);
}

TEST (EditorLifecycle, OpenAndCloseWithMenusAndDialogsOpenLeavesNothingBehind)
{
    Processor processor;
    freshPresetFolder (processor);
    for (int round = 0; round < 12; ++round)
    {
        auto editor = std::make_unique<Editor> (processor);
        auto window = std::make_unique<TestWindow> (*editor);
        pump (5);
        switch (round % 6)
        {
            case 0: clickCentre (*dynamic_cast<juce::Button*> (editor->findControl ("fileButton_")), 20); break;
            case 1: clickCentre (editor->getPresetMenu(), 20); break;
            case 2: editor->savePresetAs(); break;
            case 3:
                editor->savePresetAs();
                editor->getSaveBrowser().newFolderButtonPressed();
                break;
            case 4: editor->openUserManual(); break;
            default: clickCentre (*dynamic_cast<juce::Button*> (editor->findControl ("aboutShowButton_")), 5); break;
        }
        window.reset();
        editor.reset();
        juce::PopupMenu::dismissAllActiveMenus();
        pump (20);
        EXPECT_EQ (modalCount(), 0) << "round " << round;
    }
}

TEST (EditorInstances, SeveralEditorsWorkIndependently)
{
    Processor first, second;
    freshPresetFolder (first);
    Editor a (first), b (second);
    TestWindow wa (a, 20, 20), wb (b, 20, 380);
    pump (timerPeriod * 2);
    auto& knobA = *dynamic_cast<juce::Slider*> (a.findControl (knobTable[0].name));
    auto& knobB = *dynamic_cast<juce::Slider*> (b.findControl (knobTable[0].name));
    dragBy (knobA, knobA.getLocalBounds().getCentre(), -50);
    EXPECT_GT (first.getParameter (knobTable[0].parameter), 0.5f);
    EXPECT_EQ (second.getParameter (knobTable[0].parameter), 0.5f);

    a.savePresetAs(); // a dialog open in the first
    dragBy (knobB, knobB.getLocalBounds().getCentre(), 50);
    EXPECT_LT (second.getParameter (knobTable[0].parameter), 0.5f) << "the second editor is not blocked";
    a.getSaveBrowser().hide();
    EXPECT_EQ (modalCount(), 0);
}

// The manual viewer is started from inside a host, which may hold files,
// sockets and audio devices open without close-on-exec and ignore or block
// signals. The started program (here a sleep with an argument of its own,
// found again by it) shows what it got.
TEST (ViewerLaunch, TheStartedProgramKeepsNothingOfTheHostButItsOutput)
{
    const int hostDescriptor = ::open ("/dev/null", O_RDONLY); // no close-on-exec
    ASSERT_GE (hostDescriptor, 3);
    struct sigaction ignore {}, oldPipe {}, oldInterrupt {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction (SIGPIPE, &ignore, &oldPipe);
    ::sigaction (SIGINT, &ignore, &oldInterrupt);
    sigset_t blocked, oldMask;
    sigemptyset (&blocked);
    sigaddset (&blocked, SIGUSR1);
    ::pthread_sigmask (SIG_BLOCK, &blocked, &oldMask);

    // The program keeps the standard output and error; here they are
    // /dev/null for the moment of the launch, so that the sleep never holds
    // the test runner's output open.
    const int savedOutput = ::fcntl (STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    const int savedError = ::fcntl (STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    const int nothing = ::open ("/dev/null", O_WRONLY | O_CLOEXEC);
    ::dup2 (nothing, STDOUT_FILENO);
    ::dup2 (nothing, STDERR_FILENO);
    ::close (nothing);

    const auto marker = "20." + juce::String (::getpid());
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
    for (int attempt = 0; attempt < 100 && process == juce::File(); ++attempt)
    {
        for (const auto& entry : juce::File ("/proc").findChildFiles (juce::File::findDirectories, false))
        {
            // Files of /proc report no size: read to the end.
            juce::MemoryBlock bytes;
            juce::FileInputStream in (entry.getChildFile ("cmdline"));
            if (in.openedOk() && in.readIntoMemoryBlock (bytes) > 0
                && std::string (static_cast<const char*> (bytes.getData()), bytes.getSize()) == commandLine)
                process = entry;
        }
        if (process == juce::File())
            juce::Thread::sleep (20);
    }
    ASSERT_NE (process, juce::File());
    struct Reaper
    {
        int pid;
        ~Reaper() { ::kill (pid, SIGTERM); }
    } reaper { process.getFileName().getIntValue() };

    // The program's own start-up opens files for a moment (the C library
    // reads its locale); an inherited descriptor stays open for good.
    juce::StringArray descriptors;
    for (int attempt = 0; attempt < 50; ++attempt)
    {
        descriptors.clear();
        if (auto* folder = ::opendir (process.getChildFile ("fd").getFullPathName().toRawUTF8()))
        {
            while (const auto* entry = ::readdir (folder))
                if (entry->d_name[0] != '.')
                    descriptors.add (entry->d_name);
            ::closedir (folder);
        }
        descriptors.sort (false);
        if (descriptors.joinIntoString (" ") == "0 1 2")
            break;
        juce::Thread::sleep (20);
    }
    EXPECT_EQ (descriptors.joinIntoString (" "), "0 1 2");
    EXPECT_EQ (process.getChildFile ("fd/0").getLinkedTarget().getFullPathName(), "/dev/null");
    EXPECT_EQ (process.getChildFile ("cwd").getLinkedTarget().getFullPathName(), "/");
    juce::StringArray status;
    status.addLines (process.getChildFile ("status").loadFileAsString());
    for (const auto* field : { "SigIgn:", "SigBlk:" })
        for (const auto& line : status)
            if (line.startsWith (field))
                EXPECT_EQ (line.fromFirstOccurrenceOf (":", false, false).trim(), "0000000000000000") << field;
}

} // namespace

int main (int argc, char** argv)
{
    return oro::test::runAllTests (argc, argv);
}
