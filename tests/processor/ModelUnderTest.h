#pragma once

// Each processor test executable is built for one model; ORO_TEST_MODEL
// picks which (7 or 3).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#if ORO_TEST_MODEL == 7
 #include <processor/ql7/Oro_ql7AudioProcessor.h>
using Processor = Oro_ql7AudioProcessor;
#elif ORO_TEST_MODEL == 3
 #include <processor/ql3/Oro_ql3AudioProcessor.h>
using Processor = Oro_ql3AudioProcessor;
#else
 #error "ORO_TEST_MODEL must be 7 or 3"
#endif
#include "ProcessorProbe.h"

namespace oro::test
{

struct ParameterFacts
{
    const char* name;
    float defaultValue;
};

// The host-visible parameter list of the model under test.
inline std::vector<ParameterFacts> expectedParameters()
{
#if ORO_TEST_MODEL == 7
    return { { "bypass", 1.0f },  { "highCutFreq", 1.0f }, { "highFreq", 0.0f }, { "highGain", 0.5f },
             { "midFreq", 0.0f }, { "midQ", 0.0f },        { "midGain", 0.5f },  { "lowFreq", 0.0f },
             { "lowGain", 0.5f }, { "lowCutFreq", 0.0f },  { "phaseOn", 0.0f },  { "outputVol", 0.5f } };
#else
    return { { "bypass", 1.0f },       { "highCutFreq", 1.0f }, { "highFreq", 0.0f },    { "highShelfPeak", 0.0f },
             { "highGain", 0.5f },     { "highMidFreq", 0.0f }, { "highMidQ", 0.0f },    { "highMidGain", 0.5f },
             { "lowMidFreq", 0.0f },   { "lowMidQ", 0.0f },     { "lowMidGain", 0.5f },  { "lowFreq", 0.0f },
             { "lowShelfPeak", 0.0f }, { "lowGain", 0.5f },     { "lowCutFreq", 0.0f },  { "phaseOn", 0.0f },
             { "outputVol", 0.5f } };
#endif
}

inline int indexOf (const char* name)
{
    const auto params = expectedParameters();
    for (size_t i = 0; i < params.size(); ++i)
        if (std::string (params[i].name) == name)
            return (int) i;
    ADD_FAILURE() << "no parameter " << name;
    return 0;
}

} // namespace oro::test

namespace oro::test
{

// A stepped mid-band frequency switch and the module field it drives.
#if ORO_TEST_MODEL == 7
inline int midSwitchIndex() { return 4; }
inline float midSwitchField (const Processor& p) { return Probe::getModules (p).mid.getFreq(); }
inline float midGainField (const Processor& p) { return Probe::getModules (p).mid.getGain(); }
inline int midGainIndex() { return 6; }
#else
inline int midSwitchIndex() { return 5; }
inline float midSwitchField (const Processor& p) { return Probe::getModules (p).highMid.getFreq(); }
inline float midGainField (const Processor& p) { return Probe::getModules (p).highMid.getGain(); }
inline int midGainIndex() { return 7; }
#endif

inline float highCutField (const Processor& p) { return Probe::getModules (p).highCut.getFreq(); }

// Runs one small block so that designs handed to the audio thread take effect.
inline void processSmallBlock (Processor& p, int numChannels = 2)
{
    juce::AudioBuffer<float> buffer (numChannels, 16);
    buffer.clear();
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
}

inline void tick (Processor& p)
{
    Probe::advanceSwitchWalks (p);
    processSmallBlock (p);
}

} // namespace oro::test

namespace oro::test
{

// Counts the parameter changes a host is told about.
struct HostListener : juce::AudioProcessorListener
{
    int changes = 0;
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++changes; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
};

} // namespace oro::test

namespace oro
{

// Statuses in test messages by their number.
inline void PrintTo (PresetStatus status, std::ostream* out)
{
    *out << "status " << (int) status;
}

} // namespace oro
