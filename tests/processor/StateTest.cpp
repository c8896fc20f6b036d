#include "ModelUnderTest.h"

#include <AllModelFacts.h>
#include "StateFixtures.h"
#include "../common/UiTest.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace oro::test;

namespace
{
const juce::String productId = juce::String ("com.tolvar.") + modelFacts().name;
// Another model's, which this one refuses.
const juce::String otherProductId = [] {
    for (const auto* other : allModelFacts())
        if (juce::String (other->id) != modelFacts().id)
            return juce::String ("com.tolvar.") + other->name;
    return juce::String ("com.tolvar.another-model");
}();
const char* extension = modelFacts().extension;
const int numParameters = (int) expectedParameters().size();
// A stored 0.49 on the mid switch, quantised down to its position.
const float midSwitchFrom049 = modelFacts().midSwitchFrom049;

std::vector<float> defaults()
{
    std::vector<float> v;
    for (const auto& p : expectedParameters())
        v.push_back (p.defaultValue);
    return v;
}

// Values in the old convention: "bypass" stored as bypassed (0.0 = processing).
std::vector<float> legacyDefaults()
{
    auto v = defaults();
    v[0] = 0.0f;
    return v;
}

juce::File presetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
        .getChildFile ("Tolvar/Presets")
        .getChildFile (modelFacts().name);
}

juce::File writePresetFile (const juce::String& name, const void* data, size_t size)
{
    auto file = presetFolder().getChildFile (name);
    file.getParentDirectory().createDirectory();
    file.replaceWithData (data, size);
    return file;
}

juce::File writePresetFile (const juce::String& name, const juce::String& text)
{
    return writePresetFile (name, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// A preset document written by hand; values as (property, type, text).
juce::String presetDocument (const juce::String& propertiesAttributes, const std::vector<std::array<const char*, 3>>& values)
{
    juce::String text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tolvarPatch version=\"1.0\"><DeviceName>X</DeviceName><Properties "
                      + propertiesAttributes + ">";
    for (const auto& v : values)
        text << "<Value property=\"" << v[0] << "\" type=\"" << v[1] << "\">" << v[2] << "</Value>";
    return text + "</Properties></tolvarPatch>";
}

juce::String standardAttributes (const char* product = nullptr, const char* version = "2.0")
{
    return juce::String ("deviceProductID=\"") + (product ? product : productId.toRawUTF8()) + "\" deviceVersion=\"1.1.5\" presetVersion=\"" + version + "\"";
}

void expectValues (Processor& p, const std::vector<float>& expected)
{
    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (p.getParameter (i), expected[(size_t) i]) << p.getParameterName (i);
}
} // namespace

//==============================================================================
TEST (LegacyState, WholeStateBlockReplacesEverySlotAndAppliesTheCurrentProgram)
{
    Bytes block (stateBlockSize (legacyModel()));
    block.u16 (6, 1);
    for (int i = 0; i < 12; ++i)
    {
        auto a = legacyDefaults(), b = legacyDefaults();
        a[(size_t) midGainIndex()] = 0.01f * (float) i;
        b[(size_t) midGainIndex()] = 0.5f + 0.01f * (float) i;
        b[0] = 1.0f; // bypassed in the old sense
        b[(size_t) midSwitchIndex()] = 0.49f;
        writeProgramBlock (block, 8 + i * programBlockSize (legacyModel()), i % 2, "Folder\\A" + std::to_string (i) + extension, "B" + std::to_string (i), a, b, legacyModel());
    }

    Processor p;
    p.setStateInformation (block.data.data(), (int) block.data.size());
    EXPECT_EQ (Probe::getCurrentValue (p, midGainIndex()), 0.0f) << "program 0, slot A sounds at once, as the host shows it";
    EXPECT_EQ (p.getParameter (midGainIndex()), Probe::getCurrentValue (p, midGainIndex()));
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (2), "A2");
    EXPECT_EQ (p.getProgramName (3), "B3");

    for (int i = 0; i < 12; ++i)
    {
        p.setCurrentProgram (i);
        EXPECT_EQ (p.getSelectedSlot(), i % 2);
        EXPECT_EQ (p.getPresetPath (0), "Folder\\A" + juce::String (i) + extension);
        EXPECT_EQ (p.getPresetPath (1), "B" + juce::String (i));
        Probe::setSelectedSlot (p, 0);
        EXPECT_EQ (p.getParameter (midGainIndex()), 0.01f * (float) i);
        EXPECT_EQ (p.getParameter (0), 1.0f);
        Probe::setSelectedSlot (p, 1);
        EXPECT_EQ (p.getParameter (midGainIndex()), 0.5f + 0.01f * (float) i);
        EXPECT_EQ (p.getParameter (0), 0.0f) << "stored bypass 1.0 means processing off";
        EXPECT_EQ (p.getParameter (midSwitchIndex()), midSwitchFrom049);
    }
}

TEST (LegacyState, BlocksOfOtherSizesOrVersionsAreNotLegacy)
{
    Processor p;
    Bytes wrongVersion (stateBlockSize (legacyModel()));
    wrongVersion.u16 (6, 2);
    EXPECT_FALSE (Probe::readLegacyState (p, wrongVersion.data.data(), (int) wrongVersion.data.size()));
    Bytes wrongSize (stateBlockSize (legacyModel()) - 1);
    wrongSize.u16 (6, 1);
    EXPECT_FALSE (Probe::readLegacyState (p, wrongSize.data.data(), (int) wrongSize.data.size()));
    EXPECT_FALSE (Probe::readLegacyProgram (p, wrongSize.data.data(), 12));
    EXPECT_EQ (p.getPresetPath (0), juce::String ("Init") + extension);
}

TEST (LegacyState, ProgramBlockAppliesAtOnceAndClampsTheSlot)
{
    Bytes block (programBlockSize (legacyModel()));
    auto a = legacyDefaults(), b = legacyDefaults();
    b[(size_t) midGainIndex()] = 0.9f;
    b[(size_t) midSwitchIndex()] = 0.5f;
    writeProgramBlock (block, 0, 5, "A", "Sub\\Bright.x", a, b, legacyModel());

    Processor p;
    p.prepareToPlay (48000.0, 64);
    p.setCurrentProgramStateInformation (block.data.data(), (int) block.data.size());
    EXPECT_EQ (p.getSelectedSlot(), 1) << "slot 5 clamps to B";
    EXPECT_EQ (Probe::getCurrentValue (p, midGainIndex()), 0.9f);
    EXPECT_EQ (p.getParameter (midSwitchIndex()), 0.5f);
    EXPECT_EQ (p.getProgramName (0), "Bright");
}

