// Loads each built VST3 bundle by path through JUCE's VST3 hosting, as a DAW
// would, and checks what a host sees: the factory, the parameters, the
// programs and the audio, compared with the DSP library driven directly.

#include <juce_audio_processors/juce_audio_processors.h>

#include <ProductIdentity.h>

#include "../common/TestMain.h"
#include "../common/UiTest.h"
#include "../processor/StateFixtures.h"

#include <tools/lv2-render/SameHistory.h>

#include <AllModelFacts.h>
#include <BuiltPlugins.h>

#include <pluginterfaces/base/ipluginbase.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

namespace
{
using Setting = oro::test::HostSetting;

using oro::test::ModelFacts;
using oro::test::builtPluginsOf;

// Gives the state fixtures what they need to size and fill an old-format block: the model's magic,
// its parameter count and its image size. The count comes from the facts' parameter list, so a
// block always has one value for each parameter listed there.
oro::test::LegacyModel legacyModelOf (const ModelFacts& facts)
{
    return { facts.legacyMagic, (int) facts.parameters.size(), facts.legacyImageSize };
}

// Lets the plug-in's own message thread run its 50 ms timer for a while.
void waitForTimerTicks (int ticks)
{
    // Sleeps instead of pumping messages, so it only helps where the timer runs on a thread other
    // than the caller's. The extra 100 ms covers a late first tick: 20 ticks give 50 * 20 + 100 =
    // 1100 ms.
    std::this_thread::sleep_for (std::chrono::milliseconds (50 * ticks + 100));
}

// Each test runs once per model, with GetParam() pointing at that model's facts. The fixture keeps
// the format object that creates instances, and the description of the bundle loaded last.
class PluginHost : public ::testing::TestWithParam<const ModelFacts*>
{
protected:
    // Returns null when the bundle does not offer exactly one plug-in or cannot be created, with
    // the failure already recorded. It uses ADD_FAILURE and EXPECT because the ASSERT macros
    // cannot leave a function that returns a value, so callers must assert the result before using
    // it.
    std::unique_ptr<juce::AudioPluginInstance> load (double rate, int block)
    {
        juce::OwnedArray<juce::PluginDescription> types;
        format.findAllTypesForFile (types, builtPluginsOf (GetParam()->id).vst3);
        if (types.size() != 1)
        {
            ADD_FAILURE() << "bundle " << builtPluginsOf (GetParam()->id).vst3 << " offers " << types.size() << " plug-ins";
            return {};
        }
        // Copied because the array owns the descriptions and deletes them on return, while the
        // tests still read this one afterwards.
        description = *types[0];
        juce::String error;
        auto instance = format.createInstanceFromDescription (description, rate, block, error);
        EXPECT_TRUE (instance != nullptr) << error;
        return instance;
    }

    juce::VST3PluginFormat format;
    juce::PluginDescription description;
};

// A four-character code as the 32-bit word whose bytes are its characters.
std::uint32_t codeWord (const char* code)
{
    // The first character lands in the top byte, so "TLV_" gives 0x544C565F. The cast to unsigned
    // char comes before the widening; without it a character above 0x7F could be sign-extended and
    // set the bits of the characters before it. The code must have at least four characters.
    return ((std::uint32_t) (unsigned char) code[0] << 24) | ((std::uint32_t) (unsigned char) code[1] << 16)
         | ((std::uint32_t) (unsigned char) code[2] << 8) | (std::uint32_t) (unsigned char) code[3];
}
} // namespace

