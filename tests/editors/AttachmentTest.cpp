// The controls' attachments on their own: a knob, a stepped selector and a
// switch bound to the model's parameters, driven by mouse events handed to
// the controls directly (no window), with the gestures the host sees.

#include "../processor/ModelUnderTest.h"

#include "../common/UiTest.h"

#include <editors/ControlAttachments.h>

namespace
{
using namespace oro;
using namespace oro::test;

// What the host hears of one parameter, in order: 'b' begin, 'v' value, 'e' end.
struct GestureLog : juce::AudioProcessorParameter::Listener
{
    // Held by reference and used again in the destructor, so the parameter must outlive the log.
    juce::AudioProcessorParameter& parameter;
    // One letter for each callback, so a whole exchange compares as a string: a press, one change
    // and a release read "bve".
    juce::String events;
    // Listening starts here. Tests create the log after their set-up writes, so that those do not
    // appear in it.
    explicit GestureLog (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~GestureLog() override { parameter.removeListener (this); }
    void parameterValueChanged (int, float) override { events << "v"; }
    void parameterGestureChanged (int, bool starting) override { events << (starting ? "b" : "e"); }
};

// A mouse event at a point of the control, delivered by calling it.
juce::MouseEvent eventAt (juce::Component& c, juce::Point<float> at, juce::Point<float> downAt, bool dragged,
                          juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier))
{
    // The clock is shared by all tests and moves on 40 ms with each event, so no two events carry
    // the same time. JUCE's slider drops a wheel event whose time equals that of the one before.
    static juce::int64 clock = 1000;
    clock += 40;
    const auto now = juce::Time (clock);
    // The control is both the event's component and its originator, so points are in the control's
    // own coordinates. The click count stays 1, so no press counts as a double click.
    return { juce::Desktop::getInstance().getMainMouseSource(), at, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, downAt, now, 1, dragged };
}

// A negative dy drags upwards. The way is split evenly: -40 in 4 steps gives moves to -10, -20,
// -30 and -40.
void drag (juce::Slider& knob, juce::Point<float> from, float dy, int steps = 4)
{
    knob.mouseDown (eventAt (knob, from, from, false));
    // Starts at 1 because move 0 would repeat the press point. The last move already covers the
    // whole dy, so the release adds no distance.
    for (int i = 1; i <= steps; ++i)
        knob.mouseDrag (eventAt (knob, from.translated (0.0f, dy * (float) i / (float) steps), from, true));
    // No modifiers: at the release the button is no longer down.
    knob.mouseUp (eventAt (knob, from.translated (0.0f, dy), from, true, {}));
}

void wheel (juce::Slider& knob, float deltaY)
{
    // The braces zero the remaining fields, so the wheel is neither reversed, smooth nor inertial
    // and has no sideways part.
    juce::MouseWheelDetails details {};
    details.deltaY = deltaY;
    const auto centre = knob.getLocalBounds().getCentre().toFloat();
    knob.mouseWheelMove (eventAt (knob, centre, centre, false, {}), details);
}

// The reference points into the processor's own parameter list and is valid as long as that
// processor.
juce::AudioProcessorParameter& parameterNamed (Processor& p, const char* name)
{
    return *p.getParameters()[modelFacts().indexOfRole (name)];
}

// Googletest builds a new fixture for each test, so parameter values do not carry over.
// Attachments and logs are locals of the test bodies and are gone before the processor is
// destroyed.
struct AttachmentFixture : ::testing::Test
{
    Processor processor;
};
} // namespace

