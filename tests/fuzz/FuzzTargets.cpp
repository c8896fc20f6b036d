// libFuzzer targets for every reader of outside input. One source, three
// targets per model, chosen at compile time by ORO_FUZZ_TARGET:
//   1  host state (the converters, then setStateInformation)
//   2  program state (the converters, then setCurrentProgramStateInformation)
//   3  preset file (the converters, then the store's load and both
//      comparisons, either format)

#include "../processor/ModelUnderTest.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <type_traits>

namespace
{
struct Session
{
    Session()
    {
        // Preset files go to a temporary documents folder, never the user's.
        char pattern[] = "/tmp/oro-fuzz-XXXXXX";
        if (const char* home = mkdtemp (pattern))
        {
            setenv ("HOME", home, 1);
            setenv ("XDG_CONFIG_HOME", (std::string (home) + "/.config").c_str(), 1);
        }
        processor = std::make_unique<Processor>();
        processor->prepareToPlay (48000.0, 64);
        presetFile = processor->getPresetStore().folder().getChildFile ("Fuzz/Input.preset");
        presetFile.getParentDirectory().createDirectory();
    }

    ~Session()
    {
        processor.reset();
        juce::File (getenv ("HOME")).deleteRecursively();
    }

    juce::ScopedJuceInitialiser_GUI juce;
    std::unique_ptr<Processor> processor;
    juce::File presetFile;
};

Session& session()
{
    static Session s;
    return s;
}

// Whatever was read must leave the processor usable: every value in range,
// audio finite.
void checkInvariants (Processor& p)
{
    for (int i = 0; i < p.getNumParameters(); ++i)
    {
        const float v = p.getParameter (i);
        if (! (v >= 0.0f && v <= 1.0f))
            abort();
    }
    juce::AudioBuffer<float> buffer (2, 64);
    for (int i = 0; i < 64; ++i)
        buffer.setSample (0, i, i % 2 ? 0.5f : -0.5f), buffer.setSample (1, i, 0.25f);
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
    for (int i = 0; i < 64; ++i)
        if (! std::isfinite (buffer.getSample (0, i)))
            abort();
}

// Whatever a converter decoded lands in a bank as values in range.
void checkApplied (const oro::ProgramBank& bank)
{
    for (int program = 0; program < oro::ProgramBank::numPrograms; ++program)
        for (int slot = 0; slot < 2; ++slot)
            for (int i = 0; i < Processor::numParameters; ++i)
            {
                const float v = bank.value (program, slot, i);
                if (! (v >= 0.0f && v <= 1.0f))
                    abort();
            }
}

// One slot's values, as an update of program 0.
[[maybe_unused]] std::optional<oro::ProgramUpdate> asSlotUpdate (const oro::SlotValues& values)
{
    oro::ProgramUpdate update;
    update.slots[0] = oro::SlotUpdate { {}, values };
    return update;
}

template <class Update>
void checkUpdate (const std::optional<Update>& update)
{
    if (! update)
        return;
    oro::ProgramBank bank (Processor::model());
    if constexpr (std::is_same_v<Update, oro::BankUpdate>)
        bank.apply (*update);
    else
        bank.apply (0, *update);
    checkApplied (bank);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& s = session();
    auto& p = *s.processor;
    const int length = (int) std::min<std::size_t> (size, 1 << 20);

    const auto& model = Processor::model();
#if ORO_FUZZ_TARGET == 1
    checkUpdate (oro::LegacyRecords::readStateBlock (model, data, length, false));
    checkUpdate (oro::PatchDocument::readWholeState (oro::SafeXml::fromStateBlock (data, length).get(), model));
    p.setStateInformation (data, length);
    p.setCurrentProgram ((int) (size % 12));
    // Stored preset paths are resolved by the editor and named for the host.
    (void) Probe::getPresetLibrary (p).resolve (Probe::currentPresetPath (p));
    (void) p.getProgramName ((int) (size % 12));
#elif ORO_FUZZ_TARGET == 2
    checkUpdate (oro::LegacyRecords::readProgramBlock (model, data, length, false));
    if (const auto program = oro::PatchDocument::readProgram (oro::SafeXml::fromStateBlock (data, length).get(), model))
        checkUpdate (program->update);
    p.setCurrentProgramStateInformation (data, length);
    (void) Probe::getPresetLibrary (p).resolve (Probe::currentPresetPath (p));
#else
    const juce::MemoryBlock content (data, (std::size_t) length);
    if (const auto values = oro::LegacyRecords::readPresetImage (model, content, false))
        checkUpdate (asSlotUpdate (*values));
    const auto document = oro::SafeXml::parse (data, (std::size_t) length);
    checkUpdate (asSlotUpdate (oro::PatchDocument::readPreset (document.get(), model).values));
    s.presetFile.replaceWithData (data, (std::size_t) length);
    (void) p.getPresetStore().differs (s.presetFile);
    (void) Probe::presetDocumentDiffers (p, oro::SafeXml::parseFile (s.presetFile));
    (void) p.getPresetStore().load (s.presetFile.getFullPathName());
#endif

    checkInvariants (p);
    return 0;
}