// Goes round JUCE's hosting and talks to the module's binary interface itself, so the identifiers
// a project stores are checked as raw bytes. The order is fixed: open the library, enter the
// module, get the factory, release what was obtained, leave the module, close the library.
TEST_P (PluginHost, FactoryDescribesTheModule)
{
    const auto& facts = *GetParam();
    // The library carries the model's product name inside the bundle's Linux folder, so a renamed
    // product also changes the path expected here.
    const auto library = juce::File (builtPluginsOf (facts.id).vst3).getChildFile ("Contents/x86_64-linux").getChildFile (juce::String (facts.name) + ".so");
    ASSERT_TRUE (library.existsAsFile()) << library.getFullPathName();

    // RTLD_NOW resolves functions at load time, so an unresolved symbol fails here with dlerror's
    // text and not in the middle of a later call. RTLD_LOCAL keeps the module's symbols from being
    // used to resolve those of libraries loaded after it.
    void* handle = dlopen (library.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE (handle, nullptr) << dlerror();
    using EntryFn = bool (*) (void*);
    using FactoryFn = Steinberg::IPluginFactory* (*) ();
    auto moduleEntry = (EntryFn) dlsym (handle, "ModuleEntry");
    auto moduleExit = (bool (*)()) dlsym (handle, "ModuleExit");
    auto getFactory = (FactoryFn) dlsym (handle, "GetPluginFactory");
    ASSERT_TRUE (moduleEntry && moduleExit && getFactory);
    // On Linux a VST3 module has to be entered, with its library handle, before its factory is
    // requested.
    ASSERT_TRUE (moduleEntry (handle));

    auto* factory = getFactory();
    ASSERT_NE (factory, nullptr);
    Steinberg::PFactoryInfo info;
    ASSERT_EQ (factory->getFactoryInfo (&info), Steinberg::kResultOk);
    EXPECT_STREQ (info.vendor, "Tolvar");
    EXPECT_TRUE (info.flags & Steinberg::PFactoryInfo::kUnicode);

    ASSERT_EQ (factory->countClasses(), 2);
    Steinberg::IPluginFactory2* factory2 = nullptr;
    // A successful query adds a reference of its own, so factory and factory2 are each released
    // once at the end, even if they are the same object.
    ASSERT_EQ (factory->queryInterface (Steinberg::IPluginFactory2::iid, (void**) &factory2), Steinberg::kResultOk);

    const struct
    {
        const char* category;
        std::uint32_t w1, w2;
    } expected[] = { { "Audio Module Class", 0xABCDEF01, 0x9182FAEB }, { "Component Controller Class", 0xABCDEF01, 0x1234ABCD } };

    // The index ties each class to its row of expected values, so the order counts as well as the
    // contents: the audio class comes first, the controller second. The two share their first,
    // third and fourth words and differ only in the second.
    for (int i = 0; i < 2; ++i)
    {
        Steinberg::PClassInfo2 c;
        ASSERT_EQ (factory2->getClassInfo2 (i, &c), Steinberg::kResultOk);
        EXPECT_STREQ (c.category, expected[i].category);
        EXPECT_STREQ (c.name, facts.name);
        EXPECT_STREQ (c.vendor, "Tolvar");
        EXPECT_STREQ (c.version, oro::productRecord::version);
        EXPECT_EQ (c.classFlags, 0u);
        EXPECT_EQ (c.cardinality, Steinberg::PClassInfo::kManyInstances);
        if (i == 0)
            EXPECT_STREQ (c.subCategories, "Fx|EQ");
        // FUID turns the sixteen raw bytes into four words. The last two are stored with the most
        // significant byte first, which is why they can be compared both as numbers from codeWord
        // and as plain text.
        const auto id = Steinberg::FUID::fromTUID (c.cid);
        EXPECT_EQ (id.getLong1(), expected[i].w1) << c.category;
        EXPECT_EQ (id.getLong2(), expected[i].w2) << c.category;
        EXPECT_EQ (id.getLong3(), codeWord ("TLV_")) << c.category;
        EXPECT_EQ (id.getLong4(), codeWord (facts.pluginCode)) << c.category;
        // The last eight bytes read the two codes.
        EXPECT_EQ (std::string ((const char*) c.cid + 8, 8), std::string ("TLV_") + facts.pluginCode);
    }

    // Both references go back before the module is left and unloaded, because the factory's code
    // lives in the library and a later release would jump into unmapped memory.
    factory2->release();
    factory->release();
    moduleExit();
    dlclose (handle);
}

TEST_P (PluginHost, ParametersAndProgramsAsTheHostSeesThem)
{
    const auto& facts = *GetParam();
    auto instance = load (48000.0, 512);
    ASSERT_TRUE (instance);
    EXPECT_EQ (description.name, facts.name);
    EXPECT_EQ (description.manufacturerName, "Tolvar");
    EXPECT_EQ (description.version, oro::productRecord::version);
    EXPECT_EQ (description.category, "Fx|EQ");

    const auto& params = instance->getParameters();
    const int n = (int) facts.parameters.size();
    // At least n and not exactly n: the list also holds parameters added by the wrapper, such as
    // its bypass. The plug-in's own come first, so index i in the facts is index i here.
    ASSERT_GE (params.size(), n);
    EXPECT_NE (instance->getBypassParameter(), nullptr) << "the wrapper's own bypass";
    for (int i = 0; i < n; ++i)
    {
        EXPECT_EQ (params[i]->getName (100), facts.parameters[(size_t) i].name);
        // Exact float comparison is meant. Defaults have to pass through the plug-in and the host
        // without any rounding, and a new instance has to start on them.
        EXPECT_EQ (params[i]->getDefaultValue(), facts.defaults()[(size_t) i]) << facts.parameters[(size_t) i].name;
        EXPECT_EQ (params[i]->getValue(), facts.defaults()[(size_t) i]);
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (params[i]))
            EXPECT_EQ (hosted->getParameterID(), juce::String (i)) << "parameter IDs are the indexes";
    }
    // These texts hold for every model: the first parameter reads "Off" at zero, and the last is a
    // level in decibels centred on 0.5. Texts that differ between models come from the facts in
    // the loop below.
    EXPECT_EQ (params[0]->getText (0.0f, 100), "Off");
    EXPECT_EQ (params[n - 1]->getText (1.0f, 100), "20.00db");
    EXPECT_EQ (params[n - 1]->getText (0.5f, 100), "0.00db");
    for (const auto& t : facts.texts)
        EXPECT_EQ (params[facts.indexOfRole (t.parameter)]->getText (t.value, 100), juce::String (t.text)) << t.parameter << " at " << t.value;

    EXPECT_EQ (instance->getNumPrograms(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (instance->getProgramName (i), "Init");
}

// Covers four rates and two layouts, eight fresh instances in all, with 16 blocks of 512 or 8192
// samples each. No tolerance is allowed, so any difference in coefficients, order of operations or
// filter state shows up.
TEST_P (PluginHost, AudioMatchesTheDspLibraryAtEveryRateAndLayout)
{
    const auto& facts = *GetParam();
    for (double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        for (int channels : { 2, 1 })
        {
            SCOPED_TRACE (juce::String (rate) + " Hz, " + juce::String (channels) + " channel(s)");
            const int block = 512, blocks = 16;
            auto instance = load (rate, block);
            ASSERT_TRUE (instance);
            const auto set = channels == 2 ? juce::AudioChannelSet::stereo() : juce::AudioChannelSet::mono();
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (set);
            layout.outputBuses.add (set);
            // The layout is set before prepareToPlay because bus arrangements can only change
            // while processing is not set up.
            ASSERT_TRUE (instance->setBusesLayout (layout));

            for (const auto& s : facts.hostSettings)
                instance->getParameters()[s.index]->setValue (s.value);
            waitForTimerTicks (20); // every switch walk done, with room to spare
            // Comparison starts at the very first sample, so the switches must be at rest by now.
            // A walk still under way would change the plug-in's filters during the run, while the
            // direct run has its final settings from the start.
            instance->prepareToPlay (rate, block);

            juce::AudioBuffer<float> hosted (channels, block * blocks);
            // A sine with a click added. The channels differ in frequency, 0.013 and 0.024 radians
            // a sample, so swapped or merged channels are noticed. Since 7919 is not a multiple of
            // the prime 101, the clicks of 0.3 fall on every 101st sample, and the peak stays
            // within 0.7.
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < hosted.getNumSamples(); ++i)
                    hosted.setSample (c, i, 0.4f * std::sin ((float) i * (0.013f + 0.011f * (float) c)) + ((i * 7919) % 101 == 0 ? 0.3f : 0.0f));
            // A deep copy, taken before any processing, because both runs work in place and need
            // the same input.
            auto direct = hosted;

            juce::MidiBuffer midi;
            for (int b = 0; b < blocks; ++b)
            {
                // This buffer refers to the samples in hosted and copies nothing, so the output
                // replaces the input at its own offset; block 3 starts at sample 1536.
                juce::AudioBuffer<float> view (hosted.getArrayOfWritePointers(), channels, b * block, block);
                instance->processBlock (view, midi);
            }
            // The library gets all 8192 samples in a single call while the plug-in had them in 16
            // blocks, so equality also shows that block boundaries leave no trace in the sound.
            facts.reference ((float) rate, facts.hostSettings, direct.getArrayOfWritePointers(), channels, direct.getNumSamples());

            float worst = 0.0f;
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < hosted.getNumSamples(); ++i)
                    worst = std::max (worst, std::abs (hosted.getSample (c, i) - direct.getSample (c, i)));
            EXPECT_EQ (worst, 0.0f) << "the plug-in runs exactly the library's filters";
            instance->releaseResources();
        }
    }
}