TEST_F (AttachmentFixture, KnobShowsItsParameterAndWritesDragsAsOneGesture)
{
    auto& gain = parameterNamed (processor, modelFacts().bandGain);
    TolvarKnob knob;
    knob.setBounds (0, 0, 60, 60);
    // Written before the attachment exists, so the knob can only have the value from the
    // attachment's constructor. The check is exact: the float 0.3f is widened to double, which is
    // not the same number as 0.3.
    gain.setValueNotifyingHost (0.3f);
    KnobAttachment attachment (knob, gain);
    EXPECT_EQ (knob.getValue(), (double) 0.3f) << "shown from the start";

    gain.setValueNotifyingHost (0.6f);
    // Called by hand to bring the host's value to the knob.
    attachment.refresh();
    EXPECT_EQ (knob.getValue(), (double) 0.6f);

    GestureLog log (gain);
    const auto centre = knob.getLocalBounds().getCentre().toFloat();
    drag (knob, centre, -40.0f);
    EXPECT_GT (gain.getValue(), 0.6f);
    // The knob holds a double and the parameter a float, so the knob's value is narrowed before
    // the exact comparison.
    EXPECT_EQ (gain.getValue(), (float) knob.getValue());
    // The wildcard alone would let two gestures through: "bvebve" also starts with "bv" and ends
    // with "e". The next check catches that, since its first 'b' is at 0 and its last at 3.
    EXPECT_TRUE (log.events.matchesWildcard ("bv*e", false) && log.events.containsOnly ("bve")) << log.events;
    EXPECT_EQ (log.events.indexOfChar ('b'), log.events.lastIndexOfChar ('b')) << "one gesture for the drag: " << log.events;

    // A press without a move tells the host nothing.
    log.events.clear();
    // The log must stay empty even for the 'b', so a gesture begins with the first change and not
    // with the press.
    knob.mouseDown (eventAt (knob, centre, centre, false));
    knob.mouseUp (eventAt (knob, centre, centre, false, {}));
    EXPECT_EQ (log.events, "");

    // The host's value is not shown while the user holds the knob.
    knob.mouseDown (eventAt (knob, centre, centre, false));
    knob.mouseDrag (eventAt (knob, centre.translated (0.0f, -10.0f), centre, true));
    // Read after the move, so it is the user's value, well away from the 0.1 the host writes next.
    // The refresh has to leave it alone until the button is up.
    const auto held = knob.getValue();
    gain.setValueNotifyingHost (0.1f);
    attachment.refresh();
    EXPECT_EQ (knob.getValue(), held);
    knob.mouseUp (eventAt (knob, centre.translated (0.0f, -10.0f), centre, true, {}));
}

// A wheel has no release event, so the end of the gesture can only come from time passing without
// another notch.
TEST_F (AttachmentFixture, AWheelBurstIsOneGestureClosedWhenTheWheelRests)
{
    auto& gain = parameterNamed (processor, modelFacts().bandGain);
    TolvarKnob knob;
    knob.setBounds (0, 0, 60, 60);
    KnobAttachment attachment (knob, gain);
    GestureLog log (gain);

    // Nothing is pumped between the notches, so the rest time cannot run out in the middle of the
    // burst.
    for (int i = 0; i < 4; ++i)
        wheel (knob, 0.1f);
    EXPECT_GT (gain.getValue(), 0.5f);
    EXPECT_TRUE (attachment.isMoving());
    // One 'b' for the burst and one 'v' for each of the four notches, with no 'e' yet.
    EXPECT_EQ (log.events, "bvvvv") << "open while the wheel turns";
    // Twice the rest time leaves room for a late timer.
    pump (KnobAttachment::wheelRestMilliseconds * 2);
    EXPECT_FALSE (attachment.isMoving());
    EXPECT_EQ (log.events, "bvvvve");
}

TEST_F (AttachmentFixture, SelectorLabelPressIsAChangeOfItsOwn)
{
    const auto& model = oro::plugin::Model::layout();
    const auto& modelSelector = model.selectors.front();
    auto& parameter = parameterNamed (processor, modelSelector.parameter);
    TolvarOroKnob selector;
    const auto steps = (int) modelSelector.hotspots.size();
    // The strip holds one 10 by 10 frame for each step. It is left blank, as the test looks at
    // values and not at pixels.
    selector.setFilmstrip (juce::Image (juce::Image::ARGB, 10, 10 * steps, true), steps, modelSelector.knobArea);
    selector.setBounds (modelSelector.bounds);
    // The interval is the model's step, so the selector can only rest on its positions.
    selector.setRange (0.0, 1.0, modelSelector.step);
    for (size_t i = 0; i < modelSelector.hotspots.size(); ++i)
        selector.setHotspot ((int) i, modelSelector.hotspots[i]);
    KnobAttachment attachment (selector, parameter);
    GestureLog log (parameter);

    // The press lands in the middle of the last label, away from the turning part, and needs no
    // drag.
    const auto label = modelSelector.hotspots.back().getCentre().toFloat();
    selector.mouseDown (eventAt (selector, label, label, false));
    // The whole gesture is over before the button is released, unlike a knob's drag, which stays
    // open until then.
    EXPECT_EQ (log.events, "bve") << "written at the press";
    EXPECT_EQ (parameter.getValue(), (float) selector.getValue());
    selector.mouseUp (eventAt (selector, label, label, false, {}));
    pump (50); // the selector's own, later notification of the same value
    EXPECT_EQ (log.events, "bve");
}

