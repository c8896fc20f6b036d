/*
 * Feeds synthetic buffers through the processor's audio callback and compares the output samples,
 * ramp state and program values with worked-out figures. Small builders make the noise, the
 * constant signals and the bus layouts. Each test owns a fresh processor, so no state passes
 * between tests. Most tests prepare first and change parameters afterwards, which makes a change
 * show up as a ramp inside the next block. The last tests leave audio aside and follow program
 * changes to the stored values, the change flags and the host's listeners.
 */
#include "ModelUnderTest.h"
#include "../common/UiTest.h"

#include <cmath>
#include <limits>
#include <random>

using namespace oro::test;

namespace
{
const int powerIndex = 0;
const int phaseIndex = modelFacts().indexOf ("phaseOn");
const int outputIndex = modelFacts().indexOf ("outputVol");

// The fixed default seed makes every run see the same samples. One generator runs on across the
// channels, so they differ from each other, and a test that needs equal channels has to copy one
// over.
juce::AudioBuffer<float> noise (int channels, int samples, unsigned seed = 1)
{
    juce::AudioBuffer<float> buffer (channels, samples);
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> dist (-0.9f, 0.9f);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, dist (rng));
    return buffer;
}

juce::AudioBuffer<float> constant (int channels, int samples, float value)
{
    juce::AudioBuffer<float> buffer (channels, samples);
    for (int c = 0; c < channels; ++c)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (c), value, samples);
    return buffer;
}

void process (Processor& p, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
}

bool setLayout (Processor& p, const juce::AudioChannelSet& in, const juce::AudioChannelSet& out)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (in);
    layout.outputBuses.add (out);
    return p.setBusesLayout (layout);
}
} // namespace

TEST (ProcessorAudio, RampLengthsFollowTheSampleRate)
{
    // The output ramp is twice as long as the phase ramp in every row, and lengths double as the
    // rate climbs: 2048 samples at 44100 Hz last about 46 ms, 4096 at 96000 Hz about 43 ms. The
    // odd rates 33999 and 136000 reach the shortest and longest lengths.
    const struct
    {
        double rate;
        int output, phase;
    } cases[] = { { 33999.0, 1024, 512 }, { 44100.0, 2048, 1024 }, { 96000.0, 4096, 2048 }, { 136000.0, 8192, 4096 } };
    for (const auto& c : cases)
    {
        Processor p;
        p.prepareToPlay (c.rate, 512);
        EXPECT_EQ (Probe::getOutputRamp (p).length, c.output) << c.rate;
        EXPECT_EQ (Probe::getPhaseRamp (p).length, c.phase) << c.rate;
        EXPECT_EQ (Probe::getOutputRamp (p).current, 1.0f);
        EXPECT_EQ (Probe::getPhaseRamp (p).current, 1.0f);
    }
}

TEST (ProcessorAudio, DefaultSettingsPassTheSignalBitForBit)
{
    Processor p;
    p.prepareToPlay (48000.0, 1024);
    auto buffer = noise (2, 1024);
    // The buffer is processed in place, so the comparison needs this deep copy taken beforehand.
    const auto input = buffer;
    process (p, buffer);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 1024; ++i)
            ASSERT_EQ (buffer.getSample (c, i), input.getSample (c, i));
}

TEST (ProcessorAudio, PolarityCrossesZeroHalfwayThroughItsRamp)
{
    Processor p;
    p.prepareToPlay (44100.0, 4096);
    p.setParameter (phaseIndex, 1.0f);
    // With an input of 1.0 the output samples are the polarity factor itself.
    auto buffer = constant (2, 2048, 1.0f);
    process (p, buffer);

    // 1024 samples from +1 to -1, linear in the factor.
    for (int i = 0; i < 1024; ++i)
        ASSERT_NEAR (buffer.getSample (0, i), 1.0 - 2.0 * (i + 1) / 1024.0, 1e-5) << i;
    // Sample 511 is the 512th step: 1 - 2 * 512 / 1024 = 0.
    EXPECT_NEAR (buffer.getSample (0, 511), 0.0f, 1e-5);
    EXPECT_NEAR (buffer.getSample (1, 1023), -1.0f, 1e-5);
    EXPECT_EQ (buffer.getSample (0, 2047), buffer.getSample (0, 1023)) << "holds after the ramp";
}