// Checks the sound at both ends of a walk: still at the default in the block right after the
// change, and at the far end once the timer has had time to step through. The positions between
// are not measured.
TEST_P (PluginHost, AutomationWalksASteppedSwitchOverSeveralTicks)
{
    const auto& facts = *GetParam();
    const auto& selector = facts.stepSelector;
    const int index = facts.indexOfRole (selector.parameter);
    const double rate = 48000.0;
    const int block = 480; // 10 ms
    auto instance = load (rate, block);
    ASSERT_TRUE (instance);
    std::vector<oro::test::HostSetting> heardWith;
    for (const auto& s : selector.heardWith)
    {
        // Roles are turned into indexes once and kept, so the plug-in and the reference runs
        // further down are given the same supporting settings.
        heardWith.push_back ({ facts.indexOfRole (s.parameter), s.value });
        instance->getParameters()[heardWith.back().index]->setValueNotifyingHost (s.value);
    }
    instance->prepareToPlay (rate, block);

    // From the default to the far end of the selector's travel: one
    // position a tick.
    const bool upwards = selector.defaultValue * 2.0f < 1.0f;
    // The end farther from the default is chosen to make the walk as long as possible. A default
    // of 0.25 doubles to 0.5, below 1, so it goes up to 1.0; a default of exactly 0.5 goes down to
    // 0.0.
    const float farEnd = upwards ? 1.0f : 0.0f;
    auto* parameter = instance->getParameters()[index];
    parameter->setValueNotifyingHost (farEnd);
    // The parameter reports its target at once, even though the sound follows step by step. A host
    // must not see the intermediate positions here.
    EXPECT_EQ (parameter->getValue(), farEnd);

    const auto sineAt = [&] (int sample) {
        // Takes the absolute sample number, so consecutive blocks join without a jump in phase. A
        // restart at each block could add a click and disturb the measured peaks.
        return 0.5f * std::sin (2.0f * juce::MathConstants<float>::pi * (float) selector.toneHz * (float) sample / (float) rate);
    };
    juce::AudioBuffer<float> buffer (2, block);
    juce::MidiBuffer midi;
    const auto sineBlock = [&] (int b) {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < block; ++i)
                buffer.setSample (c, i, sineAt (b * block + i));
    };
    const auto peak = [&] { return buffer.getMagnitude (0, 0, block); };
    // The tone's level through the modules set directly, once settled.
    const auto referenceLevel = [&] (std::vector<oro::test::HostSetting> settings) {
        // Twenty blocks are 9600 samples or 200 ms, and only the last 480 are measured, so the
        // filters' response to the tone's sudden start has died away.
        juce::AudioBuffer<float> tone (2, block * 20);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < tone.getNumSamples(); ++i)
                tone.setSample (c, i, sineAt (i));
        facts.reference ((float) rate, settings, tone.getArrayOfWritePointers(), 2, tone.getNumSamples());
        return tone.getMagnitude (0, tone.getNumSamples() - block, block);
    };
    const float atDefault = referenceLevel (heardWith);
    auto farEndSettings = heardWith;
    farEndSettings.push_back ({ index, farEnd });
    const float atFarEnd = referenceLevel (farEndSettings);
    // A precondition of the test: with levels more than 0.1 apart, no peak can be within 0.01 of
    // both, so the two checks below cannot pass on a switch that never moved.
    ASSERT_GT (std::abs (atDefault - atFarEnd), 0.1f) << "the selector's far end is heard in the facts' tone";

    sineBlock (0);
    instance->processBlock (buffer, midi);
    EXPECT_NEAR (peak(), atDefault, 0.01f) << "nothing moves before the first tick";

    // Run in real time while the plug-in's timer walks the switch.
    const auto start = std::chrono::steady_clock::now();
    // Block 0 has been played already; counting on from 1 keeps the sine continuous.
    int b = 1;
    // 700 ms leaves room for about fourteen ticks of 50 ms. Each pass plays 10 ms of sound and
    // sleeps 10 ms, so processing and the timer advance side by side, as they do in a running
    // host.
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds (700))
    {
        sineBlock (b++);
        instance->processBlock (buffer, midi);
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
    // These blocks run without pauses and add 200 ms of sound, as long as the reference tone, so
    // the filters settle on the last position before the peak is read.
    for (int k = 0; k < 20; ++k)
    {
        sineBlock (b++);
        instance->processBlock (buffer, midi);
    }
    EXPECT_NEAR (peak(), atFarEnd, 0.01f) << "the switch has reached the far end";
}