TEST_F (AttachmentFixture, SwitchClicksAreGesturesAndADestroyedKnobClosesItsGesture)
{
    auto& phase = parameterNamed (processor, "phaseOn");
    Tolvar2StateButton button ("phaseButton_");
    button.setBounds (0, 0, 40, 40);
    {
        // The inner block ends the attachment and the log before the second half of the test
        // starts with a knob.
        SwitchAttachment attachment (button, phase);
        EXPECT_EQ (button.getToggleState(), phase.getValue() != 0.0f);
        GestureLog log (phase);
        // Read first, so that the test holds whichever way the switch starts.
        const auto before = phase.getValue();
        // JUCE delivers a triggered click through the message queue, so it takes effect only in
        // the pump that follows.
        button.triggerClick();
        pump (30);
        EXPECT_EQ (phase.getValue(), before != 0.0f ? 0.0f : 1.0f);
        EXPECT_EQ (log.events, "bve");
        // The way back: the host restores the old value and the button has to follow at the
        // refresh.
        phase.setValueNotifyingHost (before);
        attachment.refresh();
        EXPECT_EQ (button.getToggleState(), before != 0.0f);
    }

    auto& gain = parameterNamed (processor, modelFacts().bandGain);
    TolvarKnob knob;
    knob.setBounds (0, 0, 60, 60);
    // Declared outside the block so that it outlives the attachment and still hears the 'e' sent
    // while that is destroyed.
    GestureLog log (gain);
    {
        KnobAttachment attachment (knob, gain);
        const auto centre = knob.getLocalBounds().getCentre().toFloat();
        // There is deliberately no mouseUp after this press and move, so the gesture is still open
        // when the block ends.
        knob.mouseDown (eventAt (knob, centre, centre, false));
        knob.mouseDrag (eventAt (knob, centre.translated (0.0f, -20.0f), centre, true));
        EXPECT_EQ (log.events, "bv");
    }
    EXPECT_EQ (log.events, "bve") << "the gesture left open by the drag ends with the attachment";
}

namespace
{
juce::ModifierKeys leftWithShift()
{
    // The left button stays in the flags, since Shift alone would describe a move with no button
    // down.
    return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);
}

// A drag in moves of 4 pixels, Shift held on the moves listed.
double dragWithShift (TolvarKnob& knob, int pixelsUp, std::function<bool (int pixel)> shiftAt)
{
    const auto from = knob.getLocalBounds().getCentre().toFloat();
    const auto before = knob.getValue();
    knob.mouseDown (eventAt (knob, from, from, false));
    // The callback gets the distance reached at the end of each move. 40 pixels make ten moves, 4
    // to 40. A distance that is no multiple of 4 would end with a last move short of the release
    // point.
    for (int pixel = 4; pixel <= pixelsUp; pixel += 4)
        knob.mouseDrag (eventAt (knob, from.translated (0.0f, (float) -pixel), from, true,
                                 shiftAt (pixel) ? leftWithShift() : juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier)));
    knob.mouseUp (eventAt (knob, from.translated (0.0f, (float) -pixelsUp), from, true, {}));
    // Measured on the knob's double and not on the float parameter, which lets the caller compare
    // to 1.0e-9.
    return knob.getValue() - before;
}
} // namespace

