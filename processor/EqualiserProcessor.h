#pragma once

#include "AbSlots.h"
#include "BandResponse.h"
#include "ChangeFlags.h"
#include "DesignHandOver.h"
#include "EndianSwap.h"
#include "FactoryPresets.h"
#include "HostRefresh.h"
#include "InstalledContent.h"
#include "LinearRamp.h"
#include "ParameterModel.h"
#include "PresetLibrary.h"
#include "PresetStore.h"
#include "SafeXml.h"
#include "SwitchWalk.h"
#include "state/LegacyRecords.h"
#include "state/NumberText.h"
#include "state/PatchDocument.h"
#include "state/ProgramBank.h"

#include <dsp/DspBase.h>
#include <dsp/SampleRateBands.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace oro
{

// Tests reach the processor's internals through this one type, which they
// define; the product never does.
struct ProcessorProbe;

enum class DocumentMode
{
    wholeState,
    preset
};

// The processor shared by every model: parameters, audio, and the host's
// view of the program bank. Stored state is decoded and encoded by the
// converters in state/; this class applies what they decode. A Model
// (models/<id>/, see models/ModelParts.h) supplies:
//   Modules          the DSP modules by value, constructed in model order, with
//                    chain(), sampleRateOrder() and resetOrder() returning the
//                    modules (FxSZBase*) in those orders
//   numParameters    at most ProgramBank::capacity
//   parameters()     the parameter table (ParameterSpec<Modules>[numParameters])
//   name             the product name
//   defaultPresetPath
//   presetExtension  its preset files' extension, with the dot
//   legacyMagic, legacyImageSize   the old binary preset image
template <class Model>
class EqualiserProcessor : public juce::AudioProcessor
{
public:
    static constexpr int numParameters = Model::numParameters;
    static constexpr int numPrograms = ProgramBank::numPrograms;
    static_assert (numParameters <= ProgramBank::capacity, "the program bank holds every parameter");
    using Modules = typename Model::Modules;
    using Info = ParameterSpec<Modules>;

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

    // The texts of the host's parameter objects.
    static juce::String textForValue (int index, float value);
    static float valueForText (int index, const juce::String& text);

    //==============================================================================
    // Audio
    const juce::String getName() const override { return Model::name; }
    static juce::String productName() { return Model::name; }
    static juce::String presetExtension() { return Model::presetExtension; }
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    bool silenceInProducesSilenceOut() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }

    // createEditor and hasEditor: each model's processor class supplies its editor.

    //==============================================================================
    // Programs
    int getNumPrograms() override { return numPrograms; }
    int getCurrentProgram() override { return bank.currentProgram(); }
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int, const juce::String&) override {}

    //==============================================================================
    // Host state
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    void getCurrentProgramStateInformation (juce::MemoryBlock& destData) override;
    void setCurrentProgramStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    // Presets: the files, and the preset the selected slot of the current
    // program names, through the store.
    PresetStore& getPresetStore() { return presetStore; }

    //==============================================================================
    // A/B slots of the current program, as the editor works them.
    AbSlots& getSlots() { return slots; }

    // What changed since the editor last looked.
    ChangeFlags& getChangeFlags() { return changeFlags; }
    // What the bands do with the current values, for the editor's readouts.
    BandResponse& getBandResponse() { return bandResponse; }

    //==============================================================================
    // Telling the host (see HostRefresh). The VST3 wrapper's edit controller
    // listens to the processor from its connection to its terminate, both
    // on the host's thread.
    void addListener (juce::AudioProcessorListener* listener) override;
    void removeListener (juce::AudioProcessorListener* listener) override;

    const juce::String getInputChannelName (int index) const override { return juce::String (index + 1); }
    const juce::String getOutputChannelName (int index) const override { return juce::String (index + 1); }
    bool isInputChannelStereoPair (int) const override { return true; }
    bool isOutputChannelStereoPair (int) const override { return true; }

    //==============================================================================
    // The model's description, for the editor and the parameter objects.
    static const Info& parameterInfo (int index) { return Model::parameters()[(std::size_t) index]; }
    static bool isValidIndex (int index) { return index >= 0 && index < numParameters; }
    static const ModelDescription& model() { return describeModel<Model>(); }