// A DAW saving a project and opening it again in a new instance.
TEST_P (PluginHost, ProjectStateSurvivesSaveAndReopen)
{
    const auto& facts = *GetParam();
    juce::MemoryBlock project;
    {
        // The first instance lives only in this scope. It is gone before the second is loaded, so
        // the saved bytes alone can carry the state across.
        auto instance = load (48000.0, 512);
        ASSERT_TRUE (instance);
        // The program is selected before the values are set, so that they are made while program 5
        // is current and have to come back together with it.
        instance->setCurrentProgram (5);
        for (const auto& s : facts.hostSettings)
            instance->getParameters()[s.index]->setValue (s.value);
        instance->getStateInformation (project);
    }
    ASSERT_GT (project.getSize(), 0u);

    auto reopened = load (48000.0, 512);
    ASSERT_TRUE (reopened);
    reopened->setStateInformation (project.getData(), (int) project.getSize());
    EXPECT_EQ (reopened->getCurrentProgram(), 5);
    for (const auto& s : facts.hostSettings)
        EXPECT_EQ (reopened->getParameters()[s.index]->getValue(), s.value) << facts.parameters[(size_t) s.index].name;
}

//==============================================================================
// Programs and their names reaching the host.

namespace
{
// Runs the host's message loop while the plug-in's own timer tells the host
// what changed.
void settle (int milliseconds = 400)
{
    // Unlike waitForTimerTicks, this keeps the calling thread's message loop running, which the
    // host needs to receive what the plug-in reports while its editor is open.
    oro::test::pump (milliseconds);
}

// The plug-in's editor open in a window of the host's. The plug-in's
// messages then run on the host's run loop, the one moment outside the
// host's own calls at which it tells the host what changed: values after a
// program change and new program names. (This host takes neither from a
// process call's output parameter changes, which hosts such as Ardour move
// their controls from when no editor is open.)
class EditorOpen
{
public:
    // The caller owns the editor that createEditorIfNeeded returns, hence the unique_ptr. If there
    // is none, no window is made and isOpen() stays false, which tests assert. The plug-in must
    // outlive this object, so tests declare it after the plug-in.
    explicit EditorOpen (juce::AudioPluginInstance& plugin) : editor (plugin.createEditorIfNeeded())
    {
        if (editor != nullptr)
            window = std::make_unique<oro::test::TestWindow> (*editor, 0, 0);
        settle (600);
    }
    // The editor goes first: its embedded window still talks to the window's.
    ~EditorOpen()
    {
        // Written out because members are destroyed in reverse order of declaration, which would
        // take the window down first.
        editor.reset();
        window.reset();
    }
    bool isOpen() const { return window != nullptr; }

private:
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<oro::test::TestWindow> window;
};

// Whole-state or processed audio of a hosted instance: a fixed burst of
// noise through freshly prepared filters.
std::vector<float> processNoise (juce::AudioPluginInstance& plugin)
{
    // The fixed seed gives each call the same 4096 samples between -0.25 and 0.25, so results from
    // different instances can be compared for equality. Both channels get the same noise and only
    // the left one is returned.
    plugin.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    juce::Random random (7);
    std::vector<float> out;
    for (int b = 0; b < 8; ++b)
    {
        for (int i = 0; i < 512; ++i)
        {
            const float s = random.nextFloat() * 0.5f - 0.25f;
            buffer.setSample (0, i, s);
            buffer.setSample (1, i, s);
        }
        plugin.processBlock (buffer, midi);
        out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + 512);
    }
    plugin.releaseResources();
    return out;
}

