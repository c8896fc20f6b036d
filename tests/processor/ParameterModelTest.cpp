#include "ModelUnderTest.h"

#include <cmath>
#include <limits>

using namespace oro::test;

TEST (ParameterModel, NamesDefaultsAndIndexesOutsideTheTable)
{
    Processor p;
    const auto expected = expectedParameters();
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
        { "highGain", 0.325f, "-3.50" }, { "highGain", 0.5f, "0.00" }, { "highGain", 0.0f, "-10.00" }, { "highGain", 1.0f, "10.00" },
        { "outputVol", 0.5f, "0.00db" }, { "outputVol", 1.0f, "20.00db" }, { "outputVol", 0.0f, "-20.00db" },
    };

    Processor p;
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
    const int index = midSwitchIndex();
    const int steps = Processor::parameterInfo (index).steps;

    p.setParameter (index, 0.37f);
    EXPECT_EQ (p.getParameter (index), 0.37f);
    for (int i = 0; i < steps + 1; ++i)
        tick (p);
    const int position = (int) std::lround (0.37 * steps);
    EXPECT_EQ (midSwitchField (p), (float) ((double) position / steps));
    EXPECT_EQ (Probe::getAppliedValue (p, index), 0.37f) << "a finished walk applies the stored value";
    EXPECT_EQ (p.getParameter (index), 0.37f);
}

TEST (ParameterModel, HighCutWalksOnePositionPerTick)
{
    Processor p;
    p.prepareToPlay (48000.0, 256);
    ASSERT_EQ (highCutField (p), 1.0f);

    p.setParameter (1, 0.0f);
    processSmallBlock (p);
    EXPECT_EQ (highCutField (p), 1.0f) << "nothing moves before the tick";

    for (float expected : { 0.8f, 0.6f, 0.4f, 0.2f, 0.0f })
    {
        tick (p);
        EXPECT_EQ (highCutField (p), expected);
        EXPECT_EQ (Probe::getAppliedValue (p, 1), expected);
    }
    EXPECT_FALSE (Probe::getSwitchWalk (p, 1).walking.load());
    tick (p);
    EXPECT_EQ (highCutField (p), 0.0f);
}

TEST (ParameterModel, ZeroStepWalkOnlyUpdatesTheAppliedValue)
{
    Processor p;
    p.prepareToPlay (48000.0, 256);
    p.setParameter (1, 0.4f);
    for (int i = 0; i < 4; ++i)
        tick (p);
    ASSERT_EQ (Probe::getAppliedValue (p, 1), 0.4f);

    p.setParameter (1, 0.41f);
    Probe::advanceSwitchWalks (p);
    EXPECT_FALSE (Probe::hasPendingDesigns (p)) << "the module is not touched";
    EXPECT_FALSE (Probe::getSwitchWalk (p, 1).walking.load());
    EXPECT_EQ (Probe::getAppliedValue (p, 1), 0.41f);
    EXPECT_EQ (highCutField (p), 0.4f);
}

// A walk re-aimed at the position it is passing stops there: the switch
// ends where the stored value says.
TEST (ParameterModel, WalkReaimedAtThePositionItPassesStopsThere)
{
    Processor p;
    p.prepareToPlay (48000.0, 256);
    p.setParameter (1, 0.0f);
    tick (p);
    ASSERT_EQ (highCutField (p), 0.8f);

    p.setParameter (1, 0.8f);
    for (int i = 0; i < 6; ++i)
        tick (p);
    EXPECT_EQ (highCutField (p), 0.8f);
    EXPECT_EQ (Probe::getAppliedValue (p, 1), 0.8f);
    EXPECT_FALSE (Probe::getSwitchWalk (p, 1).walking.load());
}

TEST (ParameterModel, RepeatedContinuousValueDesignsOnce)
{
    Processor p;
    p.prepareToPlay (48000.0, 256);
    p.setParameter (midGainIndex(), 0.7f);
    EXPECT_TRUE (Probe::hasPendingDesigns (p));
    processSmallBlock (p);
    EXPECT_EQ (midGainField (p), 0.7f);

    p.setParameter (midGainIndex(), 0.7f);
    EXPECT_FALSE (Probe::hasPendingDesigns (p));
    EXPECT_TRUE (p.getChangeFlags().isRaised (oro::ChangeFlags::Change::values));
}

TEST (ParameterModel, HostValuesOutsideTheRangeAreClamped)
{
    Processor p;
    const int gain = midGainIndex();
    p.setParameter (gain, 5.0f);
    EXPECT_EQ (p.getParameter (gain), 1.0f);
    p.setParameter (gain, -2.0f);
    EXPECT_EQ (p.getParameter (gain), 0.0f);
    p.setParameter (gain, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (p.getParameter (gain), 0.5f);
    p.setParameter (1, std::numeric_limits<float>::infinity());
    EXPECT_EQ (p.getParameter (1), 1.0f);
    EXPECT_EQ (p.getParameters()[gain]->getText (std::numeric_limits<float>::quiet_NaN(), 100), "0.00");
}

TEST (ParameterModel, PrepareHandsSteppedSwitchesTheirWalkPosition)
{
    Processor p;
    p.prepareToPlay (44100.0, 256);
    const int index = midSwitchIndex();
    const int steps = Processor::parameterInfo (index).steps;

    // Stored between positions, prepared before any walk: the module gets
    // the position the walk would reach, not the raw value.
    p.setParameter (index, 0.37f);
    p.prepareToPlay (44100.0, 256);
    const float position = (float) ((double) std::lround (0.37 * steps) / steps);
    EXPECT_EQ (midSwitchField (p), position);
    EXPECT_EQ (Probe::getAppliedValue (p, index), 0.37f);

    for (int i = 0; i < steps; ++i)
        tick (p);
    EXPECT_EQ (midSwitchField (p), position) << "nothing left to walk";
}

TEST (ParameterModel, WalkStillRunningAtPrepareCarriesOnFromItsPosition)
{
    Processor p;
    p.prepareToPlay (44100.0, 256);
    p.setParameter (1, 0.0f);
    tick (p); // 0.8
    p.prepareToPlay (44100.0, 256);
    EXPECT_EQ (highCutField (p), 0.0f);
    tick (p);
    EXPECT_EQ (highCutField (p), 0.6f);
    for (int i = 0; i < 3; ++i)
        tick (p);
    EXPECT_EQ (highCutField (p), 0.0f);
}