TEST (ProcessorAudio, OutputLevelRampsFromUnityToTenAt96k)
{
    Processor p;
    p.prepareToPlay (96000.0, 8192);
    p.setParameter (outputIndex, 1.0f);
    // 6000 samples outlast the 4096-sample ramp, so the last sample shows that the level holds at
    // its target.
    auto buffer = constant (2, 6000, 1.0f);
    process (p, buffer);
    // Halfway, after 2048 of 4096 steps, the factor is 1 + 9 * 0.5 = 5.5; the ramp is linear in
    // gain, not in decibels.
    EXPECT_NEAR (buffer.getSample (0, 2047), 1.0 + 9.0 * 2048.0 / 4096.0, 1e-3);
    EXPECT_NEAR (buffer.getSample (0, 4095), 10.0f, 1e-3);
    EXPECT_NEAR (buffer.getSample (1, 5999), 10.0f, 1e-3);
    // The knob spans 20 dB either way around its centre: 0.1 at 0, exactly 1 at 0.5, and 10 at 1.
    EXPECT_NEAR (oro::outputGainFactor (0.0f), 0.1f, 1e-7);
    EXPECT_EQ (oro::outputGainFactor (0.5f), 1.0f);
    EXPECT_NEAR (oro::outputGainFactor (1.0f), 10.0f, 1e-5);
}

TEST (ProcessorAudio, PowerOffLeavesAudioAndRampsUntouched)
{
    Processor p;
    p.prepareToPlay (48000.0, 1024);
    // A band gain and an output level away from their defaults would alter the samples if anything
    // were still processed, so bit equality proves the bypass.
    p.setParameter (bandGainIndex(), 0.9f);
    p.setParameter (powerIndex, 0.0f);
    p.setParameter (outputIndex, 0.8f);
    auto buffer = noise (2, 1024, 7);
    const auto input = buffer;
    process (p, buffer);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 1024; ++i)
            ASSERT_EQ (buffer.getSample (c, i), input.getSample (c, i));
    EXPECT_EQ (Probe::getOutputRamp (p).target, 1.0f) << "ramps do not move while off";
    EXPECT_EQ (p.getParameterText (powerIndex), "Off");
}

TEST (ProcessorAudio, MonoInStereoOutCopiesTheProcessedChannel)
{
    for (float power : { 1.0f, 0.0f })
    {
        Processor p;
        ASSERT_TRUE (setLayout (p, juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo()));
        p.prepareToPlay (48000.0, 512);
        p.setParameter (powerIndex, power);
        p.setParameter (outputIndex, 0.25f);
        // The second channel starts with noise of its own, so equality afterwards can only come
        // from the copy, which must happen with the power off as well.
        auto buffer = noise (2, 512, 3);
        const auto input = buffer;
        process (p, buffer);
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (buffer.getSample (1, i), buffer.getSample (0, i)) << power;
        if (power == 0.0f)
            EXPECT_EQ (buffer.getSample (0, 100), input.getSample (0, 100));
        else
            EXPECT_NE (buffer.getSample (0, 500), input.getSample (0, 500));
    }
}

TEST (ProcessorAudio, MonoInAndOutTouchesOnlyTheFirstChannel)
{
    Processor p;
    ASSERT_TRUE (setLayout (p, juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono()));
    p.prepareToPlay (48000.0, 512);
    p.setParameter (outputIndex, 0.25f);
    // Two channels more than the mono layout uses; both must come back bit for bit.
    auto buffer = noise (3, 512, 5);
    const auto input = buffer;
    process (p, buffer);
    EXPECT_NE (buffer.getSample (0, 400), input.getSample (0, 400));
    for (int c = 1; c < 3; ++c)
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (buffer.getSample (c, i), input.getSample (c, i));
}

TEST (ProcessorAudio, StereoChannelsShareEveryModuleAndFactor)
{
    Processor p;
    p.prepareToPlay (44100.0, 2048);
    // Starts at 1 to leave the power switch, index 0, on.
    for (int i = 1; i < p.getNumParameters(); ++i)
        p.setParameter (i, 0.73f);
    for (int k = 0; k < 10; ++k)
        tick (p);
    auto buffer = noise (2, 2048, 11);
    // Identical inputs mean that any difference at the output comes from state or factors held per
    // channel.
    buffer.copyFrom (1, 0, buffer, 0, 0, 2048);
    process (p, buffer);
    for (int i = 0; i < 2048; ++i)
        ASSERT_EQ (buffer.getSample (0, i), buffer.getSample (1, i));
}

