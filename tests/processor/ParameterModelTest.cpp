/*
 * Checks how a parameter value travels from the host into the DSP module of the model this
 * executable is built for. Each test builds its own Processor, sets normalised values and compares
 * up to three places: the stored value the host reads back, the applied value, and the module
 * field. Continuous parameters queue a design at once, which the next processed block takes in.
 * Stepped ones move one position per tick, where a tick advances the walks and then runs a small
 * block, so that order decides what a test sees.
 */
#include "ModelUnderTest.h"

#include <cmath>
#include <limits>

using namespace oro::test;

TEST (ParameterModel, NamesDefaultsAndIndexesOutsideTheTable)
{
    Processor p;
    const auto expected = expectedParameters();
    // The counts are asserted, not just expected, because the loop below indexes both lists by the
    // same i.
    ASSERT_EQ (p.getNumParameters(), (int) expected.size());
    ASSERT_EQ (p.getParameters().size(), (int) expected.size());
    for (int i = 0; i < (int) expected.size(); ++i)
    {
        EXPECT_EQ (p.getParameterName (i), expected[(size_t) i].name);
        EXPECT_EQ (p.getParameterDefaultValue (i), expected[(size_t) i].defaultValue);
        EXPECT_EQ (p.getParameter (i), expected[(size_t) i].defaultValue);
        EXPECT_EQ (Probe::getAppliedValue (p, i), expected[(size_t) i].defaultValue);
        EXPECT_EQ (p.getParameters()[i]->getName (100), expected[(size_t) i].name);
        EXPECT_EQ (p.getParameters()[i]->getDefaultValue(), expected[(size_t) i].defaultValue);
        EXPECT_TRUE (p.getParameters()[i]->isAutomatable());
    }

    const int outside = (int) expected.size();
    for (int index : { outside, outside + 5, -1 })
    {
        // The write must be dropped: the reads after it give 0 and an empty name, not 0.7. The
        // indexes cover one past the end, further past it and a negative.
        p.setParameter (index, 0.7f);
        EXPECT_EQ (p.getParameter (index), 0.0f);
        EXPECT_EQ (p.getParameterName (index), "");
        EXPECT_EQ (p.getParameterDefaultValue (index), 0.0f);
    }
}

TEST (ParameterModel, DisplayTexts)
{
    const struct
    {
        const char* name;
        float value;
        const char* text;
    } cases[] = {
        { "bypass", 0.0f, "Off" }, { "bypass", 0.3f, "On" }, { "phaseOn", 1.0f, "On" },
        { modelFacts().bandGain, 0.325f, "-3.50" }, { modelFacts().bandGain, 0.5f, "0.00" },
        { modelFacts().bandGain, 0.0f, "-10.00" },  { modelFacts().bandGain, 1.0f, "10.00" },
        { "outputVol", 0.5f, "0.00db" }, { "outputVol", 1.0f, "20.00db" }, { "outputVol", 0.0f, "-20.00db" },
    };

    Processor p;
    // Goes through both text paths: the processor formats the value it has stored, while the
    // parameter object formats the value passed to it. For the band gain, 0.325 maps to 0.325 * 20
    // - 10 = -3.50.
    const auto expectText = [&p] (const char* name, float value, const char* text) {
        const int index = indexOf (name);
        p.setParameter (index, value);
        EXPECT_EQ (p.getParameterText (index), text) << name << " " << value;
        EXPECT_EQ (p.getParameters()[index]->getText (value, 100), text) << name;
    };
    for (const auto& c : cases)
        expectText (c.name, c.value, c.text);
    // The model's own switches, as its facts list them.
    for (const auto& c : modelFacts().texts)
        expectText (c.parameter, c.value, c.text);
}

TEST (ParameterModel, StoredValuesComeBackExactlyAndTheDspGetsPositions)
{
    Processor p;
    p.prepareToPlay (44100.0, 256);
    const int index = bandSelectorIndex();
    const int steps = Processor::parameterInfo (index).steps;

    p.setParameter (index, 0.37f);
    EXPECT_EQ (p.getParameter (index), 0.37f);
    // A walk covers one position per tick, so steps + 1 ticks are enough to finish from any start.
    for (int i = 0; i < steps + 1; ++i)
        tick (p);
    const int position = (int) std::lround (0.37 * steps);
    // The module gets the nearest position while the host keeps 0.37. With 10 steps, 3.7 rounds to
    // 4 and the field would hold 0.4. The division is done in double and then narrowed, since the
    // comparison is exact.
    EXPECT_EQ (bandSelectorField (p), (float) ((double) position / steps));
    EXPECT_EQ (Probe::getAppliedValue (p, index), 0.37f) << "a finished walk applies the stored value";
    EXPECT_EQ (p.getParameter (index), 0.37f);
}