TEST (LegacyPreset, LoadsWithTheOldConventionsConverted)
{
    auto values = legacyDefaults();
    values[0] = 0.0f;
    values[(size_t) midSwitchIndex()] = 0.49f;
    values[(size_t) midGainIndex()] = 0.8f;
    values[1] = 7.0f; // out of range: clamped
    const auto image = presetImage (values, legacyModel());
    const auto file = writePresetFile ("Legacy" + juce::String (extension), image.data.data(), image.data.size());

    Processor p;
    EXPECT_EQ (p.getPresetStore().load (file.getFullPathName()), oro::PresetStatus::legacyPresetLoaded);
    EXPECT_EQ (p.getParameter (0), 1.0f);
    EXPECT_EQ (p.getParameter (midSwitchIndex()), midSwitchFrom049);
    EXPECT_EQ (p.getParameter (midGainIndex()), 0.8f);
    EXPECT_EQ (p.getParameter (1), 1.0f);
    EXPECT_TRUE (p.getChangeFlags().isRaised (oro::ChangeFlags::Change::values));

    values[0] = 1.0f;
    const auto bypassed = presetImage (values, legacyModel());
    p.getPresetStore().load (writePresetFile ("Bypassed" + juce::String (extension), bypassed.data.data(), bypassed.data.size()).getFullPathName());
    EXPECT_EQ (p.getParameter (0), 0.0f);
}

TEST (LegacyPreset, HeaderChecks)
{
    const auto good = presetImage (legacyDefaults(), legacyModel());
    const struct
    {
        const char* what;
        int offset;
        std::uint8_t byte;
        int size;
        bool legacy;
    } cases[] = {
        { "intact", -1, 0, legacyModel().imageSize, true },
        { "version stored big-endian", 6, 0, legacyModel().imageSize, true },
        { "non-zero byte after the magic", 5, 'X', legacyModel().imageSize, false },
        { "version 2", 6, 2, legacyModel().imageSize, false },
        { "shorter than the image", -1, 0, legacyModel().imageSize - 1, false },
    };
    for (const auto& c : cases)
    {
        auto bytes = good.data;
        if (c.offset == 6 && c.byte == 0)
        {
            bytes[6] = 0;
            bytes[7] = 1;
        }
        else if (c.offset >= 0)
            bytes[(size_t) c.offset] = c.byte;
        bytes.resize ((size_t) c.size);
        const auto file = writePresetFile ("Header" + juce::String (extension), bytes.data(), bytes.size());
        Processor p;
        EXPECT_EQ (p.getPresetStore().load (file.getFullPathName()), c.legacy ? oro::PresetStatus::legacyPresetLoaded : oro::PresetStatus::notAPreset) << c.what;
    }
}

TEST (LegacyPreset, DifferenceCountsWholeStepsOnSwitches)
{
    Processor p;
    const int index = midSwitchIndex();
    const int steps = Processor::parameterInfo (index).steps;
    p.setParameter (index, 3.0f / (float) steps);

    auto values = legacyDefaults();
    values[(size_t) index] = 3.0f / (float) steps;
    const auto same = presetImage (values, legacyModel());
    EXPECT_FALSE (p.getPresetStore().differs (writePresetFile ("Same" + juce::String (extension), same.data.data(), same.data.size())));

    values[(size_t) index] = 4.0f / (float) steps;
    const auto above = presetImage (values, legacyModel());
    EXPECT_TRUE (p.getPresetStore().differs (writePresetFile ("Above" + juce::String (extension), above.data.data(), above.data.size())));

    p.setParameter (index, 3.4f / (float) steps); // less than a step off
    EXPECT_FALSE (p.getPresetStore().differs (writePresetFile ("Same" + juce::String (extension), same.data.data(), same.data.size())));
}

//==============================================================================
TEST (PatchDocument, ReadsHandWrittenPresets)
{
    const auto gainName = expectedParameters()[(size_t) midGainIndex()].name;
    const auto switchName = expectedParameters()[(size_t) midSwitchIndex()].name;
    const auto phaseName = "phaseOn";
    const struct
    {
        const char* what;
        juce::String text;
        int status;
        float gain;
        float phase;
    } cases[] = {
        { "standard", presetDocument (standardAttributes(), { { gainName, "number", "0.75000" }, { phaseName, "boolean", "true" } }), 1, 0.75f, 1.0f },
        { "TRUE is not true", presetDocument (standardAttributes(), { { phaseName, "boolean", "TRUE" } }), 1, 0.5f, 0.0f },
        { "newer version", presetDocument (standardAttributes (nullptr, "2.1"), { { gainName, "number", "0.25" } }), 4, 0.25f, 0.0f },
        { "other product", presetDocument (standardAttributes (otherProductId.toRawUTF8()), { { gainName, "number", "0.25" } }), 2, 0.5f, 0.0f },
        { "reordered attributes",
          presetDocument ("presetVersion=\"2.0\" deviceProductID=\"" + juce::String (productId) + "\" deviceVersion=\"1.1.5\"", { { gainName, "number", "0.25" } }),
          2, 0.5f, 0.0f },
        { "values outside the range", presetDocument (standardAttributes(), { { gainName, "number", "7.5" }, { "unknownName", "number", "1" } }), 1, 1.0f, 0.0f },
        { "not a number", presetDocument (standardAttributes(), { { gainName, "number", "loud" } }), 1, 0.0f, 0.0f },
        { "empty file", "", 0, 0.5f, 0.0f },
        { "no Properties", "<tolvarPatch version=\"1.0\"><DeviceName>X</DeviceName></tolvarPatch>", 0, 0.5f, 0.0f },
        { "case of the tags", "<TOLVARPATCH><properties " + standardAttributes() + "><Value property=\"" + gainName + "\">0.6</Value></properties></TOLVARPATCH>", 1, 0.6f, 0.0f },
    };
    for (const auto& c : cases)
    {
        Processor p;
        const auto file = writePresetFile ("Doc" + juce::String (extension), c.text);
        EXPECT_EQ ((int) p.getPresetStore().load (file.getFullPathName()), c.status) << c.what << " (the status numbers the loader reports)";
        EXPECT_EQ (p.getParameter (midGainIndex()), c.gain) << c.what;
        EXPECT_EQ (p.getParameter (indexOf (phaseName)), c.phase) << c.what;
    }

    Processor p;
    const int steps = Processor::parameterInfo (midSwitchIndex()).steps;
    p.getPresetStore().load (writePresetFile ("Step" + juce::String (extension), presetDocument (standardAttributes(), { { switchName, "number", "2" } })).getFullPathName());
    EXPECT_EQ (p.getParameter (midSwitchIndex()), 2.0f / (float) steps);
}

