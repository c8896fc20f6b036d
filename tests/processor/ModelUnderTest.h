#pragma once

// Each processor test executable is built for one model; <TestedModel.h>
// is that model's (its processor, editor, facts and module fields).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <TestedModel.h>
#include "ProcessorProbe.h"
#include "StateFixtures.h"

namespace oro::test
{

// The host-visible parameter list of the model under test.
inline const std::vector<ParameterFact>& expectedParameters()
{
    return modelFacts().parameters;
}

inline int indexOf (const char* name)
{
    const int index = modelFacts().indexOf (name);
    if (index < 0)
        ADD_FAILURE() << "no parameter " << name;
    return std::max (index, 0);
}

} // namespace oro::test

namespace oro::test
{

// The old records of the model under test.
inline const LegacyModel& legacyModel()
{
    static const LegacyModel model { modelFacts().legacyMagic, (int) modelFacts().parameters.size(), modelFacts().legacyImageSize };
    return model;
}

// The parameters of the facts' roles and the module fields they drive.
inline int bandSelectorIndex() { return indexOf (modelFacts().bandSelector); }
inline int stepSelectorIndex() { return indexOf (modelFacts().stepSelector.parameter); }
inline int bandGainIndex() { return indexOf (modelFacts().bandGain); }
inline float bandSelectorField (const Processor& p) { return bandSelectorField (Probe::getModules (p)); }
inline float bandGainField (const Processor& p) { return bandGainField (Probe::getModules (p)); }
inline float stepSelectorField (const Processor& p) { return stepSelectorField (Probe::getModules (p)); }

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