namespace
{
// The facts' stepped selector: its index, step count and the value of a position.
struct SteppedSelector
{
    int index = stepSelectorIndex();
    int steps = modelFacts().stepSelector.steps;
    float defaultValue = modelFacts().stepSelector.defaultValue;

    // Exact comparisons rely on this arithmetic: divide in double, then narrow to float once.
    float at (int position) const { return (float) ((double) position / (double) steps); }
    int defaultPosition() const { return (int) std::lround (defaultValue * steps); }
    // The end of the travel farthest from the default, and the way there.
    int farEnd() const { return defaultPosition() * 2 >= steps ? 0 : steps; }
    // Always points from the default towards farEnd(). With 4 steps and a default of 0.5, the
    // default position is 2, farEnd() is 0 and the direction is -1.
    int direction() const { return farEnd() > defaultPosition() ? 1 : -1; }
};
} // namespace

TEST (ParameterModel, SteppedSelectorWalksOnePositionPerTick)
{
    const SteppedSelector selector;
    Processor p;
    p.prepareToPlay (48000.0, 256);
    ASSERT_EQ (stepSelectorField (p), selector.defaultValue);

    p.setParameter (selector.index, selector.at (selector.farEnd()));
    // Runs the audio block without advancing the walks. A design queued directly by setParameter
    // would show up in the field here.
    processSmallBlock (p);
    EXPECT_EQ (stepSelectorField (p), selector.defaultValue) << "nothing moves before the tick";

    // Starts one position past the default and ends only on reaching farEnd(), which direction()
    // guarantees as long as the selector has at least one step.
    for (int position = selector.defaultPosition() + selector.direction();; position += selector.direction())
    {
        tick (p);
        EXPECT_EQ (stepSelectorField (p), selector.at (position));
        EXPECT_EQ (Probe::getAppliedValue (p, selector.index), selector.at (position));
        if (position == selector.farEnd())
            break;
    }
    EXPECT_FALSE (Probe::getSwitchWalk (p, selector.index).walking.load());
    // One more tick after arrival shows that the walk does not overshoot.
    tick (p);
    EXPECT_EQ (stepSelectorField (p), selector.at (selector.farEnd()));
}

TEST (ParameterModel, ZeroStepWalkOnlyUpdatesTheAppliedValue)
{
    const SteppedSelector selector;
    const int position = selector.defaultPosition() + selector.direction();
    // A hundredth of a position above the exact value, so it still rounds to the same position:
    // position + 0.01 goes back to position. It needs at least two steps to stay below 1, where
    // the stored value would be clamped.
    const float nearby = selector.at (position) + 0.01f / (float) selector.steps;
    Processor p;
    p.prepareToPlay (48000.0, 256);
    p.setParameter (selector.index, selector.at (position));
    for (int i = 0; i < 2; ++i)
        tick (p);
    ASSERT_EQ (Probe::getAppliedValue (p, selector.index), selector.at (position));

    p.setParameter (selector.index, nearby);
    // Calls the walk alone instead of tick(), whose block would take in a pending design before
    // the next line could see it.
    Probe::advanceSwitchWalks (p);
    EXPECT_FALSE (Probe::hasPendingDesigns (p)) << "the module is not touched";
    EXPECT_FALSE (Probe::getSwitchWalk (p, selector.index).walking.load());
    EXPECT_EQ (Probe::getAppliedValue (p, selector.index), nearby);
    EXPECT_EQ (stepSelectorField (p), selector.at (position));
}