TEST (PatchDocument, PresetVariantHasTheExactForm)
{
    Processor p;
    p.setParameter (midSwitchIndex(), 2.0f / (float) Processor::parameterInfo (midSwitchIndex()).steps);
    p.setParameter (midGainIndex(), 0.3f);
    const auto text = Probe::createPatchDocument (p, oro::DocumentMode::preset)->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    const juce::String head = juce::String ("<tolvarPatch version=\"1.0\"><DeviceName>") + modelFacts().name
                            + "</DeviceName><Properties deviceProductID=\"" + productId
                            + "\" deviceVersion=\"1.1.5\" presetVersion=\"2.0\"><Value property=\"bypass\" type=\"boolean\">true</Value>"
                              "<Value property=\"highCutFreq\" type=\"number\">5</Value>";
    EXPECT_TRUE (text.startsWith (head)) << text;
    EXPECT_TRUE (text.contains (juce::String ("<Value property=\"") + expectedParameters()[(size_t) midSwitchIndex()].name + "\" type=\"number\">2</Value>"));
    EXPECT_TRUE (text.contains (juce::String ("<Value property=\"") + expectedParameters()[(size_t) midGainIndex()].name + "\" type=\"number\">0.30000</Value>"));
    EXPECT_TRUE (text.endsWith ("<Value property=\"outputVol\" type=\"number\">0.50000</Value></Properties></tolvarPatch>"));

    // The file just written compares equal; one moved value differs.
    EXPECT_FALSE (Probe::presetDocumentDiffers (p, Probe::createPatchDocument (p, oro::DocumentMode::preset)));
    auto document = Probe::createPatchDocument (p, oro::DocumentMode::preset);
    p.setParameter (midGainIndex(), 0.31f);
    EXPECT_TRUE (Probe::presetDocumentDiffers (p, std::move (document)));
}

//==============================================================================
TEST (HostState, RoundTripRestoresEverySlotPathAndSelection)
{
    Processor source;
    const int index = midSwitchIndex();
    const int steps = Processor::parameterInfo (index).steps;
    for (int program = 0; program < 12; ++program)
    {
        source.setCurrentProgram (program);
        for (int slot = 0; slot < 2; ++slot)
        {
            Probe::setSelectedSlot (source, slot);
            source.setParameter (midGainIndex(), 0.03f * (float) program + 0.4f * (float) slot);
            source.setParameter (index, (1.5f + (float) slot) / (float) steps); // between positions
            source.setParameter (0, slot == 0 ? 1.0f : 0.0f);
            source.setCurrentPresetPath ("Bank " + juce::String (program) + "\\Slot" + juce::String (slot) + extension);
        }
        Probe::setSelectedSlot (source, program % 2);
    }
    source.setCurrentProgram (7);

    juce::MemoryBlock state;
    source.getStateInformation (state);
    // The framework's block: magic, text length, the document, a zero byte.
    ASSERT_GT (state.getSize(), 9u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (state.getData()), 0x21324356u);

    Processor restored;
    restored.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (restored.getCurrentProgram(), 7);
    EXPECT_EQ (restored.getSelectedSlot(), 1);
    for (int program = 0; program < 12; ++program)
    {
        restored.setCurrentProgram (program);
        EXPECT_EQ (restored.getSelectedSlot(), program % 2) << program;
        for (int slot = 0; slot < 2; ++slot)
        {
            Probe::setSelectedSlot (restored, slot);
            EXPECT_EQ (restored.getParameter (midGainIndex()), std::stof (juce::String (0.03f * (float) program + 0.4f * (float) slot, 5).toStdString()));
            EXPECT_EQ (restored.getParameter (index), (1.0f + (float) slot) / (float) steps) << "between positions comes back as the lower one";
            EXPECT_EQ (restored.getParameter (0), slot == 0 ? 1.0f : 0.0f);
            EXPECT_EQ (restored.getCurrentPresetPath(), "Bank " + juce::String (program) + "\\Slot" + juce::String (slot) + extension);
        }
    }
}

TEST (HostState, SavedProgramAndSlotAreAppliedAndReported)
{
    HostListener listener;

    Processor source;
    source.setCurrentProgram (7);
    source.switchToSlot (1);
    source.setParameter (midGainIndex(), 0.9f);
    juce::MemoryBlock state;
    source.getStateInformation (state);

    Processor p;
    p.prepareToPlay (48000.0, 64);
    p.addListener (&listener);
    p.setStateInformation (state.getData(), (int) state.getSize());
    p.removeListener (&listener);
    EXPECT_EQ (p.getCurrentProgram(), 7);
    EXPECT_EQ (p.getSelectedSlot(), 1);
    EXPECT_EQ (Probe::getCurrentValue (p, midGainIndex()), 0.9f);
    EXPECT_GE (listener.changes, numParameters);
}

TEST (HostState, ExtraElementsAndGarbageChangeNothingOutsideTheSlots)
{
    Processor p;
    juce::String text = "<tolvarPatch version=\"1.0\"><Properties a=\"\" b=\"\" c=\"\" activePreset=\"13\">";
    for (int i = 0; i < 14; ++i)
    {
        text << "<Preset preset=\"" << i << "\" activeChannel=\"7\">";
        for (int c = 0; c < 3; ++c)
            text << "<Channel channel=\"" << c << "\" presetPath=\"P" << i << "-" << c << "\"><Value property=\"bypass\">false</Value></Channel>";
        text << "</Preset>";
    }
    text << "</Properties></tolvarPatch>";
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (text), block);
    p.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (p.getCurrentProgram(), 0);
    p.setCurrentProgram (11);
    EXPECT_EQ (p.getSelectedSlot(), 1) << "slot 7 clamps to B";
    EXPECT_EQ (p.getPresetPath (1), "P11-1");
    EXPECT_EQ (p.getParameter (0), 0.0f);

    Processor q;
    const char garbage[] = "VC2!\xff\xff\xff\x7f<tolvarPatch";
    q.setStateInformation (garbage, sizeof (garbage));
    q.setStateInformation (nullptr, 100);
    q.setCurrentProgramStateInformation (garbage, 3);
    expectValues (q, defaults());
}

// Anything after "Properties" (another element, text) leaves the saved
// program and slot in place: they are applied once, after the whole document.
TEST (HostState, SavedProgramSurvivesWhatFollowsTheProperties)
{
    Processor source;
    source.setCurrentProgram (7);
    source.switchToSlot (1);
    auto document = Probe::createPatchDocument (source, oro::DocumentMode::wholeState);
    document->createNewChildElement ("Extra");
    document->addTextElement ("trailing text");

    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*document, block);
    Processor p;
    p.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (p.getCurrentProgram(), 7);
    EXPECT_EQ (p.getSelectedSlot(), 1);
}