TEST (ProcessorAudio, LayoutsBeyondStereoAreRefused)
{
    Processor p;
    EXPECT_TRUE (setLayout (p, juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono()));
    EXPECT_FALSE (setLayout (p, juce::AudioChannelSet::create5point1(), juce::AudioChannelSet::create5point1()));
    EXPECT_FALSE (setLayout (p, juce::AudioChannelSet::stereo(), juce::AudioChannelSet::quadraphonic()));
    EXPECT_EQ (p.getInputChannelName (0), "1");
    EXPECT_EQ (p.getOutputChannelName (1), "2");
}

TEST (ProcessorAudio, BadBuffersAndValuesNeverProduceNonFiniteOutput)
{
    Processor p;
    // Before any prepare.
    auto early = noise (2, 300);
    process (p, early);
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE (std::isfinite (early.getSample (0, i)));

    p.prepareToPlay (48000.0, 64);
    // Even indices, the power switch among them, get NaN and odd ones a huge finite value; neither
    // may reach the samples.
    for (int i = 0; i < p.getNumParameters(); ++i)
        p.setParameter (i, i % 2 == 0 ? std::numeric_limits<float>::quiet_NaN() : 1e30f);
    for (int k = 0; k < 12; ++k)
        tick (p);

    // A block without samples and one without channels must both return without touching sample
    // data.
    juce::AudioBuffer<float> empty (2, 0);
    process (p, empty);
    juce::AudioBuffer<float> noChannels (0, 64);
    process (p, noChannels);

    auto wide = noise (6, 8192); // more channels and samples than announced
    const auto input = wide;
    process (p, wide);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 8192; ++i)
            ASSERT_TRUE (std::isfinite (wide.getSample (c, i)));
    // Channels past the stereo pair pass through; one sample of each is spot-checked.
    for (int c = 2; c < 6; ++c)
        EXPECT_EQ (wide.getSample (c, 77), input.getSample (c, 77));
}

TEST (Programs, SelectingAProgramRestoresItsValuesAndRaisesTheFlags)
{
    Processor p;
    EXPECT_EQ (p.getNumPrograms(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (p.getProgramName (i), "Init");

    p.setCurrentProgram (3);
    EXPECT_EQ (p.getCurrentProgram(), 3);
    // The edit belongs to program 3, the selected one: program 0 must still show 0.5 below, and
    // 0.8 must return with program 3.
    p.setParameter (bandGainIndex(), 0.8f);

    // Taking the flags clears what the earlier calls raised, so the checks below see only the
    // switch to program 0.
    p.getChangeFlags().take (oro::ChangeFlags::Change::values);
    p.getChangeFlags().take (oro::ChangeFlags::Change::slot);
    p.getChangeFlags().take (oro::ChangeFlags::Change::preset);
    p.setCurrentProgram (0);
    EXPECT_EQ (p.getParameter (bandGainIndex()), 0.5f);
    EXPECT_EQ (Probe::getCurrentValue (p, bandGainIndex()), 0.5f);
    EXPECT_TRUE (p.getChangeFlags().isRaised (oro::ChangeFlags::Change::values));
    EXPECT_TRUE (p.getChangeFlags().isRaised (oro::ChangeFlags::Change::slot));
    EXPECT_TRUE (p.getChangeFlags().isRaised (oro::ChangeFlags::Change::preset));

    p.setCurrentProgram (3);
    EXPECT_EQ (p.getParameter (bandGainIndex()), 0.8f);
    EXPECT_EQ (p.getParameters()[bandGainIndex()]->getValue(), 0.8f);

    // Valid programs are 0 to 11; an index just outside either end is ignored and the selection
    // stays.
    p.setCurrentProgram (12);
    p.setCurrentProgram (-1);
    EXPECT_EQ (p.getCurrentProgram(), 3);
}

// On the message thread the values reach the listeners from the tick, never
// from inside the call that changed the program (a host's own call there).
TEST (Programs, ProgramChangesReachHostListenersFromTheTick)
{
    // Declared before the processor so that it is destroyed after it.
    HostListener listener;

    Processor p;
    p.addListener (&listener);
    p.setCurrentProgram (5);
    EXPECT_EQ (listener.changes, 0) << "not from inside the call";
    oro::test::pump (200);
    // One notification per parameter in total, so a second round from a later tick would fail too.
    EXPECT_EQ (listener.changes, p.getNumParameters());
    p.removeListener (&listener);
}