// The host's view of the plug-in's state as a document we can edit.
std::unique_ptr<juce::XmlElement> pluginDocument (juce::AudioPluginInstance& plugin)
{
    // Unwraps two layers: the host's state is binary XML whose IComponent child holds the
    // plug-in's block in base64, and that block is binary XML again. Null means that one of the
    // layers was absent or unreadable.
    juce::MemoryBlock hostState;
    plugin.getStateInformation (hostState);
    auto head = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    if (head == nullptr || head->getChildByName ("IComponent") == nullptr)
        return {};
    juce::MemoryBlock component;
    component.fromBase64Encoding (head->getChildByName ("IComponent")->getAllSubText());
    // The wrapper may append private data after the plug-in's own block.
    return juce::AudioProcessor::getXmlFromBinary (component.getData(), (int) component.getSize());
}

// Hands the plug-in a state block of its own as a host restoring a project does.
void restoreComponentState (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& block)
{
    // The inverse of the unwrapping in pluginDocument, but the block is passed through unread, so
    // it may be in the current XML format or the old binary one. Only the component's part is
    // written, leaving the controller to take its values from there.
    juce::XmlElement head ("VST3PluginState");
    head.createNewChildElement ("IComponent")->addTextElement (block.toBase64Encoding());
    juce::MemoryBlock hostState;
    juce::AudioProcessor::copyXmlToBinary (head, hostState);
    plugin.setStateInformation (hostState.getData(), (int) hostState.getSize());
}

} // namespace

TEST_P (PluginHost, RestoredProgramNamesReachTheHostsProgramList)
{
    const auto& facts = *GetParam();
    auto plugin = load (48000.0, 512);
    ASSERT_TRUE (plugin);
    auto document = pluginDocument (*plugin);
    ASSERT_NE (document, nullptr);
    int program = 0;
    for (auto* preset : document->getChildByName ("Properties")->getChildIterator())
    {
        if (! preset->hasTagName ("Preset"))
            continue;
        // Every channel of a preset gets the same path. From "Vocals\Bright 3.x" the host should
        // be shown "Bright 3", with the folder and the extension removed.
        for (auto* channel : preset->getChildIterator())
            channel->setAttribute ("presetPath", "Vocals\\Bright " + juce::String (program) + ".x");
        ++program;
    }
    ASSERT_EQ (program, 12);
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*document, block);
    // Opened before the restore, so that the name changes can reach the host during the settling
    // that follows.
    const EditorOpen editor (*plugin);
    ASSERT_TRUE (editor.isOpen());
    restoreComponentState (*plugin, block);
    settle();
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (plugin->getProgramName (i), "Bright " + juce::String (i)) << facts.name;
}