TEST (HostState, ProgramStateRoundTrip)
{
    Processor source;
    source.setCurrentProgram (4);
    source.setParameter (midGainIndex(), 0.2f);
    source.setCurrentPresetPath ("A.x");
    source.switchToSlot (1);
    source.setParameter (midGainIndex(), 0.8f);
    source.setCurrentPresetPath ("B.x");
    juce::MemoryBlock block;
    source.getCurrentProgramStateInformation (block);

    Processor p;
    p.setCurrentProgram (2);
    p.setCurrentProgramStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (p.getCurrentProgram(), 2);
    EXPECT_EQ (p.getSelectedSlot(), 1);
    EXPECT_EQ (Probe::getCurrentValue (p, midGainIndex()), 0.8f);
    EXPECT_EQ (p.getPresetPath (0), "A.x");
    p.switchToSlot (0);
    EXPECT_EQ (p.getParameter (midGainIndex()), 0.2f);
}

//==============================================================================
// Host state and program state saved by an earlier build (before the
// program bank and the stored-state converters became a module of their own),
// with every program and slot set apart: they restore and save again byte for
// byte, on the saved program and slot.
TEST (HostState, StateSavedByAnEarlierBuildComesBackByteForByte)
{
    const juce::File fixtures (ORO_STATE_FIXTURES_DIR);
    juce::MemoryBlock saved, program;
    ASSERT_TRUE (fixtures.getChildFile ("state.bin").loadFileAsData (saved));
    ASSERT_TRUE (fixtures.getChildFile ("program.bin").loadFileAsData (program));

    Processor p;
    p.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (p.getCurrentProgram(), 5);
    EXPECT_EQ (p.getSelectedSlot(), 1);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (p.getProgramName (i), juce::String::fromUTF8 ("Gr\xc3\xbcn ") + juce::String (i) + (i == 5 || i % 2 ? "B" : "A"));
    juce::MemoryBlock again;
    p.getStateInformation (again);
    EXPECT_TRUE (again == saved) << again.toString();

    Processor q;
    q.setCurrentProgramStateInformation (program.getData(), (int) program.getSize());
    juce::MemoryBlock programAgain;
    q.getCurrentProgramStateInformation (programAgain);
    EXPECT_TRUE (programAgain == program);
    p.getCurrentProgramStateInformation (programAgain);
    EXPECT_TRUE (programAgain == program) << "program 5 of the whole state";
}

TEST (PresetLibrary, ProgramNamesComeFromPresetPaths)
{
    const struct
    {
        const char* path;
        const char* name;
    } cases[] = { { "Vocals\\Bright.to7p", "Bright" }, { "Old\\Preset", "Preset" }, { "a.b\\c", "c" }, { "Init.to3p", "Init" } };
    Processor p;
    for (const auto& c : cases)
    {
        p.setCurrentPresetPath (c.path);
        EXPECT_EQ (p.getProgramName (0), c.name) << c.path;
    }
}

TEST (PresetLibrary, PathsOutsideTheFolderAreNeverUsed)
{
    Processor p;
    const auto& library = Probe::getPresetLibrary (p);
    EXPECT_TRUE (library.resolve ("Vocals\\Bright.x").has_value());
    EXPECT_EQ (*library.resolve ("Vocals\\Bright.x"), presetFolder().getChildFile ("Vocals/Bright.x"));
    for (const char* bad : { "..\\escape.x", "Vocals\\..\\..\\escape.x", "C:\\Windows\\x", "\\\\server\\share", "/etc/passwd", "", "a\\\\b" })
        EXPECT_FALSE (library.resolve (bad).has_value()) << bad;

    // A file outside, and one reached through a link that leads outside.
    const auto outside = presetFolder().getParentDirectory().getChildFile (juce::String ("Outside") + extension);
    outside.replaceWithText (presetDocument (standardAttributes(), { { "outputVol", "number", "1.0" } }));
    EXPECT_EQ (p.getPresetStore().load (outside.getFullPathName()), oro::PresetStatus::notAPreset);
    EXPECT_EQ (p.getPresetStore().load (presetFolder().getFullPathName() + "/../" + outside.getFileName()), oro::PresetStatus::notAPreset);
    presetFolder().createDirectory();
    const auto link = presetFolder().getChildFile ("LinkOut");
    link.deleteFile();
    ASSERT_TRUE (outside.getParentDirectory().createSymbolicLink (link, true));
    EXPECT_EQ (p.getPresetStore().load (link.getChildFile (outside.getFileName()).getFullPathName()), oro::PresetStatus::notAPreset);
    EXPECT_FALSE (p.getPresetStore().save (link.getChildFile ("Saved.x")));
    EXPECT_FALSE (p.getPresetStore().save (outside));
    EXPECT_EQ (p.getParameter (numParameters - 1), 0.5f);
    EXPECT_EQ (p.getPresetStore().load (presetFolder().getChildFile ("Missing.x").getFullPathName()), oro::PresetStatus::notAPreset);
}

TEST (PresetLibrary, SavedPresetsAreCompleteAndLoadBack)
{
    Processor p;
    p.setParameter (midGainIndex(), 0.65f);
    const auto file = presetFolder().getChildFile ("Saved/Mine" + juce::String (extension));
    ASSERT_TRUE (p.getPresetStore().save (file));
    ASSERT_TRUE (p.getPresetStore().save (file)); // replacing an existing file
    EXPECT_TRUE (file.loadFileAsString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 1) << "no temporary file left behind";

    Processor q;
    EXPECT_EQ (q.getPresetStore().load (file.getFullPathName()), oro::PresetStatus::presetLoaded);
    EXPECT_EQ (q.getParameter (midGainIndex()), 0.65f);
    EXPECT_FALSE (Probe::presetDocumentDiffers (q, juce::XmlDocument::parse (file)));
}

//==============================================================================
TEST (ABSlots, SwitchingCopyingAndAutomationKeepTheSlotsApart)
{
    Processor p;
    p.prepareToPlay (48000.0, 64);
    const int index = midSwitchIndex();
    p.setParameter (index, 0.37f);
    p.setParameter (midGainIndex(), 0.2f);

    p.switchToSlot (1);
    EXPECT_EQ (p.getParameter (midGainIndex()), 0.5f);
    p.getParameters()[midGainIndex()]->setValue (0.9f); // automation while B is selected
    p.switchToSlot (0);
    EXPECT_EQ (p.getParameter (index), 0.37f) << "between positions, restored exactly";
    EXPECT_EQ (p.getParameter (midGainIndex()), 0.2f);
    EXPECT_EQ (Probe::getCurrentValue (p, midGainIndex()), 0.2f);

    p.setCurrentPresetPath ("A.x");
    Probe::setSelectedSlot (p, 1);
    p.setCurrentPresetPath ("B.x");
    Probe::setSelectedSlot (p, 0);
    p.copySlot (0, 1);
    p.copySlot (0, 5); // ignored
    p.switchToSlot (1);
    EXPECT_EQ (p.getParameter (midGainIndex()), 0.2f);
    EXPECT_EQ (p.getCurrentPresetPath(), "B.x") << "paths are not copied";
    EXPECT_TRUE (p.getChangeFlags().isRaised (oro::ChangeFlags::Change::preset));
}

