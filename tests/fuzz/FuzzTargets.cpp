// libFuzzer targets for every reader of outside input. One source, three
// targets per model, chosen at compile time by ORO_FUZZ_TARGET:
//   1  host state (setStateInformation)
//   2  program state (setCurrentProgramStateInformation)
//   3  preset file (loadPresetFile and both comparisons, either format)

#include "../processor/ModelUnderTest.h"

#include <cstdint>
#include <cstdlib>
#include <string>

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
        presetFile = processor->getPresetFolder().getChildFile ("Fuzz/Input.preset");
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
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& s = session();
    auto& p = *s.processor;
    const int length = (int) std::min<std::size_t> (size, 1 << 20);

#if ORO_FUZZ_TARGET == 1
    p.setStateInformation (data, length);
    p.setCurrentProgram ((int) (size % 12));
    // Stored preset paths are resolved by the editor and named for the host.
    (void) p.getPresetLibrary().resolve (p.getCurrentPresetPath());
    (void) p.getProgramName ((int) (size % 12));
#elif ORO_FUZZ_TARGET == 2
    p.setCurrentProgramStateInformation (data, length);
    (void) p.getPresetLibrary().resolve (p.getCurrentPresetPath());
#else
    s.presetFile.replaceWithData (data, (std::size_t) length);
    (void) p.legacyPresetDiffers (s.presetFile);
    (void) p.presetDocumentDiffers (oro::SafeXml::parseFile (s.presetFile));
    (void) p.loadPresetFile (s.presetFile.getFullPathName());
#endif

    checkInvariants (p);
    return 0;
}