// A walk re-aimed at the position it is passing stops there: the switch
// ends where the stored value says.
TEST (ParameterModel, WalkReaimedAtThePositionItPassesStopsThere)
{
    const SteppedSelector selector;
    const float passing = selector.at (selector.defaultPosition() + selector.direction());
    Processor p;
    p.prepareToPlay (48000.0, 256);
    p.setParameter (selector.index, selector.at (selector.farEnd()));
    tick (p);
    ASSERT_EQ (stepSelectorField (p), passing);

    p.setParameter (selector.index, passing);
    // Enough ticks for the old walk to have reached the far end, so a goal left over from the
    // first setParameter would show.
    for (int i = 0; i < selector.steps + 1; ++i)
        tick (p);
    EXPECT_EQ (stepSelectorField (p), passing);
    EXPECT_EQ (Probe::getAppliedValue (p, selector.index), passing);
    EXPECT_FALSE (Probe::getSwitchWalk (p, selector.index).walking.load());
}

TEST (ParameterModel, RepeatedContinuousValueDesignsOnce)
{
    Processor p;
    p.prepareToPlay (48000.0, 256);
    p.setParameter (bandGainIndex(), 0.7f);
    EXPECT_TRUE (Probe::hasPendingDesigns (p));
    processSmallBlock (p);
    EXPECT_EQ (bandGainField (p), 0.7f);

    p.setParameter (bandGainIndex(), 0.7f);
    // The same value again queues no new design, yet the values change flag is still raised.
    EXPECT_FALSE (Probe::hasPendingDesigns (p));
    EXPECT_TRUE (p.getChangeFlags().isRaised (oro::ChangeFlags::Change::values));
}

TEST (ParameterModel, HostValuesOutsideTheRangeAreClamped)
{
    Processor p;
    const int gain = bandGainIndex();
    p.setParameter (gain, 5.0f);
    EXPECT_EQ (p.getParameter (gain), 1.0f);
    p.setParameter (gain, -2.0f);
    EXPECT_EQ (p.getParameter (gain), 0.0f);
    // NaN compares false against both limits, so it needs its own outcome: it is stored as 0.5,
    // the middle of the range, while infinity clamps to 1 like any large value.
    p.setParameter (gain, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (p.getParameter (gain), 0.5f);
    p.setParameter (stepSelectorIndex(), std::numeric_limits<float>::infinity());
    EXPECT_EQ (p.getParameter (stepSelectorIndex()), 1.0f);
    // Formatting NaN directly gives the text of 0.5, in line with what setParameter stores for it.
    EXPECT_EQ (p.getParameters()[gain]->getText (std::numeric_limits<float>::quiet_NaN(), 100), "0.00");
}

TEST (ParameterModel, PrepareHandsSteppedSwitchesTheirWalkPosition)
{
    Processor p;
    p.prepareToPlay (44100.0, 256);
    const int index = bandSelectorIndex();
    const int steps = Processor::parameterInfo (index).steps;

    // Stored between positions, prepared before any walk: the module gets
    // the position the walk would reach, not the raw value.
    p.setParameter (index, 0.37f);
    p.prepareToPlay (44100.0, 256);
    const float position = (float) ((double) std::lround (0.37 * steps) / steps);
    EXPECT_EQ (bandSelectorField (p), position);
    EXPECT_EQ (Probe::getAppliedValue (p, index), 0.37f);

    // The second prepare already put the module on the goal, so these ticks must leave the field
    // alone.
    for (int i = 0; i < steps; ++i)
        tick (p);
    EXPECT_EQ (bandSelectorField (p), position) << "nothing left to walk";
}

TEST (ParameterModel, WalkStillRunningAtPrepareCarriesOnFromItsPosition)
{
    const SteppedSelector selector;
    const int start = selector.defaultPosition();
    const int step = selector.direction();
    Processor p;
    p.prepareToPlay (44100.0, 256);
    p.setParameter (selector.index, selector.at (selector.farEnd()));
    tick (p); // one position on
    p.prepareToPlay (44100.0, 256);
    EXPECT_EQ (stepSelectorField (p), selector.at (selector.farEnd())) << "prepare designs the walk's goal";
    tick (p);
    // Needs a far end at least two positions from the default. With 4 steps and a default of 0,
    // the field reads 0.25 after the first tick, 1 after prepare, then 0.5 here: prepare changes
    // the field but not the walk's own position.
    EXPECT_EQ (stepSelectorField (p), selector.at (start + 2 * step)) << "the walk carries on from where it was";
    for (int i = 0; i < selector.steps; ++i)
        tick (p);
    EXPECT_EQ (stepSelectorField (p), selector.at (selector.farEnd()));
}