TEST (SafeXml, TextTheParserCannotTakeIsRefused)
{
    using oro::SafeXml;
    EXPECT_TRUE (SafeXml::isStrictUtf8 ("plain \xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb5", 15));
    for (const char* bad : { "ends inside \xc9", "\xc0\xaf overlong", "\xed\xa0\x80 surrogate", "\xf5\x80\x80\x80 too high", "\xff" })
        EXPECT_FALSE (SafeXml::isStrictUtf8 (bad, std::strlen (bad))) << bad;

    const std::string truncated = "<tolvarPatch><a>text\xc9";
    EXPECT_EQ (SafeXml::parse (truncated.data(), truncated.size()), nullptr);

    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    EXPECT_EQ (SafeXml::parse (deep.data(), deep.size()), nullptr);

    const std::string good = "\xef\xbb\xbf<?xml version=\"1.0\"?>\n<!-- saved --><tolvarPatch b=\"2\" a='&lt;&#65;&#x42;&amp;'>"
                             "<Properties/>  <![CDATA[raw <text>]]><!-- note -->tail &quot;x&quot;</tolvarPatch>\n";
    const auto parsed = SafeXml::parse (good.data(), good.size());
    ASSERT_NE (parsed, nullptr);
    EXPECT_EQ (parsed->getAttributeName (0), "b") << "attributes keep their order";
    EXPECT_EQ (parsed->getAttributeValue (1), "<AB&");
    EXPECT_EQ (parsed->getAllSubText(), "raw <text>tail \"x\"");
    EXPECT_NE (parsed->getChildByName ("Properties"), nullptr);

    for (const char* bad : { "<a><?x</a>", "<a>&unknown;</a>", "<a b=\"1\" b=\"2\"/>", "<a></b>", "<a>", "<a/><b/>", "<a b=1/>",
                             "<a><!-- open</a>", "<a>&#0;</a>", "<a b=\"<\"/>", "<a/>trailing",
                             // No document type, so no entity can be defined or expanded.
                             "<!DOCTYPE a><a/>", "<!DOCTYPE a [<!ENTITY x \"y\">]><a>&x;</a>",
                             "<!DOCTYPE a [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;\">]><a>&c;&c;</a>",
                             "<!DOCTYPE a SYSTEM \"file:///etc/passwd\"><a/>" })
        EXPECT_EQ (SafeXml::parse (bad, std::strlen (bad)), nullptr) << bad;

    // Through the host state: a block whose text ends in a broken sequence.
    juce::MemoryBlock block;
    block.append ("VC2!", 4);
    const std::uint32_t length = (std::uint32_t) truncated.size();
    block.append (&length, 4);
    block.append (truncated.data(), truncated.size());
    Processor p;
    p.setStateInformation (block.getData(), (int) block.getSize());
    expectValues (p, defaults());
}

// A program change made off the message thread (a host's own thread) reaches
// the host again from the message thread, where hosts that keep their own
// copy of the values take it.
TEST (HostRefresh, ProgramChangesOffTheMessageThreadAreSentAgainFromTheMessageThread)
{
    struct Log : juce::AudioProcessorListener
    {
        std::vector<std::pair<int, float>> onMessageThread;
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            if (juce::MessageManager::existsAndIsCurrentThread())
                onMessageThread.push_back ({ index, value });
        }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    } host;

    auto a = legacyDefaults(), b = legacyDefaults();
    a[(size_t) midGainIndex()] = 0.8f;
    Bytes block (programBlockSize (legacyModel()));
    writeProgramBlock (block, 0, 0, "Old", "", a, b, legacyModel());

    Processor p;
    oro::test::pump (100);
    p.addListener (&host);
    std::thread hostThread ([&] { p.setCurrentProgramStateInformation (block.data.data(), (int) block.data.size()); });
    hostThread.join();
    EXPECT_TRUE (Probe::isHostRefreshPending (p));
    EXPECT_TRUE (host.onMessageThread.empty());
    oro::test::pump (200);
    p.removeListener (&host);
    EXPECT_FALSE (Probe::isHostRefreshPending (p));
    ASSERT_EQ (host.onMessageThread.size(), (size_t) numParameters);
    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (host.onMessageThread[(size_t) i], std::make_pair (i, p.getParameter (i)));
    EXPECT_EQ (p.getParameter (midGainIndex()), 0.8f);
}

//==============================================================================
// Hostile input: documents and folders that a shared project or preset folder
// may hold. Each is refused or handled within a time bound far below what a
// reader whose cost grows faster than its input would take, and nothing
// outside the preset folder is read or written.

namespace
{
double secondsFor (const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
}

// A document of about size bytes: head, then piece repeated, then tail.
std::string repeatedDocument (const std::string& head, const std::string& piece, const std::string& tail, std::size_t size)
{
    std::string text = head;
    text.reserve (size);
    while (text.size() + piece.size() + tail.size() <= size)
        text += piece;
    return text + tail;
}

juce::MemoryBlock stateBlockOf (const std::string& text)
{
    juce::MemoryBlock block;
    block.append ("VC2!", 4);
    const auto length = (std::uint32_t) text.size();
    block.append (&length, 4);
    block.append (text.data(), text.size());
    block.append ("", 1);
    return block;
}
} // namespace