TEST_P (PluginHost, HostProgramChangeUpdatesTheHostsValuesAndTheSound)
{
    const auto& facts = *GetParam();
    auto plugin = load (48000.0, 512);
    ASSERT_TRUE (plugin);
    const EditorOpen editor (*plugin);
    ASSERT_TRUE (editor.isOpen());
    // Settled before the values are set; otherwise the change of program could still be on its way
    // and its values could overwrite the new ones.
    plugin->setCurrentProgram (4);
    settle();
    for (const auto& s : facts.hostSettings)
        plugin->getParameters()[s.index]->setValueNotifyingHost (s.value);
    settle (1200); // every switch walk done
    // Going back to program 0 shows that the edits stayed in program 4: every parameter must read
    // its default. Returning to 4 then shows that they were kept.
    plugin->setCurrentProgram (0);
    settle (1200);
    for (size_t i = 0; i < facts.defaults().size(); ++i)
        EXPECT_EQ (plugin->getParameters()[(int) i]->getValue(), facts.defaults()[i]) << facts.parameters[i].name << " back at program 0";

    plugin->setCurrentProgram (4);
    settle (1200);
    for (const auto& s : facts.hostSettings)
        EXPECT_EQ (plugin->getParameters()[s.index]->getValue(), s.value) << facts.parameters[(size_t) s.index].name << " in program 4";
    const auto sound = processNoise (*plugin);

    // This instance never changes program and has no editor. Equal output therefore means that
    // recalling a program leaves the filters exactly where setting its values by hand does.
    auto direct = load (48000.0, 512);
    ASSERT_TRUE (direct);
    for (const auto& s : facts.hostSettings)
        direct->getParameters()[s.index]->setValue (s.value);
    settle (1200);
    EXPECT_EQ (processNoise (*direct), sound) << "program 4 sounds as its values set directly";
}

TEST_P (PluginHost, LegacyProjectSoundsAsTheHostShowsIt)
{
    const auto& facts = *GetParam();
    const auto model = legacyModelOf (facts);
    const int midGain = facts.indexOfRole (facts.bandGain);
    const int midFreq = facts.indexOfRole (facts.bandSelector);

    std::vector<float> legacyDefaults (facts.defaults());
    legacyDefaults[0] = 0.0f; // stored as "bypassed"
    auto boosted = legacyDefaults;
    boosted[(size_t) midGain] = 0.95f;
    boosted[(size_t) midFreq] = 0.5f;

    oro::test::Bytes block (oro::test::stateBlockSize (model));
    block.u16 (6, 1);
    // The twelve program blocks follow each other from byte 8, so program 2 starts at 8 + 2 *
    // programBlockSize. Only program 0 gets the boost; the others hold the old defaults, and the
    // numbered names tell them apart.
    for (int i = 0; i < 12; ++i)
        oro::test::writeProgramBlock (block, 8 + i * oro::test::programBlockSize (model), 0, "Old " + std::to_string (i), "",
                                      i == 0 ? boosted : legacyDefaults, legacyDefaults, model);
    juce::MemoryBlock raw (block.data.data(), block.data.size());

    auto plugin = load (48000.0, 512);
    ASSERT_TRUE (plugin);
    const EditorOpen editor (*plugin);
    ASSERT_TRUE (editor.isOpen());
    restoreComponentState (*plugin, raw);
    settle (1200);
    EXPECT_EQ (plugin->getParameters()[midGain]->getValue(), 0.95f) << "the host shows the old project's boost";
    EXPECT_EQ (plugin->getProgramName (0), "Old 0");
    const auto sound = processNoise (*plugin);

    // Only the two changed values are set. The first parameter keeps its present default although
    // the old block stores it as 0.0, so equal sound also requires that this old value is carried
    // over without being heard.
    auto direct = load (48000.0, 512);
    ASSERT_TRUE (direct);
    direct->getParameters()[midGain]->setValue (0.95f);
    direct->getParameters()[midFreq]->setValue (0.5f);
    settle (1200);
    EXPECT_EQ (processNoise (*direct), sound) << "and plays it";

    // Shows that the boost is audible in the noise. Without this, the equality above would also
    // hold if neither instance had applied it.
    auto flat = load (48000.0, 512);
    ASSERT_TRUE (flat);
    EXPECT_NE (processNoise (*flat), sound);
}

//==============================================================================
// The LV2 bundles: the same plug-in as the VST3 module, sample for sample.

namespace
{
// The LV2 URI of a model's bundle.
juce::String lv2UriOf (const ModelFacts& facts)
{
    return facts.lv2Uri;
}

// Loads through either format by the same steps; they differ only in the identifier, a path for
// VST3 and a URI for LV2. As with the fixture's load, null comes back with a failure recorded, so
// callers assert the result.
std::unique_ptr<juce::AudioPluginInstance> loadFormat (juce::AudioPluginFormat& format, const juce::String& path, double rate,
                                                       const juce::String& lv2Uri = {})
{
    // JUCE's LV2 host reads every bundle of the system's LV2 folders as well
    // as the one searched here, so the plug-in is picked by its own URI, never
    // by its place in what was found.
    auto identifier = path;
    if (dynamic_cast<juce::LV2PluginFormat*> (&format) != nullptr)
    {
        // The search is given the folder around the bundle, because an LV2 search path names
        // directories that contain bundles. It has to run first, so that the host knows the bundle
        // when it is asked for the URI.
        const auto found = format.searchPathsForPlugins (juce::FileSearchPath (juce::File (path).getParentDirectory().getFullPathName()), true, false);
        EXPECT_TRUE (found.contains (lv2Uri)) << found.joinIntoString (", ");
        identifier = lv2Uri;
    }
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, identifier);
    if (types.size() != 1)
    {
        ADD_FAILURE() << path << " offers " << types.size() << " plug-ins";
        return {};
    }
    juce::String error;
    auto instance = format.createInstanceFromDescription (*types[0], rate, 512, error);
    EXPECT_TRUE (instance != nullptr) << error;
    return instance;
}

