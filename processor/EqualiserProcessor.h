#pragma once

#include "DesignHandOver.h"
#include "EndianSwap.h"
#include "LinearRamp.h"
#include "ParameterModel.h"
#include "Program.h"

#include <dsp/DspBase.h>
#include <dsp/SampleRateBands.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

namespace oro
{

// The processor shared by both equalisers. A Model supplies:
//   Modules          the DSP modules by value, constructed in model order, with
//                    chain(), sampleRateOrder() and resetOrder() returning the
//                    modules (FxSZBase*) in those orders
//   numParameters    12 or 17
//   parameters()     the parameter table (ParameterSpec<Modules>[numParameters])
//   name             "ORO-QL7" / "ORO-QL3"
//   defaultPresetPath
template <class Model>
class EqualiserProcessor : public juce::AudioProcessor,
                           private juce::Timer,
                           public EndianSwap
{
public:
    static constexpr int numParameters = Model::numParameters;
    static constexpr int numPrograms = 12;
    using Modules = typename Model::Modules;
    using Spec = ParameterSpec<Modules>;

    EqualiserProcessor();
    ~EqualiserProcessor() override;

    //==============================================================================
    // Parameter model
    using juce::AudioProcessor::getParameterName;
    using juce::AudioProcessor::getParameterText;
    int getNumParameters() override { return numParameters; }
    const juce::String getParameterName (int index) override;
    float getParameter (int index) override;
    void setParameter (int index, float value) override;
    float getParameterDefaultValue (int index) override;
    const juce::String getParameterText (int index) override;

    // Stores through setParameter and tells the host and every listener.
    void setParameterNotifyingHost (int index, float value);

    // One step of every stepped switch that is walking (the 50 ms timer).
    void advanceSwitchWalks();

    static juce::String textForValue (int index, float value);
    static float valueForText (int index, const juce::String& text);

    //==============================================================================
    // Audio
    const juce::String getName() const override { return Model::name; }
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    bool silenceInProducesSilenceOut() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }

    // The editor comes with the editor work; until then the host gets none.
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }

    //==============================================================================
    // Programs
    int getNumPrograms() override { return numPrograms; }
    int getCurrentProgram() override { return currentProgram.load(); }
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int, const juce::String&) override {}

    //==============================================================================
    // State
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    const juce::String getInputChannelName (int index) const override { return juce::String (index + 1); }
    const juce::String getOutputChannelName (int index) const override { return juce::String (index + 1); }
    bool isInputChannelStereoPair (int) const override { return true; }
    bool isOutputChannelStereoPair (int) const override { return true; }

    //==============================================================================
    // Inspection, for the editor and for tests.
    float getCurrentValue (int index) const { return currentValues[(std::size_t) index].load(); }
    float getAppliedValue (int index) const { return appliedValues[(std::size_t) index].load(); }
    const SwitchWalk& getSwitchWalk (int index) const { return walks[(std::size_t) index]; }
    const Modules& getModules() const { return modules; }
    const LinearRamp& getOutputRamp() const { return outputRamp; }
    const LinearRamp& getPhaseRamp() const { return phaseRamp; }
    bool hasPendingDesigns() const { return designs.hasPending(); }
    static const Spec& spec (int index) { return Model::parameters()[(std::size_t) index]; }
    static bool isValidIndex (int index) { return index >= 0 && index < numParameters; }

    std::atomic<bool> presetChanged { false };
    std::atomic<bool> parametersChanged { false };
    std::atomic<bool> abChanged { false };

protected:
    std::array<Program<numParameters>, numPrograms> programs;
    std::atomic<int> currentProgram { 0 };
    std::array<std::atomic<float>, (std::size_t) numParameters> currentValues {};
    std::array<std::atomic<float>, (std::size_t) numParameters> appliedValues {};

private:
    void timerCallback() override { advanceSwitchWalks(); }

    Program<numParameters>& program() { return programs[(std::size_t) juce::jlimit (0, numPrograms - 1, currentProgram.load())]; }
    void applyDesign (int index, float value);
    void stepWalk (int index);
    float rampRestValue (ParameterRole role) const;
    int indexOfRole (ParameterRole role) const;

    Modules modules;
    std::array<SwitchWalk, (std::size_t) numParameters> walks;
    DesignHandOver<numParameters> designs;
    LinearRamp outputRamp, phaseRamp;
    bool swapBytes = false;

    const int powerIndex = indexOfRole (ParameterRole::power);
    const int phaseIndex = indexOfRole (ParameterRole::phase);
    const int outputIndex = indexOfRole (ParameterRole::output);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EqualiserProcessor)
};

} // namespace oro

#include "EqualiserProcessor.impl.h"