TEST_F (AttachmentFixture, ShiftDragsTenTimesSlowerWithoutAJump)
{
    auto& gain = parameterNamed (processor, modelFacts().bandGain);
    TolvarKnob knob;
    knob.setBounds (0, 0, 60, 60);
    KnobAttachment attachment (knob, gain);

    // Each pixel counts in full or, with Shift, as a tenth. Shift from halfway gives 20 + 20 / 10
    // = 22 pixels' worth. Scaling the whole distance at the moment Shift changes would give 4 or
    // 40 instead, which is the jump the test rules out.
    const struct
    {
        const char* what;
        // Gets the pixels dragged so far. With p > 20 the moves to 24, 28, 32, 36 and 40 are the
        // slow ones, exactly half of the way.
        std::function<bool (int)> shift;
        double expected; // for 40 pixels up
    } cases[] = {
        { "plain", [] (int) { return false; }, 40.0 / TolvarKnob::dragPixels },
        { "Shift", [] (int) { return true; }, 4.0 / TolvarKnob::dragPixels },
        { "Shift pressed halfway", [] (int p) { return p > 20; }, (20.0 + 2.0) / TolvarKnob::dragPixels },
        { "Shift released halfway", [] (int p) { return p <= 20; }, (2.0 + 20.0) / TolvarKnob::dragPixels },
    };
    for (const auto& c : cases)
    {
        // Every case starts from the same value, so none begins where the one before ended.
        gain.setValueNotifyingHost (0.3f);
        attachment.refresh();
        EXPECT_NEAR (dragWithShift (knob, 40, c.shift), c.expected, 1.0e-9) << c.what;
        EXPECT_EQ (gain.getValue(), (float) knob.getValue()) << c.what;
    }
}

TEST_F (AttachmentFixture, WheelNotchesStepSelectorsOnceAndShiftFinesKnobs)
{
    const auto& model = oro::plugin::Model::layout();
    const auto& s = model.selectors.front();
    TolvarOroKnob selector;
    selector.setRange (0.0, 1.0, s.step);
    selector.setBounds (s.bounds);
    KnobAttachment selectorAttachment (selector, parameterNamed (processor, s.parameter));
    // Starts at the bottom, and with a synchronous notification, so the parameter has followed
    // before the first notch. The three steps up below need at least three positions above zero.
    selector.setValue (0.0, juce::sendNotificationSync);
    // From a faint touch to a violent spin the result is the same single step: for a selector only
    // the sign of the delta counts.
    for (const float delta : { 0.05f, 0.2f, 3.0f })
    {
        // Read anew in each round, as the selector climbs: 0, then one, two and three steps.
        const auto before = selector.getValue();
        wheel (selector, delta);
        EXPECT_NEAR (selector.getValue() - before, s.step, 1.0e-9) << "one step up for a delta of " << delta;
    }
    const auto before = selector.getValue();
    wheel (selector, -5.0f);
    EXPECT_NEAR (selector.getValue() - before, -s.step, 1.0e-9) << "one step down";

    TolvarKnob knob;
    knob.setBounds (0, 0, 60, 60);
    KnobAttachment attachment (knob, parameterNamed (processor, modelFacts().bandGain));
    const auto centre = knob.getLocalBounds().getCentre().toFloat();
    juce::MouseWheelDetails notch {};
    notch.deltaY = 50.0f / 256.0f; // one notch of an X11 wheel
    const auto plainBefore = knob.getValue();
    knob.mouseWheelMove (eventAt (knob, centre, centre, false, {}), notch);
    // A plain notch moves in proportion to its delta: 50 / 256 = 0.1953, times 0.15, is about
    // 0.0293 of the range.
    EXPECT_NEAR (knob.getValue() - plainBefore, notch.deltaY * 0.15, 1.0e-6);
    const auto fineBefore = knob.getValue();
    knob.mouseWheelMove (eventAt (knob, centre, centre, false, juce::ModifierKeys (juce::ModifierKeys::shiftModifier)), notch);
    // With Shift the delta no longer matters: the move is one fixed fine step.
    EXPECT_NEAR (knob.getValue() - fineBefore, TolvarKnob::fineWheelStep, 1.0e-9);
}