TEST (HostileInput, DocumentsOfEveryKindAreReadOrRefusedInLinearTime)
{
    using oro::SafeXml;
    const std::size_t size = SafeXml::maximumBytes - 16;
    std::string nested;
    for (int i = 0; i < SafeXml::maximumDepth; ++i)
        nested += "<a>";
    std::string unnested;
    for (int i = 0; i < SafeXml::maximumDepth; ++i)
        unnested += "</a>";

    // The plug-in's own whole state at 4 MB: long stored preset paths.
    Processor source;
    const auto pathLength = (int) (size / 24) - 1200;
    for (int program = 0; program < 12; ++program)
    {
        source.setCurrentProgram (program);
        for (int slot = 0; slot < 2; ++slot)
        {
            Probe::setSelectedSlot (source, slot);
            source.setCurrentPresetPath (juce::String::repeatedString ("p", pathLength));
        }
    }
    const auto ownShape = Probe::createPatchDocument (source, oro::DocumentMode::wholeState)->toString().toStdString();
    ASSERT_GT (ownShape.size(), size - 64 * 1024);
    ASSERT_LE (ownShape.size(), SafeXml::maximumBytes);

    const struct
    {
        const char* kind;
        std::string text;
        bool accepted;
    } cases[] = {
        { "own shape", ownShape, true },
        { "text lines", repeatedDocument ("<tolvarPatch>", "a short line of text\n", "</tolvarPatch>", size), false },
        { "text pieces between entities", repeatedDocument ("<tolvarPatch>", "x&amp;", "</tolvarPatch>", size), false },
        { "empty elements", repeatedDocument ("<tolvarPatch>", "<a/>", "</tolvarPatch>", size), false },
        { "elements in comments", repeatedDocument ("<tolvarPatch><!--", "<a/>", "--></tolvarPatch>", size), true },
        { "deep nesting to the limit", "<tolvarPatch>" + nested + "text" + unnested + "</tolvarPatch>", true },
        { "deep nesting with long text", repeatedDocument ("<tolvarPatch>" + nested, "text ", unnested + "</tolvarPatch>", size), false },
        { "nesting beyond the limit", "<tolvarPatch>" + nested + "<a>" + "</a>" + unnested + "</tolvarPatch>", false },
        { "longest text", "<tolvarPatch>" + std::string (SafeXml::maximumTextBytes, 'x') + "</tolvarPatch>", true },
        { "text beyond the bound", "<tolvarPatch>" + std::string (SafeXml::maximumTextBytes + 1, 'x') + "</tolvarPatch>", false },
        { "quoted signs", "<tolvarPatch a=\"=>='\" b='\"=\"'/>", true },
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<juce::XmlElement> parsed;
        const double seconds = secondsFor ([&] { parsed = SafeXml::parse (c.text.data(), c.text.size()); });
        EXPECT_EQ (parsed != nullptr, c.accepted) << c.kind;
        EXPECT_LT (seconds, 1.0) << c.kind;
    }

    // Ever new tag and attribute names: elements of 40 attributes whose
    // names all differ and arrive in descending order (each one would go to
    // the front of the framework's sorted name pool), then as many names as a
    // document may hold, each new, over the whole size.
    const auto unique = std::to_string (juce::Time::getHighResolutionTicks() % 1000000);
    std::string distinct = "<tolvarPatch>";
    for (int e = 0, name = 200000; e < SafeXml::maximumElements - 10; ++e)
    {
        distinct += "<e";
        for (int a = 0; a < SafeXml::maximumAttributesPerElement; ++a)
            distinct += " d" + unique + "_" + std::to_string (name--) + "=\"1\"";
        distinct += "/>";
    }
    distinct += "</tolvarPatch>";
    const auto namesUpTo = [&] (int count) {
        std::string text = "<tolvarPatch>";
        for (int e = 0; text.size() < size - 4096; ++e)
            text += "<e b" + unique + "_" + std::to_string (e % (count - 2)) + "=\"1\">" + std::string (1000, 'x') + "</e>";
        return text + "</tolvarPatch>";
    };
    const struct
    {
        const char* kind;
        std::string text;
        bool accepted;
    } nameCases[] = {
        { "ever new names", distinct, false },
        { "as many names as allowed", namesUpTo (SafeXml::maximumDistinctNames), true },
        { "one name more", namesUpTo (SafeXml::maximumDistinctNames + 1), false },
    };
    ASSERT_LT (distinct.size(), SafeXml::maximumBytes);
    for (const auto& c : nameCases)
    {
        std::unique_ptr<juce::XmlElement> parsed;
        const double seconds = secondsFor ([&] { parsed = SafeXml::parse (c.text.data(), c.text.size()); });
        EXPECT_EQ (parsed != nullptr, c.accepted) << c.kind;
        EXPECT_LT (seconds, 1.0) << c.kind;
    }

    // Many distinct attributes on one element: refused past the bound.
    std::string attributes = "<tolvarPatch";
    for (int i = 0; attributes.size() < size - 16; ++i)
        attributes += " a" + std::to_string (i) + "=\"1\"";
    attributes += "/>";
    const double attributeSeconds = secondsFor ([&] { EXPECT_EQ (SafeXml::parse (attributes.data(), attributes.size()), nullptr); });
    EXPECT_LT (attributeSeconds, 1.0);

    // The bounds themselves: up to them a document is read.
    const auto elements = [] (int n) { return "<tolvarPatch>" + repeatedDocument ("", "<a/>", "", 4 * (std::size_t) (n - 1)) + "</tolvarPatch>"; };
    const auto withAttributes = [] (int n) {
        std::string text = "<tolvarPatch";
        for (int i = 0; i < n; ++i)
            text += " a" + std::to_string (i) + "=\"" + std::to_string (i) + "\"";
        return text + "/>";
    };
    for (const auto& [text, accepted] : { std::pair { elements (SafeXml::maximumElements), true },
                                          std::pair { elements (SafeXml::maximumElements + 1), false },
                                          std::pair { withAttributes (SafeXml::maximumAttributesPerElement), true },
                                          std::pair { withAttributes (SafeXml::maximumAttributesPerElement + 1), false } })
        EXPECT_EQ (SafeXml::parse (text.data(), text.size()) != nullptr, accepted) << text.substr (0, 60);

    const auto many = SafeXml::parse (elements (1000).data(), elements (1000).size());
    ASSERT_NE (many, nullptr);
    EXPECT_EQ (many->getNumChildElements(), 999) << "children keep their number and order";
    const auto ordered = withAttributes (SafeXml::maximumAttributesPerElement);
    const auto parsedAttributes = SafeXml::parse (ordered.data(), ordered.size());
    ASSERT_NE (parsedAttributes, nullptr);
    EXPECT_EQ (parsedAttributes->getAttributeValue (39), "39");

    // Through the host state: the 4 MB text document changes nothing, quickly.
    Processor p;
    const auto block = stateBlockOf (cases[1].text);
    EXPECT_LT (secondsFor ([&] { p.setStateInformation (block.getData(), (int) block.getSize()); }), 1.0);
    expectValues (p, defaults());
}