// A parameter by its name: hosts of different formats add their own.
juce::AudioProcessorParameter* parameterFor (juce::AudioPluginInstance& plugin, const std::string& name)
{
    for (auto* p : plugin.getParameters())
        if (p->getName (100).toStdString() == name)
            return p;
    // Hands back a stand-alone parameter after recording the failure, so callers can use the
    // pointer and the remaining names are still checked. It is static because the pointer outlives
    // this call.
    ADD_FAILURE() << "no parameter " << name;
    static juce::AudioParameterFloat none ("none", "none", 0.0f, 1.0f, 0.0f);
    return &none;
}

// The host's own bypass switched off (an LV2 host's "enabled" port on).
void enable (juce::AudioPluginInstance& plugin)
{
    if (auto* bypass = plugin.getBypassParameter())
        bypass->setValue (0.0f);
}

} // namespace

// JUCE 7.0.5's LV2 host cannot send parameter changes to a plug-in whose
// audio ports come before its control port (it looks the port's index up
// among the atom ports only), so this test hands the LV2 plug-in its values
// the way a host restores a session: through the LV2 state, whose
// "StateString" property holds the plug-in's own state block.
juce::MemoryBlock stateBlockWithSettings (PluginHost& test, const ModelFacts& facts, juce::AudioPluginInstance& vst3)
{
    juce::ignoreUnused (test);
    for (const auto& s : facts.hostSettings)
        vst3.getParameters()[s.index]->setValue (s.value);
    // The VST3 instance serves as the source of the block, since both formats store the plug-in's
    // state in the same form. If the IComponent part is not found the result is empty, which the
    // caller checks by size.
    juce::MemoryBlock hostState;
    vst3.getStateInformation (hostState);
    auto head = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    juce::MemoryBlock component;
    if (head != nullptr && head->getChildByName ("IComponent") != nullptr)
        component.fromBase64Encoding (head->getChildByName ("IComponent")->getAllSubText());
    return component;
}

juce::String withStateString (const juce::String& lv2State, const juce::MemoryBlock& block)
{
    // The LV2 state is Turtle text, where the property's URI ends in this key and its value
    // follows in quotes. Only the characters between the quotes are exchanged. JUCE's base64
    // contains no quotes, so nothing needs escaping. Without the key the result is empty, which
    // restoreLv2 reports.
    const auto key = juce::String (":StateString> \"");
    const auto start = lv2State.indexOf (key);
    if (start < 0)
        return {};
    const auto valueStart = start + key.length();
    const auto valueEnd = lv2State.indexOfChar (valueStart, '"');
    return lv2State.substring (0, valueStart) + block.toBase64Encoding() + lv2State.substring (valueEnd);
}

juce::MemoryBlock stateStringOf (const juce::String& lv2State)
{
    // Reads back what withStateString puts in. An absent key gives an empty block, from which no
    // XML can be parsed, so the caller's null check catches it.
    const auto key = juce::String (":StateString> \"");
    const auto start = lv2State.indexOf (key);
    juce::MemoryBlock block;
    if (start >= 0)
    {
        const auto valueStart = start + key.length();
        block.fromBase64Encoding (lv2State.substring (valueStart, lv2State.indexOfChar (valueStart, '"')));
    }
    return block;
}

void restoreLv2 (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& block)
{
    // The instance's current state is the template, so everything around the property stays as the
    // host wrote it. An ASSERT here leaves only this helper; the calling test goes on and its
    // later comparison decides.
    juce::MemoryBlock current;
    plugin.getStateInformation (current);
    const auto changed = withStateString (current.toString(), block);
    ASSERT_TRUE (changed.isNotEmpty()) << current.toString();
    plugin.setStateInformation (changed.toRawUTF8(), (int) changed.getNumBytesAsUTF8());
}