TEST_F (AttachmentFixture, ARightClickNeverMovesAControlAndResetRestoresItsDefault)
{
    auto& gain = parameterNamed (processor, modelFacts().bandGain);
    TolvarKnob knob;
    knob.setBounds (0, 0, 60, 60);
    // This is the value resetToDefault() brings back further down. 0.8 is set afterwards so that
    // the reset has something to change.
    knob.setDoubleClickReturnValue (true, 0.5);
    KnobAttachment attachment (knob, gain);
    // Counted by the knob and the switch together, hence 1 after the first and 2 after the second.
    int contextClicks = 0;
    knob.onContextClick = [&] { ++contextClicks; };
    gain.setValueNotifyingHost (0.8f);
    attachment.refresh();
    GestureLog log (gain);

    const auto centre = knob.getLocalBounds().getCentre().toFloat();
    const juce::ModifierKeys right (juce::ModifierKeys::rightButtonModifier);
    knob.mouseDown (eventAt (knob, centre, centre, false, right));
    // The same 40 pixels that move the knob in a left drag. With the right button they must
    // neither change the value nor open a gesture.
    knob.mouseDrag (eventAt (knob, centre.translated (0.0f, -40.0f), centre, true, right));
    // The release carries no button flag, so it does not tell by itself that this was a
    // right-click. Press, move and release together count as one context click.
    knob.mouseUp (eventAt (knob, centre.translated (0.0f, -40.0f), centre, true, {}));
    EXPECT_EQ (contextClicks, 1);
    EXPECT_EQ (gain.getValue(), 0.8f);
    EXPECT_EQ (log.events, "");

    attachment.resetToDefault();
    EXPECT_EQ (gain.getValue(), 0.5f) << "the double-click value";
    EXPECT_EQ (knob.getValue(), 0.5);
    // A reset reaches the host as a complete gesture, like a drag of one move.
    EXPECT_EQ (log.events, "bve");

    auto& phase = parameterNamed (processor, "phaseOn");
    Tolvar2StateButton button ("phaseButton_");
    button.setBounds (0, 0, 40, 40);
    SwitchAttachment switchAttachment (button, phase);
    button.onContextClick = [&] { ++contextClicks; };
    const auto before = phase.getValue();
    button.mouseDown (eventAt (button, { 20.0f, 20.0f }, { 20.0f, 20.0f }, false, right));
    button.mouseUp (eventAt (button, { 20.0f, 20.0f }, { 20.0f, 20.0f }, false, {}));
    // Time for a click that arrives through the message queue, so that a late flip would be seen
    // below.
    pump (30);
    EXPECT_EQ (contextClicks, 2);
    EXPECT_EQ (phase.getValue(), before) << "a right-click does not flip the switch";
}

//==============================================================================
// The readouts' words and numbers.