// Documents the reader accepts at its element bound, shaped so that the
// stored-state converters walk every element: one preset of values only, and
// whole states of as many Properties as fit. Every path that decodes them
// (host state, program state, preset file, the modified mark) takes them in
// bounded time and applies only what they name.
TEST (HostileInput, DocumentsAtTheReaderBoundsShapedForTheConvertersStayLinear)
{
    using oro::SafeXml;
    const std::string gain = expectedParameters()[(size_t) midGainIndex()].name;
    const std::string value = "<Value property=\"" + gain + "\">0.25</Value>";

    // Root, Properties and values up to the bound.
    std::string values = "<tolvarPatch><Properties " + standardAttributes().toStdString() + ">";
    for (int i = 0; i < SafeXml::maximumElements - 2; ++i)
        values += value;
    values += "</Properties></tolvarPatch>";

    // Root and Properties / Preset / Channel / Value groups up to the bound,
    // each saying it was saved on slot B of program 0 but holding slot A only.
    std::string properties = "<tolvarPatch>";
    for (int i = 0; i < (SafeXml::maximumElements - 1) / 4; ++i)
        properties += "<Properties a=\"\" b=\"\" c=\"\" activePreset=\"0\"><Preset preset=\"0\" activeChannel=\"1\">"
                      "<Channel channel=\"0\" presetPath=\"P\">" + value + "</Channel></Preset></Properties>";
    properties += "</tolvarPatch>";

    for (const auto* text : { &values, &properties })
    {
        ASSERT_NE (SafeXml::parse (text->data(), text->size()), nullptr) << "within the bounds";
        const auto block = stateBlockOf (*text);
        const auto file = writePresetFile ("Bound" + juce::String (extension), juce::String (*text));

        Processor state, program, preset;
        EXPECT_LT (secondsFor ([&] { state.setStateInformation (block.getData(), (int) block.getSize()); }), 1.0);
        EXPECT_LT (secondsFor ([&] { program.setCurrentProgramStateInformation (block.getData(), (int) block.getSize()); }), 1.0);
        EXPECT_LT (secondsFor ([&] { preset.getPresetStore().load (file.getFullPathName()); }), 1.0);
        EXPECT_LT (secondsFor ([&] { (void) Probe::presetDocumentDiffers (preset, oro::SafeXml::parseFile (file)); }), 1.0);

        if (text == &values)
        {
            EXPECT_FLOAT_EQ (preset.getParameter (midGainIndex()), 0.25f) << "the preset's one value, named many times";
            expectValues (state, defaults()); // its values are no programs' slots
        }
        else
        {
            EXPECT_EQ (state.getSelectedSlot(), 0) << "the saved slot B was never read";
            EXPECT_FLOAT_EQ (state.getParameter (midGainIndex()), 0.25f);
            EXPECT_EQ (state.getPresetPath (0), "P");
            Probe::setSelectedSlot (state, 1);
            EXPECT_FLOAT_EQ (state.getParameter (midGainIndex()), 0.5f) << "slot B was never named";
            EXPECT_EQ (preset.getPresetStore().load (file.getFullPathName()), oro::PresetStatus::presetOfAnotherProduct);
        }
    }
}

TEST (HostileInput, LongAndDeepStoredPathsAreRefusedBeforeAnyFileIsBuilt)
{
    Processor p;
    const auto& library = Probe::getPresetLibrary (p);
    const juce::String megabytePath = juce::String::repeatedString ("a\\", 512 * 1024) + "x" + extension;
    const juce::String name255 = juce::String::repeatedString ("n", 255);
    const juce::String deep17 = juce::String::repeatedString ("d\\", 16) + "x" + extension;
    const juce::String deep18 = juce::String::repeatedString ("d\\", 17) + "x" + extension;
    const juce::String long4097 = juce::String::repeatedString (name255 + "\\", 16) + juce::String::repeatedString ("z", 4097 - 16 * 256);
    const struct
    {
        juce::String path;
        bool resolves;
    } cases[] = {
        { megabytePath, false }, { deep18, false }, { deep17, true },           { long4097, false },
        { name255, true },       { name255 + "n", false }, { "ok\\" + name255, true },
    };
    for (const auto& c : cases)
    {
        bool resolved = false;
        EXPECT_LT (secondsFor ([&] { resolved = library.resolve (c.path).has_value(); }), 0.5) << c.path.length();
        EXPECT_EQ (resolved, c.resolves) << c.path.substring (0, 40) << "... (" << c.path.length() << ")";
    }

    // From a host project: a path beyond the bounds is dropped as it is
    // decoded (the slot keeps the default path, so no label or program name
    // carries a megabyte), one within them is kept as stored, resolvable or
    // not; all without delay.
    const auto restoredPath = [&] (const juce::String& stored) {
        auto document = Probe::createPatchDocument (p, oro::DocumentMode::wholeState);
        document->getChildByName ("Properties")->getChildElement (0)->getChildElement (0)->setAttribute ("presetPath", stored);
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (*document, block);
        p.setCurrentProgram (3);
        EXPECT_LT (secondsFor ([&] { p.setStateInformation (block.getData(), (int) block.getSize()); }), 2.0);
        return p.getCurrentPresetPath();
    };
    const juce::String defaultPath = Processor::model().defaultPresetPath;
    for (const auto& c : cases)
        EXPECT_EQ (restoredPath (c.path), c.path == megabytePath || c.path == long4097 || c.path == deep18 || c.path == name255 + "n" ? defaultPath : c.path)
            << c.path.substring (0, 40) << "... (" << c.path.length() << ")";
    restoredPath (megabytePath);
    EXPECT_EQ (p.getProgramName (0), oro::PresetLibrary::nameOf (defaultPath));
    EXPECT_EQ (p.getPresetStore().load (presetFolder().getFullPathName() + "/" + megabytePath.replaceCharacter ('\\', '/')), oro::PresetStatus::notAPreset);
}