private:
    std::array<std::atomic<float>, (std::size_t) numParameters> currentValues {};
    std::array<std::atomic<float>, (std::size_t) numParameters> appliedValues {};

    //==============================================================================
    // Documents and old binary records: each reader decodes with a converter
    // of state/, then applies what it decoded.
    std::unique_ptr<juce::XmlElement> createPatchDocument (DocumentMode mode);
    std::unique_ptr<juce::XmlElement> createProgramDocument();
    PresetStatus readPatchDocument (std::unique_ptr<juce::XmlElement> document, DocumentMode mode);
    bool readProgramDocument (std::unique_ptr<juce::XmlElement> document);
    bool readLegacyState (const void* data, int sizeInBytes);
    bool readLegacyProgram (const void* data, int sizeInBytes);
    // Whether a preset file's content (either format) differs from the values.
    bool presetContentDiffers (const juce::MemoryBlock& content);
    PresetStatus loadPresetContent (const juce::MemoryBlock& content);
    // The text written, or nothing when the file could not be written.
    std::optional<juce::String> savePresetFile (const juce::File& file);
    void setSelectedSlot (int slot);

    // One step of every stepped switch that is walking (the 50 ms timer).
    void advanceSwitchWalks();

    class Response : public BandResponse
    {
    public:
        explicit Response (EqualiserProcessor& p) : owner (p) {}
        std::optional<Strongest> strongestGain (int parameterIndex) override;

    private:
        EqualiserProcessor& owner;
    };

    class Slots : public AbSlots
    {
    public:
        explicit Slots (EqualiserProcessor& p) : owner (p) {}
        int selected() override { return owner.getSelectedSlot(); }
        void select (int slot) override { owner.switchToSlot (slot); }
        void copy (int from, int to) override { owner.copySlot (from, to); }
        juce::String presetPath (int slot) override { return owner.getPresetPath (slot); }

    private:
        EqualiserProcessor& owner;
    };

    // The store over this processor: the preset library for files, the
    // program bank for the current preset.
    class Store : public PresetStore
    {
    public:
        explicit Store (EqualiserProcessor& p) : owner (p) {}
        juce::File folder() const override { return owner.presets.getFolder(); }
        juce::String extension() const override { return Model::presetExtension; }
        juce::String productName() const override { return Model::name; }
        std::optional<juce::File> resolve (const juce::String& storedPath) const override { return owner.presets.resolve (storedPath); }
        PresetStatus load (const juce::String& fullPath) override;
        PresetSave save (const juce::File& file) override;
        bool differs (const juce::File& file) override;
        juce::String currentPath() override { return owner.getCurrentPresetPath(); }
        void setCurrentPath (const juce::String& storedPath) override;

    private:
        // The content of the preset files this store read or wrote last, so
        // that the modified mark compares without reading them again.
        const juce::MemoryBlock* rememberedContent (const juce::File& file) const;
        void remember (const juce::File& file, juce::MemoryBlock content);

        EqualiserProcessor& owner;
        struct Remembered
        {
            juce::File file;
            juce::MemoryBlock content;
        };
        static constexpr std::size_t rememberedFiles = 2; // the A and B slots' presets
        std::vector<Remembered> remembered;
    };

    // What the store and the slots work on: the preset the selected slot of
    // the current program names (stored form), and the slots.
    juce::String getCurrentPresetPath();
    void setCurrentPresetPath (const juce::String& path);
    int getSelectedSlot();
    juce::String getPresetPath (int slot);
    void copySlot (int from, int to);
    // Selects a slot and applies it: every value to the DSP and the host.
    void switchToSlot (int slot);

    // The 50 ms tick: switch walks and host refreshes, on the message thread;
    // the first one also offers the factory presets (see installFactoryPresets).
    void tick();
    void installFactoryPresets();
    bool factoryPresetsOffered = false; // on the message thread
    void tellHost();
    void markHostViewStale();
    // What the host is told of, read on the host's thread.
    class HostView : public HostRefresh::Source
    {
    public:
        explicit HostView (EqualiserProcessor& p) : owner (p) {}
        int numParameters() override { return EqualiserProcessor::numParameters; }
        double parameterValue (int index) override { return owner.EqualiserProcessor::getParameter (index); }
        int currentProgram() override { return owner.bank.currentProgram(); }

    private:
        EqualiserProcessor& owner;
    };

    using Values = std::array<float, (std::size_t) numParameters>;
    Values valuesNow();
    void applySlotValues (const SlotValues& values);
    void notifyHost (int index, float value);

    void applyDesign (int index, float value);
    void stepWalk (int index);
    float rampRestValue (ParameterRole role) const;
    int indexOfRole (ParameterRole role) const;

    Modules modules;
    std::array<SwitchWalk, (std::size_t) numParameters> walks;
    DesignHandOver<numParameters> designs;
    LinearRamp outputRamp, phaseRamp;
    ProgramBank bank { model() };
    // The old binary records were written little-endian.
    const bool swapBytes = EndianSwap::hostIsBigEndian();
    PresetLibrary presets { Model::name };
    Store presetStore { *this };
    Slots slots { *this };
    Response bandResponse { *this };
    // The rate the host prepared, for designs off the audio thread.
    std::atomic<float> preparedRate { 44100.0f };
    ChangeFlags changeFlags;

    HostRefresh hostRefresh;
    HostView hostView { *this };
    // The timer is a member of its own rather than a base: a host may create
    // and destroy instances on its own threads, so a tick can run while a
    // derived class is still being built or already being taken down. The
    // tick therefore reaches the processor through non-virtual functions
    // only, and the destructor stops it so that no callback is in flight
    // (see stopTicks).
    class Ticker : public juce::Timer
    {
    public:
        explicit Ticker (EqualiserProcessor& p) : owner (p) {}
        void timerCallback() override
        {
            // Tests widen the gap between the framework's dispatch and the
            // tick, where a preempted thread may sit.
            if (const auto delay = entryDelay.load(); delay.count() > 0)
                std::this_thread::sleep_for (delay);
            owner.tick();
        }

        std::atomic<std::chrono::microseconds> entryDelay { std::chrono::microseconds (0) };

    private:
        EqualiserProcessor& owner;
    };
    void stopTicks();
    friend struct ProcessorProbe;
    // The VST3 edit controller while it listens (see addListener).
    juce::AudioProcessorListener* controllerListener = nullptr;

    const int powerIndex = indexOfRole (ParameterRole::power);
    const int phaseIndex = indexOfRole (ParameterRole::phase);
    const int outputIndex = indexOfRole (ParameterRole::output);
    // Last, so that it starts after everything it reaches was built.
    Ticker ticker { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EqualiserProcessor)
};

} // namespace oro

#include "EqualiserProcessor.impl.h"
#include "EqualiserProcessorState.impl.h"
#include "EqualiserPresetStore.impl.h"