TEST (Readout, WordsOfTheFaceplate)
{
    const auto& model = oro::plugin::Model::layout();
    // Looks through the power and phase switches and then the band switches, and gives nullptr
    // when none matches. The names are compared as juce::String because comparing two const char*
    // would compare addresses.
    const auto switchNamed = [&model] (const char* parameter) -> const layout::Switch* {
        for (const auto* sw : { &model.topBar.power, &model.phase })
            if (juce::String (sw->parameter) == parameter)
                return sw;
        for (const auto& sw : model.bandSwitches)
            if (juce::String (sw.parameter) == parameter)
                return &sw;
        return nullptr;
    };
    // The loop takes references, so the pointer returned is to the layout's own entry and stays
    // valid after the call.
    const auto selectorNamed = [&model] (const char* parameter) -> const layout::Selector* {
        for (const auto& s : model.selectors)
            if (juce::String (s.parameter) == parameter)
                return &s;
        return nullptr;
    };
    // With an empty list the loop would check nothing and the test would still pass.
    ASSERT_FALSE (modelFacts().readouts.empty());
    for (const auto& c : modelFacts().readouts)
    {
        if (const auto* selector = selectorNamed (c.parameter))
            EXPECT_EQ (readout::selectorText (*selector, readout::sectionOf (model, selector->bounds), c.value), c.text) << c.parameter;
        else if (const auto* sw = switchNamed (c.parameter))
            EXPECT_EQ (readout::switchText (*sw, c.value > 0.5), c.text) << c.parameter;
        else
            ADD_FAILURE() << c.parameter << " has no selector or switch";
    }

    // The model lists its knobs with the output last, which the assertion confirms. The two scales
    // differ: 0.75 of the output's -20 to +20 is -20 + 0.75 * 40 = +10 dB, while 0.5 of a gain's
    // -10 to +10 is 0.
    const auto& gain = model.knobs.front();
    const auto& output = model.knobs.back();
    ASSERT_TRUE (output.output);
    EXPECT_EQ (readout::gainText (output, 0.75, std::nullopt), "+10.0 dB");
    EXPECT_EQ (readout::gainText (gain, 0.5, std::nullopt), "0.0 dB");
    const auto band = [] (double db, double hz) { return readout::BandAt { false, oro::BandResponse::Strongest { db, hz } }; };
    // The mark comes from the position: 0.645 * 20 - 10 = +2.9. The band's gain is rounded to one
    // decimal and its frequency to two figures, so 147 Hz reads 150 Hz and 11890 Hz reads 12 kHz.
    // A gain that rounds to 0.0, such as 0.02, is shown without peak, dip or frequency.
    const struct
    {
        double mark;
        std::optional<readout::BandAt> band;
        const char* text;
    } gains[] = {
        { 0.645, band (5.48, 49.2), "+2.9 \xe2\x86\x92 peak +5.5 dB near 49 Hz" },
        { 0.35, band (-4.14, 1587.0), "-3.0 \xe2\x86\x92 dip -4.1 dB near 1.6 kHz" },
        { 0.9, band (12.94, 11890.0), "+8.0 \xe2\x86\x92 peak +12.9 dB near 12 kHz" },
        { 0.6, band (3.0, 147.0), "+2.0 \xe2\x86\x92 peak +3.0 dB near 150 Hz" },
        { 0.5, band (0.02, 20.0), "0.0 \xe2\x86\x92 0.0 dB" },
        { 0.35, readout::BandAt { true, std::nullopt }, "-3.0 \xe2\x80\x94 the band is off" },
    };
    // The expected texts hold an arrow or a dash as UTF-8 bytes, so they have to be decoded
    // explicitly.
    for (const auto& c : gains)
        EXPECT_EQ (readout::gainText (gain, c.mark, c.band), juce::String::fromUTF8 (c.text)) << c.text;
}