// Links below the preset folder whose resolution is longer than the path
// limit: the real path cannot be worked out, and that counts as outside.
TEST (HostileInput, LinksResolvingBeyondThePathLimitLeadNowhere)
{
    Processor p;
    presetFolder().createDirectory();
    const auto outside = presetFolder().getParentDirectory().getParentDirectory().getChildFile ("Far");
    outside.deleteRecursively();
    ASSERT_TRUE (outside.createDirectory());

    // Far/<24 folders of 200 letters>, made step by step (no path that long
    // can be named at once), with a preset at the bottom.
    int dir = open (outside.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE (dir, 0);
    int halfway = -1;
    const std::string folderName (200, 'f');
    for (int i = 0; i < 24; ++i)
    {
        ASSERT_EQ (mkdirat (dir, folderName.c_str(), 0755), 0);
        const int next = openat (dir, folderName.c_str(), O_RDONLY | O_DIRECTORY);
        if (i == 11)
            halfway = dup (next);
        close (dir);
        dir = next;
        ASSERT_GE (dir, 0);
    }
    const auto secret = presetDocument (standardAttributes(), { { "outputVol", "number", "1.0" } });
    const std::string secretName = std::string ("Secret") + extension;
    const int fd = openat (dir, secretName.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE (fd, 0);
    ASSERT_EQ (write (fd, secret.toRawUTF8(), secret.getNumBytesAsUTF8()), (ssize_t) secret.getNumBytesAsUTF8());
    close (fd);

    // Two links, each within the limit: Outside leads twelve folders down,
    // its Next twelve more. Together they resolve beyond the path limit.
    juce::String halfwayPath = outside.getFullPathName(), rest;
    for (int i = 0; i < 12; ++i)
    {
        halfwayPath += "/" + juce::String (folderName);
        rest += juce::String (i == 0 ? "" : "/") + juce::String (folderName);
    }
    ASSERT_EQ (symlinkat (rest.toRawUTF8(), halfway, "Next"), 0);
    close (halfway);
    const auto link = presetFolder().getChildFile ("Outside");
    link.deleteFile();
    ASSERT_EQ (symlink (halfwayPath.toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
    const auto through = link.getChildFile ("Next");

    EXPECT_FALSE (Probe::getPresetLibrary (p).contains (through.getChildFile (secretName)));
    EXPECT_EQ (p.getPresetStore().load (through.getChildFile (secretName).getFullPathName()), oro::PresetStatus::notAPreset);
    EXPECT_FALSE (p.getPresetStore().differs (through.getChildFile (secretName)));
    EXPECT_FALSE (Probe::getPresetLibrary (p).resolve ("Outside\\Next\\" + juce::String (secretName)).has_value());
    EXPECT_FALSE (p.getPresetStore().save (through.getChildFile (juce::String ("Written") + extension)));
    EXPECT_FALSE (p.getPresetStore().save (link.getChildFile (juce::String ("Written") + extension)));
    const std::string writtenName = std::string ("Written") + extension;
    EXPECT_NE (faccessat (dir, writtenName.c_str(), F_OK, 0), 0) << "nothing written outside";
    EXPECT_EQ (p.getParameter (numParameters - 1), 0.5f) << "nothing read from outside";
    close (dir);
    link.deleteFile();
    outside.deleteRecursively();
}

// Whatever sits in the preset folder under a preset's name, only regular
// files are opened: a pipe would block its reader for good.
TEST (HostileInput, OnlyRegularFilesAreOpened)
{
    Processor p;
    presetFolder().createDirectory();
    const auto pipe = presetFolder().getChildFile (juce::String ("Pipe") + extension);
    pipe.deleteFile();
    ASSERT_EQ (mkfifo (pipe.getFullPathName().toRawUTF8(), 0644), 0);
    const auto folder = presetFolder().getChildFile (juce::String ("Folder") + extension);
    folder.createDirectory();

    for (const auto& file : { pipe, folder, juce::File ("/dev/zero"), juce::File ("/dev/null") })
    {
        EXPECT_LT (secondsFor ([&] {
                       EXPECT_EQ (p.getPresetStore().load (file.getFullPathName()), oro::PresetStatus::notAPreset) << file.getFullPathName();
                       EXPECT_FALSE (p.getPresetStore().differs (file));
                       EXPECT_EQ (oro::SafeXml::parseFile (file), nullptr);
                       EXPECT_FALSE (Probe::getPresetLibrary (p).readFile (file).has_value());
                   }),
                   1.0);
    }
    p.setCurrentPresetPath (juce::String ("Pipe") + extension);
    EXPECT_FALSE (p.getPresetStore().save (pipe)) << "a pipe is not replaced";
    struct stat info {};
    ASSERT_EQ (lstat (pipe.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_TRUE (S_ISFIFO (info.st_mode));
    pipe.deleteFile();
}

// The longest name the file system takes saves and loads back, and the
// temporary the save goes through is gone afterwards.
TEST (HostileInput, LongestLegalNamesSaveWithoutLeavingTemporaries)
{
    Processor p;
    p.setParameter (midGainIndex(), 0.3f);
    const auto folder = presetFolder().getChildFile ("Long");
    folder.deleteRecursively();
    const juce::String ext (extension);
    const auto longest = folder.getChildFile (juce::String::repeatedString ("l", 255 - ext.length()) + ext);
    ASSERT_TRUE (p.getPresetStore().save (longest));
    ASSERT_TRUE (p.getPresetStore().save (longest)) << "and over itself";
    EXPECT_FALSE (p.getPresetStore().save (folder.getChildFile (juce::String::repeatedString ("l", 256 - ext.length()) + ext)));
    EXPECT_EQ (folder.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, false).size(), 1);
    EXPECT_EQ (folder.findChildFiles (juce::File::findFilesAndDirectories, false).size(), 1) << "no hidden temporary either";

    Processor q;
    EXPECT_EQ (q.getPresetStore().load (longest.getFullPathName()), oro::PresetStatus::presetLoaded);
    EXPECT_EQ (q.getParameter (midGainIndex()), 0.3f);
}

// What a save does to what is already there: a replaced preset keeps its
// permissions, one the user made read-only is refused and left as it was,
// and a write that fails takes back the folders it made (the file system's
// size limit for this process makes it fail after the folders).
TEST (HostileInput, SavesKeepPermissionsRefuseReadOnlyPresetsAndTakeBackTheirFolders)
{
    Processor p;
    const juce::String ext (extension);
    const auto folder = presetFolder().getChildFile ("Modes");
    folder.deleteRecursively();
    ASSERT_TRUE (folder.createDirectory());
    const auto modeOf = [] (const juce::File& f) {
        struct stat info {};
        return lstat (f.getFullPathName().toRawUTF8(), &info) == 0 ? (int) (info.st_mode & 07777) : -1;
    };
    const struct
    {
        int mode;
        bool saved;
    } cases[] = { { 0600, true }, { 0664, true }, { 0644, true }, { 0444, false }, { 0400, false } };
    for (const auto& c : cases)
    {
        const auto file = folder.getChildFile ("Mode " + juce::String::toHexString (c.mode) + ext);
        ASSERT_TRUE (file.replaceWithText ("original"));
        ASSERT_EQ (chmod (file.getFullPathName().toRawUTF8(), (mode_t) c.mode), 0);
        EXPECT_EQ ((bool) p.getPresetStore().save (file), c.saved) << std::oct << c.mode;
        EXPECT_EQ (modeOf (file), c.mode) << std::oct << c.mode;
        EXPECT_EQ (file.loadFileAsString() == "original", ! c.saved) << std::oct << c.mode;
        chmod (file.getFullPathName().toRawUTF8(), 0644);
    }

    struct rlimit old {};
    ASSERT_EQ (getrlimit (RLIMIT_FSIZE, &old), 0);
    auto small = old;
    small.rlim_cur = 16;
    const auto oldHandler = signal (SIGXFSZ, SIG_IGN);
    ASSERT_EQ (setrlimit (RLIMIT_FSIZE, &small), 0);
    const bool saved = (bool) p.getPresetStore().save (folder.getChildFile ("New/Deeper/Preset" + ext));
    setrlimit (RLIMIT_FSIZE, &old);
    signal (SIGXFSZ, oldHandler);
    EXPECT_FALSE (saved);
    EXPECT_FALSE (folder.getChildFile ("New").exists()) << "the folders made for the failed write are gone";
    EXPECT_TRUE (p.getPresetStore().save (folder.getChildFile ("New/Deeper/Preset" + ext))) << "and made again for one that works";
    folder.deleteRecursively();
}