TEST_P (PluginHost, Lv2BundleShowsTheSameParametersAndKeepsItsState)
{
    const auto& facts = *GetParam();
    juce::LV2PluginFormat lv2;
    auto plugin = loadFormat (lv2, builtPluginsOf (facts.id).lv2, 48000.0, lv2UriOf (facts));
    ASSERT_TRUE (plugin);
    EXPECT_EQ (plugin->getName(), facts.name);
    // The host puts a bypass parameter of its own before the plug-in's; the
    // plug-in's carry their names (the LV2 parameter URIs end in them).
    ASSERT_EQ (plugin->getParameters().size(), (int) facts.parameters.size() + 1);
    // Looked up by name because the host's extra parameter shifts the indexes: number i in the
    // facts is not number i here.
    for (size_t i = 0; i < facts.parameters.size(); ++i)
    {
        auto* p = parameterFor (*plugin, facts.parameters[i].name);
        EXPECT_EQ (p->getDefaultValue(), facts.defaults()[i]) << facts.parameters[i].name;
        EXPECT_EQ (p->getValue(), facts.defaults()[i]) << facts.parameters[i].name;
    }

    auto vst3 = load (48000.0, 512);
    ASSERT_TRUE (vst3);
    const auto block = stateBlockWithSettings (*this, facts, *vst3);
    ASSERT_GT (block.getSize(), 0u);
    restoreLv2 (*plugin, block);
    oro::test::pump (300);

    // Saved again, the state is the document that was restored.
    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);
    const auto savedBlock = stateStringOf (saved.toString());
    // Compared as parsed documents and not as bytes, since the VST3 block may end with data added
    // by the wrapper, which the XML reader leaves out.
    auto document = juce::AudioProcessor::getXmlFromBinary (savedBlock.getData(), (int) savedBlock.getSize());
    auto original = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    ASSERT_TRUE (document != nullptr && original != nullptr);
    EXPECT_EQ (document->toString(), original->toString());
}

// The LV2 bundle run by a lilv host (tools/lv2-render) against the VST3
// module run by JUCE's host: the same settings, the same history, the same
// samples.
TEST_P (PluginHost, Lv2BundleSoundsExactlyLikeTheVst3Module)
{
    const auto& facts = *GetParam();
    const auto uri = lv2UriOf (facts);
    for (const double rate : { 44100.0, 96000.0 })
    {
        auto vst3 = load (rate, 512);
        ASSERT_TRUE (vst3);
        // Arguments go by position: bundle, URI, rate and output file, followed by one name=value
        // pair for each setting.
        juce::StringArray command { ORO_LV2_RENDER, builtPluginsOf (facts.id).lv2, uri, juce::String (rate, 0) };
        const auto output = juce::File::createTempFile (".raw");
        command.add (output.getFullPathName());
        vst3->prepareToPlay (rate, 512);
        // Every band, and the polarity and output ramps.
        auto settings = facts.hostSettings;
        settings.push_back ({ facts.indexOfRole ("phaseOn"), 1.0f });
        settings.push_back ({ facts.indexOfRole ("outputVol"), 0.65f });
        for (const auto& s : settings)
        {
            vst3->getParameters()[s.index]->setValue (s.value);
            char text[64];
            // Nine significant digits are enough to bring any float back bit for bit; 0.65f is
            // written as 0.649999976. With fewer, the two plug-ins could run on slightly different
            // values and the samples would not match.
            std::snprintf (text, sizeof (text), "%s=%.9g", facts.parameters[(size_t) s.index].name, (double) s.value);
            command.add (text);
        }
        juce::ChildProcess renderer;
        // The renderer works in a process of its own while the VST3 instance is rendered here, so
        // the two share no state. Its error output is captured for the message if it fails.
        ASSERT_TRUE (renderer.start (command, juce::ChildProcess::wantStdErr));
        const auto vst3Sound = oro::lv2render::renderWithSameHistory (*vst3, [] (int ms) { oro::test::pump (ms); });
        ASSERT_TRUE (renderer.waitForProcessToFinish (30000));
        ASSERT_EQ (renderer.getExitCode(), 0u) << renderer.readAllProcessOutput();

        juce::MemoryBlock raw;
        ASSERT_TRUE (output.loadFileAsData (raw));
        output.deleteFile();
        // The sizes must agree before the copy, since the vector is sized by the VST3 result and a
        // longer file would write past its end.
        ASSERT_EQ (raw.getSize(), vst3Sound.size() * sizeof (float));
        std::vector<float> lv2Sound (vst3Sound.size());
        std::memcpy (lv2Sound.data(), raw.getData(), raw.getSize());
        size_t firstDifference = 0;
        // Stops at the first unequal sample, so reaching the end means all of them match. The
        // index and both values are reported, which shows whether the sounds part at once or only
        // later.
        while (firstDifference < lv2Sound.size() && lv2Sound[firstDifference] == vst3Sound[firstDifference])
            ++firstDifference;
        EXPECT_EQ (firstDifference, lv2Sound.size()) << "at " << rate << " Hz";
        if (firstDifference < lv2Sound.size())
            ADD_FAILURE() << lv2Sound[firstDifference] << " against " << vst3Sound[firstDifference];
    }
}

// The plug-in code becomes the end of each test's name, so it must be unique among the models and
// contain only characters GoogleTest accepts in names.
INSTANTIATE_TEST_SUITE_P (BothModels, PluginHost, ::testing::ValuesIn (oro::test::allModelFacts()),
                          [] (const ::testing::TestParamInfo<const ModelFacts*>& info) {
                              return std::string (info.param->pluginCode);
                          });

int main (int argc, char** argv)
{
    return oro::test::runAllTests (argc, argv);
}