// "Enter value..." reads the faceplate's words back: every step of every
// selector by its label with and without its unit, gain marks and output
// levels, switch legends; anything else is told, in words, and gives no
// value.
TEST (Readout, TypedValuesInTheFaceplatesWords)
{
    const auto& model = oro::plugin::Model::layout();
    // A refusal becomes -1, which lies outside the 0 to 1 of real values, so accepted and refused
    // entries compare the same way.
    const auto value = [] (const readout::Typed& t) { return t.value.value_or (-1.0); };

    for (const auto& s : model.selectors)
    {
        const auto* section = readout::sectionOf (model, s.bounds);
        const juce::String unit (section != nullptr ? section->unit : "");
        const int count = (int) s.labels.size();
        // Also keeps the division by count - 1 below away from zero.
        ASSERT_GT (count, 1) << s.parameter;
        for (int k = 0; k < count; ++k)
        {
            const auto& label = s.labels[(size_t) k];
            // The steps are spread evenly over 0 to 1: with five labels the one at index 3 is
            // 0.75.
            const double expected = (double) k / (count - 1);
            juce::StringArray spellings { label, label.toLowerCase() };
            // "Off" has neither a number nor a unit, so only its own two spellings are tried.
            if (label != "Off")
            {
                spellings.add (label + " " + unit);
                spellings.add (label + unit);
                // The same step in plain hertz: a label "1.6" in a kHz section is also typed as
                // 1600 Hz.
                const double hz = label.getDoubleValue() * (unit == "kHz" ? 1000.0 : 1.0);
                spellings.add (juce::String (hz) + " Hz");
                if (unit == "kHz")
                    spellings.add (label + "k");
            }
            for (const auto& typed : spellings)
                EXPECT_DOUBLE_EQ (value (readout::typedStep (s, section, typed)), expected) << s.parameter << ": " << typed;
        }
        // Nothing at all, a frequency that is no step, a word, a number with a stray letter and a
        // lone sign. The message has to name the selector's last label, so the user sees what can
        // be typed.
        for (const char* wrong : { "", "12345 Hz", "fast", "1.6x", "-" })
        {
            const auto typed = readout::typedStep (s, section, wrong);
            EXPECT_FALSE (typed.value.has_value()) << s.parameter << ": " << wrong;
            EXPECT_TRUE (typed.problem.contains ("is not a step") && typed.problem.contains (s.labels.back())) << typed.problem;
        }
    }

    const auto& gain = model.knobs.front();
    const auto& output = model.knobs.back();
    ASSERT_TRUE (output.output);
    // The expected value is the mark's place in its range: (3.5 + 10) / 20 = 0.675 for a gain, (6
    // + 20) / 40 = 0.65 for the output. A number out of range and a text that is no number get
    // different messages. The entry with the typographic minus is split in two literals because
    // the hex escape would otherwise swallow the 2.
    const struct
    {
        const layout::GainKnob* knob;
        const char* typed;
        double value; // -1: refused
        const char* problem;
    } gains[] = {
        { &gain, "+3.5", 0.675, "" },
        { &gain, "3.5 dB", 0.675, "" },
        { &gain, " -10 ", 0.0, "" },
        { &gain, "+10", 1.0, "" },
        { &gain, "\xe2\x88\x92" "2", 0.4, "" },
        { &gain, "0", 0.5, "" },
        { &gain, "+12", -1.0, "+12.0 is outside the gain marks, -10 to +10." },
        { &gain, "abc", -1.0, "\"abc\" is not a gain mark.\nType a mark, -10 to +10 (for example +3.5)." },
        { &gain, "3 Hz", -1.0, "\"3 Hz\" is not a gain mark.\nType a mark, -10 to +10 (for example +3.5)." },
        { &gain, "", -1.0, "\"\" is not a gain mark.\nType a mark, -10 to +10 (for example +3.5)." },
        { &output, "-20", 0.0, "" },
        { &output, "+6 dB", 0.65, "" },
        { &output, "-20.5", -1.0, "-20.5 dB is outside the output's range, -20 to +20 dB." },
    };
    for (const auto& c : gains)
    {
        const auto typed = readout::typedGain (*c.knob, juce::String::fromUTF8 (c.typed));
        EXPECT_DOUBLE_EQ (value (typed), c.value) << c.typed;
        // Checked for accepted entries too, which must leave the message empty.
        EXPECT_EQ (typed.problem, juce::String::fromUTF8 (c.problem)) << c.typed;
    }

    for (const auto* sw : { &model.topBar.power, &model.phase })
    {
        // A round trip: the words the readout shows for a state must be read back as that state.
        EXPECT_EQ (value (readout::typedSwitch (*sw, readout::switchText (*sw, true))), 1.0) << sw->parameter;
        EXPECT_EQ (value (readout::typedSwitch (*sw, readout::switchText (*sw, false))), 0.0) << sw->parameter;
        EXPECT_FALSE (readout::typedSwitch (*sw, "maybe").value.has_value());
    }
    for (const auto& sw : model.bandSwitches)
    {
        // Here the bare legend is typed, the "on" one in lower case, so case must not matter.
        EXPECT_EQ (value (readout::typedSwitch (sw, juce::String (sw.on).toLowerCase())), 1.0) << sw.parameter;
        EXPECT_EQ (value (readout::typedSwitch (sw, sw.off)), 0.0) << sw.parameter;
        EXPECT_TRUE (readout::typedSwitch (sw, "maybe").problem.contains (readout::switchText (sw, true))) << sw.parameter;
    }
}
