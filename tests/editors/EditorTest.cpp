// The editor's faceplate in a window: its controls where the layout puts
// them, bound to their parameters with the host's gestures, A/B, the
// readouts, and editors opened and closed with menus and dialogs open.

#include "EditorFixture.h"

#include <dialogs/TolvarModalPanel.h>

namespace
{
using namespace oro;
using namespace oro::test;
using namespace oro::test::editor;

//==============================================================================
TEST_F (EditorFixture, ChildrenAreCreatedInOrderAtTheirPlaces)
{
    open();
    EXPECT_EQ (editor->getWidth(), 800);
    EXPECT_EQ (editor->getHeight(), 300);
    // JUCE lists children from back to front, so this one list fixes both which controls exist and
    // what covers what. The dialogs come last and therefore lie above the knobs when shown.
    std::vector<juce::String> names;
    for (auto* child : editor->getChildren())
        names.push_back (child->getComponentID());
    std::vector<juce::String> expected = { "fileButton_", "presetDecButton_", "presetIncButton_", "presetMenu_", "abButton_", "abCopyButton_",
                                           "bypassButton_", "phaseButton_" };
    for (const auto& k : knobTable)
        expected.push_back (k.name);
    // Starts at 2 because the bypass and phase buttons already stand in the list, ahead of the
    // knobs.
    for (size_t i = 2; i < toggleTable.size(); ++i)
        expected.push_back (toggleTable[i].name);
    for (const char* last : { "aboutShowButton_", "aboutContainer_", "savePresetBrowser_", "overwritePresetComponent_", "alert_" })
        expected.push_back (last);
    // Comparing whole vectors catches a missing, extra or swapped child alike. A new control must
    // be added to the expected list at the place where the editor creates it.
    EXPECT_EQ (names, expected);

    EXPECT_EQ (control ("presetMenu_").getBounds(), juce::Rectangle<int> (228, 6, 255, 18));
    EXPECT_EQ (control ("abCopyButton_").getBounds(), juce::Rectangle<int> (670, 0, 66, 32));
    EXPECT_EQ (control ("aboutContainer_").getBounds(), juce::Rectangle<int> (186, 31, 430, 240));
    EXPECT_EQ (control ("alert_").getBounds(), juce::Rectangle<int> (158, 51, 486, 200));
    // The bounds checked above are the same for every model; these come from the facts of the
    // model being built.
    for (const auto& b : modelFacts().bounds)
        EXPECT_EQ (control (b.control).getBounds(), b.bounds) << b.control;
    for (const auto& i : modelFacts().intervals)
        EXPECT_EQ (knob (i.control).getInterval(), i.interval) << i.control;
    // The controls leave the keys to the host; a dialog takes them while it
    // is shown.
    for (auto* child : editor->getChildren())
        EXPECT_EQ (child->getWantsKeyboardFocus(), dynamic_cast<oro::TolvarModalPanel*> (child) != nullptr) << child->getComponentID();
    shot ("defaults");
}

// Counts for each parameter how many names in the layout resolve to it. A count of 0 is a
// parameter the user cannot reach, 2 is one that two controls would write. Only static tables are
// read, so no editor is opened.
TEST (EditorLayout, EveryParameterOfTheModelHasExactlyOneControlNamedInTheLayout)
{
    const auto& layout = modelLayout;
    std::vector<int> controlsOf ((std::size_t) Processor::numParameters, 0);
    for (const char* name : oro::layout::boundParameters (layout))
    {
        const int index = Processor::model().parameterNamed (name);
        // Must stop the test here: a name that is not found gives -1, which cast to size_t would
        // index far outside the vector.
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
        // Cleared before each click, so that a gesture left from the previous control cannot
        // satisfy the check below.
        host.events.clear();
        clickCentre (button (t.name));
        // A switch is on for any value other than 0, and a click writes exactly 0 or 1, hence the
        // exact comparison.
        const float expected = before != 0.0f ? 0.0f : 1.0f;
        EXPECT_EQ (processor.getParameter (t.parameter), expected) << t.name;
        EXPECT_TRUE (host.sawGestureAround (t.parameter, expected)) << t.name;
    }
    for (const auto& k : knobTable)
    {
        auto& slider = knob (k.name);
        const auto before = processor.getParameter (k.parameter);
        host.events.clear();
        // A selector also has hotspots around its knob, where a press picks a step instead of
        // starting a drag. It is therefore gripped inside its knob area, while a plain slider, for
        // which the cast gives null, is gripped at its centre.
        auto* selector = dynamic_cast<TolvarOroKnob*> (&slider);
        const auto grip = selector != nullptr ? selector->getKnobArea().getCentre() : slider.getLocalBounds().getCentre();
        // Dragging up, a negative distance, raises the value. The direction depends on the start
        // so that there is room to move: from 0.5 the drag goes down 60 pixels, from 0 it goes up
        // 60. At an end stop the value could stay the same.
        dragBy (slider, grip, before >= 0.5f ? 60 : -60);
        const auto after = processor.getParameter (k.parameter);
        EXPECT_NE (after, before) << k.name;
        // The slider holds a double and the parameter a float, so the slider's value is narrowed
        // before the exact comparison.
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
    // 0.6 goes to selectors as well, whether or not it is one of their steps.
    for (const auto& k : knobTable)
        processor.getParameters()[k.parameter]->setValueNotifyingHost (0.6f);
    // One and a half periods leave room for one tick plus some delay; a control that needed two
    // full periods would fail.
    pump (timerPeriod + timerPeriod / 2);
    for (const auto& t : toggleTable)
        EXPECT_EQ (button (t.name).getToggleState(), processor.getParameter (t.parameter) != 0.0f) << t.name;
    for (const auto& k : knobTable)
    {
        // Selectors show the step nearest to the value.
        const auto interval = knob (k.name).getInterval();
        // With an interval of 0.25, for example, 0.6 / 0.25 = 2.4 rounds to 2, and the selector
        // shows 0.5. An interval of 0 means a continuous knob, which shows 0.6 itself.
        const auto shown = interval > 0.0 ? std::round (0.6 / interval) * interval : 0.6;
        EXPECT_NEAR (knob (k.name).getValue(), shown, 1.0e-6) << k.name;
    }

    // The flag is taken before the values are read: a value stored after a
    // tick raised it again and is shown by the next tick.
    processor.setParameter (knobTable[0].parameter, 0.25f);
    // Storing a value only raises the flag; the knob is brought up to date by the tick, which also
    // lowers the flag.
    EXPECT_TRUE (processor.getChangeFlags().isRaised (oro::ChangeFlags::Change::values));
    tick();
    EXPECT_FALSE (processor.getChangeFlags().isRaised (oro::ChangeFlags::Change::values));
    // 0.25 and 0.75 have exact binary forms, so they survive the way from float to double and need
    // no tolerance.
    EXPECT_EQ (knob (knobTable[0].name).getValue(), 0.25);
    processor.setParameter (knobTable[0].parameter, 0.75f);
    tick();
    EXPECT_EQ (knob (knobTable[0].name).getValue(), 0.75);
}

TEST_F (EditorFixture, SelectorHotspotsSelectTheirStepsAndDoubleClicksReturnToTheirDefault)
{
    open();
    const auto& layout = modelLayout;
    for (const auto& s : layout.selectors)
    {
        const int parameter = Processor::model().parameterNamed (s.parameter);
        auto& selector = control<TolvarOroKnob> (s.member);
        // The hotspots divide the range 0 to 1 evenly: five of them give steps = 4 and the values
        // 0, 0.25, 0.5, 0.75 and 1. A selector needs at least two, or the division by steps below
        // would be 0 / 0.
        const int steps = (int) s.hotspots.size() - 1;
        for (int i = 0; i <= steps; ++i)
        {
            const auto area = s.hotspots[(size_t) i];
            // Both corners, the far edges included, as far as they lie on the control.
            const auto far = area.getBottomRight();
            // getBottomRight lies one past the last pixel of the area, so this corner tests that
            // the far edge still belongs to the hotspot. Where the area reaches the control's own
            // edge, the point is pulled back by one to stay on the control.
            const juce::Point<int> farCorner { juce::jmin (far.x, selector.getWidth() - 1), juce::jmin (far.y, selector.getHeight() - 1) };
            for (const auto corner : { area.getPosition(), farCorner })
            {
                // Start elsewhere so that every press changes the value.
                processor.setParameter (parameter, i == 0 ? 1.0f : 0.0f);
                // Carries the start value to the selector before the press. Without it the
                // selector could still show the step of the previous round, and the press would
                // change nothing.
                tick();
                host.events.clear();
                click (selector, corner);
                pump (30); // the selector's own delayed notification
                EXPECT_NEAR (processor.getParameter (parameter), (double) i / steps, 1.0e-6) << s.member << " step " << i;
                EXPECT_NEAR (selector.getValue(), (double) i / steps, 1.0e-6);
                // Counts the 'b' events of this parameter alone. The string built next spells out
                // the order of its event kinds, for the failure message only.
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
        // The loop ended on the last step, so the selector stands at 1 here and the double click
        // has to bring it back from there.
        doubleClick (selector, s.knobArea.getCentre());
        EXPECT_EQ (processor.getParameter (parameter), (float) s.doubleClickValue) << s.member;
    }
    for (const char* gain : { modelFacts().controlOf (modelFacts().bandGain), "outputKnob_" })
    {
        auto& k = knob (gain);
        // Moves the knob away from 0.5 first; otherwise a double click that did nothing would pass
        // too.
        dragBy (k, k.getLocalBounds().getCentre(), -40);
        doubleClick (k, k.getLocalBounds().getCentre());
        EXPECT_EQ (k.getValue(), 0.5) << gain;
    }

    // Printed labels from the faceplate's own text, and a double click on a
    // label outside the knob area, which selects and does not reset.
    for (const auto& c : modelFacts().labelClicks)
    {
        auto& selector = control<TolvarOroKnob> (c.control);
        if (c.doubleClick)
            doubleClick (selector, c.at);
        else
            click (selector, c.at);
        EXPECT_NEAR (knob (c.control).getValue(), c.value, 1.0e-9) << c.control << " at " << c.at.toString();
    }
}

TEST_F (EditorFixture, ABShowsTheSelectedSlotCopiesAndSwitchesExactly)
{
    const int gain = knobTable[0].parameter;
    const int stepped = knobTable.back().parameter;
    processor.setParameter (gain, 0.1f);
    processor.setParameter (stepped, 0.37f); // between two steps
    // The values set so far belong to slot A; from here on they go to slot B, so the gain is 0.1
    // in A and 0.9 in B.
    Probe::switchToSlot (processor, 1);
    processor.setParameter (gain, 0.9f);

    // Built by hand with no pump before the next check, so the button has to show slot B from
    // construction on.
    editor = std::make_unique<Editor> (processor);
    window = std::make_unique<TestWindow> (*editor);
    EXPECT_TRUE (button ("abButton_").getToggleState()) << "slot B shows before the first tick";
    pump (timerPeriod * 4);
    shot ("slot-b");

    host.events.clear();
    // Copies the selected slot to the other one: B's 0.9 replaces A's 0.1. The values in use do
    // not change, which is why the host hears nothing.
    clickCentre (button ("abCopyButton_"));
    EXPECT_TRUE (host.events.empty()) << "a copy tells the host nothing";
    EXPECT_EQ (Probe::selectedSlot (processor), 1);
    EXPECT_FLOAT_EQ (processor.getParameter (gain), 0.9f) << "B keeps its values";

    clickCentre (button ("abButton_"));
    EXPECT_EQ (Probe::selectedSlot (processor), 0);
    EXPECT_FLOAT_EQ (processor.getParameter (gain), 0.9f) << "A was overwritten by B";
    // Collects the parameter index of each value event in the order of arrival. Comparing with 0,
    // 1, 2 and so on demands that each parameter is sent once: a gap, a repeat or another order
    // fails.
    std::vector<int> order;
    for (const auto& e : host.events)
        if (e.kind == 'v')
            order.push_back (e.index);
    std::vector<int> expected (Processor::numParameters);
    std::iota (expected.begin(), expected.end(), 0);
    EXPECT_EQ (order, expected) << "every value is re-sent in index order";

    // Values between steps come back exactly.
    processor.setParameter (stepped, 0.37f);
    // The copy had replaced A's 0.37 with B's value, so it was stored again just above. Two clicks
    // go to B and back to A; the exact comparison fails if the value was rounded to the selector's
    // step on the way.
    clickCentre (button ("abButton_"));
    clickCentre (button ("abButton_"));
    EXPECT_EQ (processor.getParameter (stepped), 0.37f);
}

// A host's program change to a program whose B slot is selected shows B and
// the copy-from-B picture; an A/B click swaps the picture.
TEST_F (EditorFixture, ProgramChangesAndABClicksShowTheSlotAndItsCopyPicture)
{
    // The selected slot belongs to the program: program 3 is left on B, and going back to program
    // 0 shows A again.
    processor.setCurrentProgram (3);
    Probe::switchToSlot (processor, 1);
    processor.setCurrentProgram (0);
    open();
    auto& copy = control<Tolvar2StateKickButton> ("abCopyButton_");
    EXPECT_FALSE (button ("abButton_").getToggleState());
    EXPECT_TRUE (copy.getImage() == oro::plugin::Model::pictures().ofModel ("button_copy_a").base());

    processor.setCurrentProgram (3); // as the host does
    pump (timerPeriod * 2);
    // No button was clicked; the editor picks up the program's slot on its own tick, both for the
    // toggle and for the picture.
    EXPECT_TRUE (button ("abButton_").getToggleState());
    EXPECT_TRUE (copy.getImage() == oro::plugin::Model::pictures().ofModel ("button_copy_b").base());
    shot ("host-selected-slot-b");

    clickCentre (button ("abButton_"));
    EXPECT_EQ (Probe::selectedSlot (processor), 0);
    EXPECT_TRUE (copy.getImage() == oro::plugin::Model::pictures().ofModel ("button_copy_a").base());
}

TEST_F (EditorFixture, ReadoutsFollowAMovedOrRestedControlAndCanBeTurnedOff)
{
    open();
    // The setting outlives an editor, as the end of this test shows, so it is set here and not
    // assumed.
    editor->showReadouts (true);
    auto& readout = editor->getReadout();
    auto& gain = knob (modelFacts().controlOf (modelFacts().bandGain));
    const auto grip = gain.getLocalBounds().getCentre();

    // Held and dragged: the readout shows beside the knob, inside the editor,
    // and follows the value; the band's frequency is Off by default.
    ASSERT_EQ (processor.getParameter (indexOf (modelFacts().bandSelector)), 0.0f);
    // The pointer arrives with the button up, presses, then moves up 30 pixels with the button
    // held. The button stays down until the release further below, so the readout is checked in
    // the middle of a drag.
    mouseEvent (gain, grip.toFloat(), false);
    mouseEvent (gain, grip.toFloat(), true);
    mouseEvent (gain, grip.translated (0, -30).toFloat(), true, 20);
    pump (timerPeriod * 2);
    ASSERT_TRUE (readout.isVisible());
    EXPECT_FALSE (readout.getBounds().intersects (gain.getBounds())) << "never over the control being moved";
    EXPECT_TRUE (editor->getLocalBounds().contains (readout.getBounds()));
    EXPECT_TRUE (readout.getText().endsWith ("the band is off")) << readout.getText();
    // The host turns the band on while the gain knob is still held. The next move must then give a
    // text with the frequency instead of the note that the band is off.
    processor.getParameters()[indexOf (modelFacts().bandSelector)]->setValueNotifyingHost (0.5f);
    mouseEvent (gain, grip.translated (0, -40).toFloat(), true, 20);
    pump (timerPeriod * 2);
    EXPECT_TRUE (readout.getText().contains (" dB near ")) << readout.getText();
    shot ("readout-drag");
    saveArtefact (editor->createComponentSnapshot (editor->getLocalBounds(), true, 2.0f),
                  juce::String (modelFacts().id) + "-editor-at-200-readout-drag");
    mouseEvent (gain, grip.translated (0, -40).toFloat(), false, 20);
    pump (1000);
    EXPECT_FALSE (readout.isVisible()) << "gone shortly after the drag";

    // The pointer resting on a switch for half a second.
    auto& phase = button ("phaseButton_");
    mouseEvent (phase, phase.getLocalBounds().getCentre().toFloat(), false);
    // Waits longer than the half second of rest, with some margin for slow timers.
    pump (800);
    EXPECT_TRUE (readout.isVisible());
    EXPECT_EQ (readout.getText(), processor.getParameter (Processor::model().parameterNamed ("phaseOn")) != 0.0f ? "On" : "Off");

    // Turned off in the option menu, remembered for the next editor.
    editor->optionMenuResult ((int) oro::editor::OptionItem::valueReadouts);
    // The menu item toggles: the readouts were on, so choosing it turns them off and also hides
    // the one on screen.
    EXPECT_FALSE (editor->areReadoutsShown());
    EXPECT_FALSE (readout.isVisible());
    close();
    open();
    EXPECT_FALSE (editor->areReadoutsShown());
    // Choosing it again turns the readouts back on, so the remembered setting does not stay off
    // after this test.
    editor->optionMenuResult ((int) oro::editor::OptionItem::valueReadouts);
    EXPECT_TRUE (editor->areReadoutsShown());
}

TEST_F (EditorFixture, AnIdleEditorPaintsNothingAndReturnTogglesNothing)
{
    open();
    pump (timerPeriod * 4);
    // Taken only after a few ticks, so that the paints of opening the window are not counted. From
    // here on a tick that repaints an unchanged control raises the count and fails the test.
    const int before = editor->getPaintCount();
    pump (1500);
    EXPECT_EQ (editor->getPaintCount(), before);

    const auto power = processor.getParameter (0);
    auto* peer = editor->getPeer();
    // A peer exists only while the editor is on the desktop. The keys go in through it, so they
    // take the route of real key presses and would reach a button that had taken the focus.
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
    // Twelve rounds over six cases run each case twice on the same processor: rounds 1 and 7 both
    // open the preset menu. The second pass meets whatever the first left behind.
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
                // A dialog on top of a dialog: both are open when the editor is destroyed.
                editor->getSaveBrowser().newFolderButtonPressed();
                break;
            case 4: editor->openUserManual(); break;
            default: clickCentre (*dynamic_cast<juce::Button*> (editor->findControl ("aboutShowButton_")), 5); break;
        }
        // The window was given a reference to the editor, so it has to go first.
        window.reset();
        editor.reset();
        // Menus are dismissed after the editor is gone and the pump then delivers what is still
        // queued, so a late menu result must cope with a deleted editor.
        juce::PopupMenu::dismissAllActiveMenus();
        pump (20);
        EXPECT_EQ (modalCount(), 0) << "round " << round;
    }
}

TEST (EditorInstances, SeveralEditorsWorkIndependently)
{
    // The order of declaration matters: locals are destroyed in reverse, so the windows go before
    // their editors and the editors before their processors.
    Processor first, second;
    freshPresetFolder (first);
    Editor a (first), b (second);
    TestWindow wa (a, 20, 20), wb (b, 20, 380);
    pump (timerPeriod * 2);
    auto& knobA = *dynamic_cast<juce::Slider*> (a.findControl (knobTable[0].name));
    auto& knobB = *dynamic_cast<juce::Slider*> (b.findControl (knobTable[0].name));
    dragBy (knobA, knobA.getLocalBounds().getCentre(), -50);
    EXPECT_GT (first.getParameter (knobTable[0].parameter), 0.5f);
    // An exact comparison: the drag in the first editor must leave the second processor at its
    // default, not merely near it.
    EXPECT_EQ (second.getParameter (knobTable[0].parameter), 0.5f);

    a.savePresetAs(); // a dialog open in the first
    // Dragging down lowers the value from 0.5. It moves only if the first editor's open dialog
    // does not block mouse input to the second.
    dragBy (knobB, knobB.getLocalBounds().getCentre(), 50);
    EXPECT_LT (second.getParameter (knobTable[0].parameter), 0.5f) << "the second editor is not blocked";
    a.getSaveBrowser().hide();
    EXPECT_EQ (modalCount(), 0);
}

} // namespace

int main (int argc, char** argv)
{
    // The result becomes the exit code of the program.
    return oro::test::runAllTests (argc, argv);
}
