// Stored state through the processor: old binary records, documents, host
// state, the preset library and the A/B slots.

#include "StateFixtureRecipe.h"
#include "StateTestSupport.h"

using namespace oro::test;
using namespace oro::test::state;

//==============================================================================
TEST (LegacyState, WholeStateBlockReplacesEverySlotAndAppliesTheCurrentProgram)
{
    // Builds the old whole-state record by hand: an 8-byte header with the version number at
    // offset 6, followed by twelve program records of equal size.
    Bytes block (stateBlockSize (legacyModel()));
    block.u16 (6, 1);
    // All 24 slots get a gain of their own, A from 0.00 to 0.11 and B from 0.50 to 0.61, so a
    // record read from the wrong offset or into the wrong slot shows up. Program 3, for example,
    // holds 0.03 and 0.53.
    for (int i = 0; i < 12; ++i)
    {
        auto a = legacyDefaults(), b = legacyDefaults();
        a[(size_t) bandGainIndex()] = 0.01f * (float) i;
        b[(size_t) bandGainIndex()] = 0.5f + 0.01f * (float) i;
        b[0] = 1.0f; // bypassed in the old sense
        b[(size_t) bandSelectorIndex()] = 0.49f;
        // Program i starts at 8 + i * programBlockSize, and i % 2 is stored as its selected slot,
        // so even programs must come back on A and odd ones on B.
        writeProgramBlock (block, 8 + i * programBlockSize (legacyModel()), i % 2, "Folder\\A" + std::to_string (i) + extension, "B" + std::to_string (i), a, b, legacyModel());
    }

    Processor p;
    p.setStateInformation (block.data.data(), (int) block.data.size());
    // No program change has been made yet, so this 0.0 can only come from the load itself; an
    // untouched gain reads 0.5.
    EXPECT_EQ (Probe::getCurrentValue (p, bandGainIndex()), 0.0f) << "program 0, slot A sounds at once, as the host shows it";
    EXPECT_EQ (p.getParameter (bandGainIndex()), Probe::getCurrentValue (p, bandGainIndex()));
    EXPECT_EQ (p.getCurrentProgram(), 0);
    // The name follows the path of the selected slot, without folder and extension: program 2 is
    // on A and gives A2, program 3 is on B and gives B3.
    EXPECT_EQ (p.getProgramName (2), "A2");
    EXPECT_EQ (p.getProgramName (3), "B3");

    for (int i = 0; i < 12; ++i)
    {
        p.setCurrentProgram (i);
        // The stored selection has to be checked first, because the setSelectedSlot calls below
        // overwrite it.
        EXPECT_EQ (Probe::selectedSlot (p), i % 2);
        EXPECT_EQ (Probe::presetPath (p, 0), "Folder\\A" + juce::String (i) + extension);
        EXPECT_EQ (Probe::presetPath (p, 1), "B" + juce::String (i));
        Probe::setSelectedSlot (p, 0);
        EXPECT_EQ (p.getParameter (bandGainIndex()), 0.01f * (float) i);
        // Slot A kept the old 0.0, which meant processing, and reads back inverted as 1.0.
        EXPECT_EQ (p.getParameter (0), 1.0f);
        Probe::setSelectedSlot (p, 1);
        EXPECT_EQ (p.getParameter (bandGainIndex()), 0.5f + 0.01f * (float) i);
        EXPECT_EQ (p.getParameter (0), 0.0f) << "stored bypass 1.0 means processing off";
        EXPECT_EQ (p.getParameter (bandSelectorIndex()), bandSelectorFrom049);
    }
}

// Each block breaks one rule at a time: wrongVersion has the right size, while wrongSize has the
// right version and is a single byte short. Size and version must therefore both match before a
// block is taken as legacy.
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
    // Slot A still has its initial path, so the refused blocks did not overwrite it.
    EXPECT_EQ (Probe::presetPath (p, 0), juce::String ("Init") + extension);
}

TEST (LegacyState, ProgramBlockAppliesAtOnceAndClampsTheSlot)
{
    // A single program record carries no header or version, so it is written at offset 0 and the
    // block is exactly one record long.
    Bytes block (programBlockSize (legacyModel()));
    auto a = legacyDefaults(), b = legacyDefaults();
    b[(size_t) bandGainIndex()] = 0.9f;
    b[(size_t) bandSelectorIndex()] = 0.5f;
    writeProgramBlock (block, 0, 5, "A", "Sub\\Bright.x", a, b, legacyModel());

    Processor p;
    p.prepareToPlay (48000.0, 64);
    p.setCurrentProgramStateInformation (block.data.data(), (int) block.data.size());
    EXPECT_EQ (Probe::selectedSlot (p), 1) << "slot 5 clamps to B";
    // B's 0.9 is already the live value here, without a call to setCurrentProgram or a wait for
    // the message loop.
    EXPECT_EQ (Probe::getCurrentValue (p, bandGainIndex()), 0.9f);
    // A stored 0.5 passes through unchanged, whereas the 0.49 used in the neighbouring tests drops
    // to the position below it.
    EXPECT_EQ (p.getParameter (bandSelectorIndex()), 0.5f);
    EXPECT_EQ (p.getProgramName (0), "Bright");
}

TEST (LegacyPreset, LoadsWithTheOldConventionsConverted)
{
    // The four values set here take different routes through the conversion: bypass is inverted,
    // the selector is quantised, the gain is copied as it is, and the output volume is limited to
    // the range 0 to 1.
    auto values = legacyDefaults();
    values[0] = 0.0f;
    values[(size_t) bandSelectorIndex()] = 0.49f;
    values[(size_t) bandGainIndex()] = 0.8f;
    const auto output = (size_t) indexOf ("outputVol");
    values[output] = 7.0f; // out of range: clamped
    const auto image = presetImage (values, legacyModel());
    const auto file = writePresetFile ("Legacy" + juce::String (extension), image.data.data(), image.data.size());

    Processor p;
    EXPECT_EQ (p.getPresetStore().load (file.getFullPathName()), oro::PresetStatus::legacyPresetLoaded);
    EXPECT_EQ (p.getParameter (0), 1.0f);
    EXPECT_EQ (p.getParameter (bandSelectorIndex()), bandSelectorFrom049);
    EXPECT_EQ (p.getParameter (bandGainIndex()), 0.8f);
    EXPECT_EQ (p.getParameter ((int) output), 1.0f);
    // Loading has to raise the values flag as well as change the parameters, or code that watches
    // the flags would not learn of the new values.
    EXPECT_TRUE (p.getChangeFlags().isRaised (oro::ChangeFlags::Change::values));

    // The other half of the inversion: a stored 1.0 must become 0.0, which a loader that simply
    // set bypass to 1.0 would fail.
    values[0] = 1.0f;
    const auto bypassed = presetImage (values, legacyModel());
    p.getPresetStore().load (writePresetFile ("Bypassed" + juce::String (extension), bypassed.data.data(), bypassed.data.size()).getFullPathName());
    EXPECT_EQ (p.getParameter (0), 0.0f);
}

// Each case patches a copy of one valid image. An offset of -1 leaves the bytes alone, so that
// only the size matters; otherwise the byte at that offset is replaced.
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
        // The big-endian case needs two bytes changed, as 1 is stored as 01 00 and becomes 00 01.
        // Writing the single byte from the table would give 00 00, which is version 0.
        if (c.offset == 6 && c.byte == 0)
        {
            bytes[6] = 0;
            bytes[7] = 1;
        }
        else if (c.offset >= 0)
            bytes[(size_t) c.offset] = c.byte;
        // Cutting comes after patching, so the offsets above still refer to the full image.
        bytes.resize ((size_t) c.size);
        const auto file = writePresetFile ("Header" + juce::String (extension), bytes.data(), bytes.size());
        // A new processor for each case keeps one load from influencing the next, while the file
        // itself is overwritten under the same name.
        Processor p;
        EXPECT_EQ (p.getPresetStore().load (file.getFullPathName()), c.legacy ? oro::PresetStatus::legacyPresetLoaded : oro::PresetStatus::notAPreset) << c.what;
    }
}

// The selector is compared in whole steps. The processor sits at position 3, and the files hold
// positions 3 and 4, so the differences are 0 and 1. Position 4 must lie within the range 0 to 1
// to be distinct, so the selector needs at least four steps.
TEST (LegacyPreset, DifferenceCountsWholeStepsOnSwitches)
{
    Processor p;
    const int index = bandSelectorIndex();
    const int steps = Processor::parameterInfo (index).steps;
    p.setParameter (index, 3.0f / (float) steps);

    auto values = legacyDefaults();
    values[(size_t) index] = 3.0f / (float) steps;
    const auto same = presetImage (values, legacyModel());
    EXPECT_FALSE (p.getPresetStore().differs (writePresetFile ("Same" + juce::String (extension), same.data.data(), same.data.size())));

    values[(size_t) index] = 4.0f / (float) steps;
    const auto above = presetImage (values, legacyModel());
    EXPECT_TRUE (p.getPresetStore().differs (writePresetFile ("Above" + juce::String (extension), above.data.data(), above.data.size())));

    // 3.4 against 3 is 0.4 of a step and counts as no whole step, so the file still matches
    // although the raw values are unequal.
    p.setParameter (index, 3.4f / (float) steps); // less than a step off
    EXPECT_FALSE (p.getPresetStore().differs (writePresetFile ("Same" + juce::String (extension), same.data.data(), same.data.size())));
}

//==============================================================================
TEST (PatchDocument, ReadsHandWrittenPresets)
{
    const auto gainName = expectedParameters()[(size_t) bandGainIndex()].name;
    const auto switchName = expectedParameters()[(size_t) bandSelectorIndex()].name;
    const auto phaseName = "phaseOn";
    // The expected gain and phase show whether a document was applied: 0.5 and 0.0 are what a new
    // processor holds. Attribute order counts, since the same three attributes in another order
    // are refused like another product's. A gain of 7.5 is limited to 1.0, an unknown name is
    // skipped, and text that is no number gives 0.0 rather than leaving the default.
    const struct
    {
        const char* what;
        juce::String text;
        // Status 1 and 4 both apply the values, 4 telling the caller that the document's version
        // is newer. Status 0 and 2 leave the processor as it was.
        int status;
        float gain;
        float phase;
    } cases[] = {
        { "standard", presetDocument (standardAttributes(), { { gainName, "number", "0.75000" }, { phaseName, "boolean", "true" } }), 1, 0.75f, 1.0f },
        { "TRUE is not true", presetDocument (standardAttributes(), { { phaseName, "boolean", "TRUE" } }), 1, 0.5f, 0.0f },
        { "newer version", presetDocument (standardAttributes (nullptr, "2.1"), { { gainName, "number", "0.25" } }), 4, 0.25f, 0.0f },
        { "other product", presetDocument (standardAttributes (otherProductId.toRawUTF8()), { { gainName, "number", "0.25" } }), 2, 0.5f, 0.0f },
        { "reordered attributes",
          presetDocument ("presetVersion=\"2.0\" deviceProductID=\"" + juce::String (productId) + "\" deviceVersion=\"" + oro::productRecord::version + "\"", { { gainName, "number", "0.25" } }),
          2, 0.5f, 0.0f },
        { "values outside the range", presetDocument (standardAttributes(), { { gainName, "number", "7.5" }, { "unknownName", "number", "1" } }), 1, 1.0f, 0.0f },
        { "not a number", presetDocument (standardAttributes(), { { gainName, "number", "loud" } }), 1, 0.0f, 0.0f },
        { "empty file", "", 0, 0.5f, 0.0f },
        { "no Properties", "<tolvarPatch version=\"1.0\"><DeviceName>X</DeviceName></tolvarPatch>", 0, 0.5f, 0.0f },
        { "case of the tags", "<TOLVARPATCH><properties " + standardAttributes() + "><Value property=\"" + gainName + "\">0.6</Value></properties></TOLVARPATCH>", 1, 0.6f, 0.0f },
    };
    for (const auto& c : cases)
    {
        // Made anew for each case, because the refused documents are recognised by the untouched
        // defaults.
        Processor p;
        const auto file = writePresetFile ("Doc" + juce::String (extension), c.text);
        EXPECT_EQ ((int) p.getPresetStore().load (file.getFullPathName()), c.status) << c.what << " (the status numbers the loader reports)";
        EXPECT_EQ (p.getParameter (bandGainIndex()), c.gain) << c.what;
        EXPECT_EQ (p.getParameter (indexOf (phaseName)), c.phase) << c.what;
    }

    Processor p;
    const int steps = Processor::parameterInfo (bandSelectorIndex()).steps;
    // A switch is stored as its position and not as a fraction, so the text "2" becomes 2 / steps.
    p.getPresetStore().load (writePresetFile ("Step" + juce::String (extension), presetDocument (standardAttributes(), { { switchName, "number", "2" } })).getFullPathName());
    EXPECT_EQ (p.getParameter (bandSelectorIndex()), 2.0f / (float) steps);
}

TEST (PatchDocument, PresetVariantHasTheExactForm)
{
    Processor p;
    // Choosing position 2 exactly lets the document show a plain 2 for the selector, while the
    // continuous gain of 0.3 is written with five decimals as 0.30000.
    p.setParameter (bandSelectorIndex(), 2.0f / (float) Processor::parameterInfo (bandSelectorIndex()).steps);
    p.setParameter (bandGainIndex(), 0.3f);
    // One line without the XML header makes the text comparable with plain string checks on its
    // start, middle and end.
    const auto text = Probe::createPatchDocument (p, oro::DocumentMode::preset)->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    // Attribute order is part of the form being checked, since the loader refuses a reordered set.
    // Bypass is written as true on a new processor because the parameter's 1.0 means processing is
    // on.
    const juce::String head = juce::String ("<tolvarPatch version=\"1.0\"><DeviceName>") + modelFacts().name
                            + "</DeviceName><Properties deviceProductID=\"" + productId
                            + "\" deviceVersion=\"" + oro::productRecord::version + "\" presetVersion=\"2.0\"><Value property=\"bypass\" type=\"boolean\">true</Value>";
    EXPECT_TRUE (text.startsWith (head)) << text;
    // A stepped selector at its default is written as its position.
    const auto& selector = modelFacts().stepSelector;
    // If the step selector is the band selector, it was moved to position 2 above and is no longer
    // at its default, so this check is left out. Otherwise the position is default * steps,
    // rounded: a default of 0.5 with 4 steps would be written as 2.
    if (std::strcmp (selector.parameter, modelFacts().bandSelector) != 0)
        EXPECT_TRUE (text.contains (juce::String ("<Value property=\"") + selector.parameter + "\" type=\"number\">"
                                    + juce::String (std::lround (selector.defaultValue * (float) selector.steps)) + "</Value>"))
            << text;
    EXPECT_TRUE (text.contains (juce::String ("<Value property=\"") + expectedParameters()[(size_t) bandSelectorIndex()].name + "\" type=\"number\">2</Value>"));
    EXPECT_TRUE (text.contains (juce::String ("<Value property=\"") + expectedParameters()[(size_t) bandGainIndex()].name + "\" type=\"number\">0.30000</Value>"));
    EXPECT_TRUE (text.endsWith ("<Value property=\"outputVol\" type=\"number\">0.50000</Value></Properties></tolvarPatch>"));

    // The file just written compares equal; one moved value differs.
    EXPECT_FALSE (Probe::presetDocumentDiffers (p, Probe::createPatchDocument (p, oro::DocumentMode::preset)));
    // The document has to be made before the gain moves, so that it holds 0.30000 while the
    // processor holds 0.31.
    auto document = Probe::createPatchDocument (p, oro::DocumentMode::preset);
    p.setParameter (bandGainIndex(), 0.31f);
    EXPECT_TRUE (Probe::presetDocumentDiffers (p, std::move (document)));
}

//==============================================================================
TEST (HostState, RoundTripRestoresEverySlotPathAndSelection)
{
    Processor source;
    const int index = bandSelectorIndex();
    const int steps = Processor::parameterInfo (index).steps;
    for (int program = 0; program < 12; ++program)
    {
        source.setCurrentProgram (program);
        for (int slot = 0; slot < 2; ++slot)
        {
            // The slot must be selected first, as the parameter and path calls below write to
            // whichever slot is current.
            Probe::setSelectedSlot (source, slot);
            // Slot A runs from 0.0 to 0.33 and slot B from 0.4 to 0.73 over the twelve programs,
            // so no two of the 24 slots share a gain.
            source.setParameter (bandGainIndex(), 0.03f * (float) program + 0.4f * (float) slot);
            source.setParameter (index, (1.5f + (float) slot) / (float) steps); // between positions
            source.setParameter (0, slot == 0 ? 1.0f : 0.0f);
            Probe::setCurrentPresetPath (source, "Bank " + juce::String (program) + "\\Slot" + juce::String (slot) + extension);
        }
        // The inner loop ends with B selected, so the selection to be saved is set only after both
        // slots are filled.
        Probe::setSelectedSlot (source, program % 2);
    }
    source.setCurrentProgram (7);

    juce::MemoryBlock state;
    source.getStateInformation (state);
    // The framework's block: magic, text length, the document, a zero byte.
    ASSERT_GT (state.getSize(), 9u);
    // Read as little-endian, this number is the four characters "VC2!" that JUCE puts in front of
    // XML stored as binary. With the 4-byte length and the closing zero they make 9 bytes, hence a
    // block longer than 9 holds some text.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (state.getData()), 0x21324356u);

    Processor restored;
    restored.setStateInformation (state.getData(), (int) state.getSize());
    // Program and slot are checked before the loop, which changes both.
    EXPECT_EQ (restored.getCurrentProgram(), 7);
    EXPECT_EQ (Probe::selectedSlot (restored), 1);
    for (int program = 0; program < 12; ++program)
    {
        restored.setCurrentProgram (program);
        EXPECT_EQ (Probe::selectedSlot (restored), program % 2) << program;
        for (int slot = 0; slot < 2; ++slot)
        {
            Probe::setSelectedSlot (restored, slot);
            // Values travel as text with five decimals, so the expected number is put through the
            // same rounding and parsing. Comparing with the raw product could fail on the last
            // bits of the float.
            EXPECT_EQ (restored.getParameter (bandGainIndex()), std::stof (juce::String (0.03f * (float) program + 0.4f * (float) slot, 5).toStdString()));
            // A had 1.5 steps and B 2.5, and they return as positions 1 and 2.
            EXPECT_EQ (restored.getParameter (index), (1.0f + (float) slot) / (float) steps) << "between positions comes back as the lower one";
            EXPECT_EQ (restored.getParameter (0), slot == 0 ? 1.0f : 0.0f);
            EXPECT_EQ (Probe::currentPresetPath (restored), "Bank " + juce::String (program) + "\\Slot" + juce::String (slot) + extension);
        }
    }
}

TEST (HostState, SavedProgramAndSlotAreAppliedAndReported)
{
    // Declared before the processors, so the listener is destroyed after them.
    HostListener listener;

    Processor source;
    source.setCurrentProgram (7);
    Probe::switchToSlot (source, 1);
    source.setParameter (bandGainIndex(), 0.9f);
    juce::MemoryBlock state;
    source.getStateInformation (state);

    // The target starts on program 0 and slot A, so the 7 and the 1 checked below must come from
    // the saved state.
    Processor p;
    p.prepareToPlay (48000.0, 64);
    p.addListener (&listener);
    p.setStateInformation (state.getData(), (int) state.getSize());
    oro::test::pump (200); // the listeners hear of it from the tick
    p.removeListener (&listener);
    EXPECT_EQ (p.getCurrentProgram(), 7);
    EXPECT_EQ (Probe::selectedSlot (p), 1);
    EXPECT_EQ (Probe::getCurrentValue (p, bandGainIndex()), 0.9f);
    // A lower bound of one notification per parameter; further ones are allowed.
    EXPECT_GE (listener.changes, numParameters);
}

TEST (HostState, ExtraElementsAndGarbageChangeNothingOutsideTheSlots)
{
    Processor p;
    // Fourteen programs with three channels each are more than the twelve programs and two slots
    // that exist, and activePreset 13 names none of them. The document carries no product id
    // either, yet its values are applied: host state is not held to the identity check that
    // presets go through.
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
    // The out-of-range 13 is dropped and not limited to 11, in contrast to the slot number, which
    // is limited.
    EXPECT_EQ (p.getCurrentProgram(), 0);
    p.setCurrentProgram (11);
    EXPECT_EQ (Probe::selectedSlot (p), 1) << "slot 7 clamps to B";
    // Channel 1 of preset 11 is the last one that has a slot. Had channel 2 been limited to B as
    // well, this would read P11-2.
    EXPECT_EQ (Probe::presetPath (p, 1), "P11-1");
    EXPECT_EQ (p.getParameter (0), 0.0f);

    Processor q;
    // The start is a correct magic, but the length after it is 0x7fffffff, about two billion
    // bytes, in a block of some twenty. A reader must check the length against the block before
    // using it.
    const char garbage[] = "VC2!\xff\xff\xff\x7f<tolvarPatch";
    q.setStateInformation (garbage, sizeof (garbage));
    // A null pointer with a non-zero size, and then a block of three bytes, too short even for the
    // magic, must both be ignored.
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
    Probe::switchToSlot (source, 1);
    // Starts from a genuine whole-state document, so the only unusual parts are the element and
    // the text appended behind Properties.
    auto document = Probe::createPatchDocument (source, oro::DocumentMode::wholeState);
    document->createNewChildElement ("Extra");
    document->addTextElement ("trailing text");

    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*document, block);
    Processor p;
    p.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (p.getCurrentProgram(), 7);
    EXPECT_EQ (Probe::selectedSlot (p), 1);
}

// A program's state holds both slots and the selection but not the program's number: it is saved
// from program 4 and loaded into program 2, which stays current.
TEST (HostState, ProgramStateRoundTrip)
{
    Processor source;
    source.setCurrentProgram (4);
    source.setParameter (bandGainIndex(), 0.2f);
    // Gain and path are set for A before the switch, and then again for B, because both calls act
    // on the selected slot.
    Probe::setCurrentPresetPath (source, "A.x");
    Probe::switchToSlot (source, 1);
    source.setParameter (bandGainIndex(), 0.8f);
    Probe::setCurrentPresetPath (source, "B.x");
    juce::MemoryBlock block;
    source.getCurrentProgramStateInformation (block);

    Processor p;
    p.setCurrentProgram (2);
    p.setCurrentProgramStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (p.getCurrentProgram(), 2);
    EXPECT_EQ (Probe::selectedSlot (p), 1);
    EXPECT_EQ (Probe::getCurrentValue (p, bandGainIndex()), 0.8f);
    // Slot A's path is checked while B is still selected, so the slot that is not sounding has
    // been restored too.
    EXPECT_EQ (Probe::presetPath (p, 0), "A.x");
    Probe::switchToSlot (p, 0);
    EXPECT_EQ (p.getParameter (bandGainIndex()), 0.2f);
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
    // A fixture that cannot be read ends the test here, since comparing with an empty block would
    // say nothing about the processor.
    ASSERT_TRUE (fixtures.getChildFile ("state.bin").loadFileAsData (saved));
    ASSERT_TRUE (fixtures.getChildFile ("program.bin").loadFileAsData (program));

    Processor p;
    p.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (p.getCurrentProgram(), 5);
    EXPECT_EQ (Probe::selectedSlot (p), 1);
    // Program 4 must be named "Grün 4A" and program 7 "Grün 7B". The letter outside ASCII, given
    // as its two UTF-8 bytes, shows that paths keep their encoding through loading.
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
    // The saved state left p on program 5, so this must equal the separate program fixture. The
    // same block is used again, so the call has to replace its contents and not append to them.
    p.getCurrentProgramStateInformation (programAgain);
    EXPECT_TRUE (programAgain == program) << "program 5 of the whole state";
}

// The fixtures are what their recipe saves today, byte for byte; with
// ORO_WRITE_STATE_FIXTURES=<folder> the recipe writes them there instead (a
// new model's).
TEST (HostState, FixturesAreWhatTheirRecipeSaves)
{
    // Whole state and program state are taken from one processor after one run of the recipe,
    // which keeps the two fixtures consistent with each other.
    Processor p;
    applyFixtureRecipe (p);
    juce::MemoryBlock state, program;
    p.getStateInformation (state);
    p.getCurrentProgramStateInformation (program);

    if (const char* folder = std::getenv ("ORO_WRITE_STATE_FIXTURES"))
    {
        // A relative folder is resolved against the working directory; an absolute one is used as
        // it stands.
        const juce::File fixtures (juce::File::getCurrentWorkingDirectory().getChildFile (folder));
        ASSERT_TRUE (fixtures.createDirectory());
        ASSERT_TRUE (fixtures.getChildFile ("state.bin").replaceWithData (state.getData(), state.getSize()));
        ASSERT_TRUE (fixtures.getChildFile ("program.bin").replaceWithData (program.getData(), program.getSize()));
        // Leaves the test here, so freshly written files are not compared with the fixtures in the
        // source folder, and the run is reported as skipped instead of passed.
        GTEST_SKIP() << "fixtures written to " << fixtures.getFullPathName();
    }

    const juce::File fixtures (ORO_STATE_FIXTURES_DIR);
    juce::MemoryBlock savedState, savedProgram;
    ASSERT_TRUE (fixtures.getChildFile ("state.bin").loadFileAsData (savedState));
    ASSERT_TRUE (fixtures.getChildFile ("program.bin").loadFileAsData (savedProgram));
    EXPECT_TRUE (state == savedState) << state.toString();
    EXPECT_TRUE (program == savedProgram) << program.toString();
}

// The name is what follows the last backslash, without its extension. In "a.b\c" the dot belongs
// to the folder, so cutting at a dot before the folder is removed would give "a" instead of "c".
// The paths are only text here, and no such files are created.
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
        Probe::setCurrentPresetPath (p, c.path);
        EXPECT_EQ (p.getProgramName (0), c.name) << c.path;
    }
}

TEST (PresetLibrary, PathsOutsideTheFolderAreNeverUsed)
{
    Processor p;
    const auto& library = Probe::getPresetLibrary (p);
    EXPECT_TRUE (library.resolve ("Vocals\\Bright.x").has_value());
    // Stored paths use backslashes on every platform, and resolve turns them into the native form
    // below the preset folder.
    EXPECT_EQ (*library.resolve ("Vocals\\Bright.x"), presetFolder().getChildFile ("Vocals/Bright.x"));
    // In order: a climb out of the folder, a climb hidden behind a subfolder that goes up once
    // more than down, a drive, a network share, an absolute path, an empty path, and an empty part
    // between two separators.
    for (const char* bad : { "..\\escape.x", "Vocals\\..\\..\\escape.x", "C:\\Windows\\x", "\\\\server\\share", "/etc/passwd", "", "a\\\\b" })
        EXPECT_FALSE (library.resolve (bad).has_value()) << bad;

    // A file outside, and one reached through a link that leads outside.
    const auto outside = presetFolder().getParentDirectory().getChildFile (juce::String ("Outside") + extension);
    // The outside file is a valid preset that would set outputVol to 1.0. Its refusal therefore
    // depends on where it lies and not on its contents, and a mistaken load would show in the
    // parameter.
    outside.replaceWithText (presetDocument (standardAttributes(), { { "outputVol", "number", "1.0" } }));
    EXPECT_EQ (p.getPresetStore().load (outside.getFullPathName()), oro::PresetStatus::notAPreset);
    // The path is joined as text because getChildFile would resolve the ".." itself, and the
    // loader would then never see it.
    EXPECT_EQ (p.getPresetStore().load (presetFolder().getFullPathName() + "/../" + outside.getFileName()), oro::PresetStatus::notAPreset);
    presetFolder().createDirectory();
    const auto link = presetFolder().getChildFile ("LinkOut");
    // Removes a link left by an earlier run. The preset folder is created just before, as the link
    // needs an existing place.
    link.deleteFile();
    ASSERT_TRUE (outside.getParentDirectory().createSymbolicLink (link, true));
    // By its text this path lies inside the preset folder; only following the link reveals that it
    // leads to the parent directory.
    EXPECT_EQ (p.getPresetStore().load (link.getChildFile (outside.getFileName()).getFullPathName()), oro::PresetStatus::notAPreset);
    EXPECT_FALSE (p.getPresetStore().save (link.getChildFile ("Saved.x")));
    EXPECT_FALSE (p.getPresetStore().save (outside));
    // The output volume is the last parameter, and it still has its default 0.5 instead of the
    // outside file's 1.0.
    EXPECT_EQ (p.getParameter (numParameters - 1), 0.5f);
    EXPECT_EQ (p.getPresetStore().load (presetFolder().getChildFile ("Missing.x").getFullPathName()), oro::PresetStatus::notAPreset);
}

TEST (PresetLibrary, SavedPresetsAreCompleteAndLoadBack)
{
    Processor p;
    p.setParameter (bandGainIndex(), 0.65f);
    // A subfolder of its own lets the file count below be exactly 1, undisturbed by presets that
    // other tests write.
    const auto file = presetFolder().getChildFile ("Saved/Mine" + juce::String (extension));
    ASSERT_TRUE (p.getPresetStore().save (file));
    ASSERT_TRUE (p.getPresetStore().save (file)); // replacing an existing file
    EXPECT_TRUE (file.loadFileAsString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 1) << "no temporary file left behind";

    Processor q;
    EXPECT_EQ (q.getPresetStore().load (file.getFullPathName()), oro::PresetStatus::presetLoaded);
    EXPECT_EQ (q.getParameter (bandGainIndex()), 0.65f);
    EXPECT_FALSE (Probe::presetDocumentDiffers (q, juce::XmlDocument::parse (file)));
}

//==============================================================================
TEST (ABSlots, SwitchingCopyingAndAutomationKeepTheSlotsApart)
{
    Processor p;
    p.prepareToPlay (48000.0, 64);
    const int index = bandSelectorIndex();
    // 0.37 is set between two positions on purpose: switching slots in memory must keep it
    // exactly, although saving would lower it to a position.
    p.setParameter (index, 0.37f);
    p.setParameter (bandGainIndex(), 0.2f);

    Probe::switchToSlot (p, 1);
    EXPECT_EQ (p.getParameter (bandGainIndex()), 0.5f);
    // Goes through the JUCE parameter object, the way a host automates it, and must land in B
    // only; A's 0.2 is checked after switching back.
    p.getParameters()[bandGainIndex()]->setValue (0.9f); // automation while B is selected
    Probe::switchToSlot (p, 0);
    EXPECT_EQ (p.getParameter (index), 0.37f) << "between positions, restored exactly";
    EXPECT_EQ (p.getParameter (bandGainIndex()), 0.2f);
    EXPECT_EQ (Probe::getCurrentValue (p, bandGainIndex()), 0.2f);

    Probe::setCurrentPresetPath (p, "A.x");
    // Both paths are set before the copy, so that B's path can be seen to survive it.
    Probe::setSelectedSlot (p, 1);
    Probe::setCurrentPresetPath (p, "B.x");
    Probe::setSelectedSlot (p, 0);
    Probe::copySlot (p, 0, 1);
    Probe::copySlot (p, 0, 5); // ignored
    Probe::switchToSlot (p, 1);
    // B held 0.9 from the automation, so the 0.2 read here must have come from the copy.
    EXPECT_EQ (p.getParameter (bandGainIndex()), 0.2f);
    EXPECT_EQ (Probe::currentPresetPath (p), "B.x") << "paths are not copied";
    EXPECT_TRUE (p.getChangeFlags().isRaised (oro::ChangeFlags::Change::preset));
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
            // Calls on the host's own thread are left out, so the list holds just the repeat from
            // the message thread. As only that thread appends to it, the list needs no lock.
            if (juce::MessageManager::existsAndIsCurrentThread())
                onMessageThread.push_back ({ index, value });
        }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    } host;

    auto a = legacyDefaults(), b = legacyDefaults();
    a[(size_t) bandGainIndex()] = 0.8f;
    Bytes block (programBlockSize (legacyModel()));
    writeProgramBlock (block, 0, 0, "Old", "", a, b, legacyModel());

    Processor p;
    // Lets work still waiting from construction run before the listener is attached, so the exact
    // count below is not disturbed by it.
    oro::test::pump (100);
    p.addListener (&host);
    std::thread hostThread ([&] { p.setCurrentProgramStateInformation (block.data.data(), (int) block.data.size()); });
    // Joining before the message loop runs makes the next two checks repeatable: the change is
    // complete, the refresh is pending, and nothing has been sent from the message thread.
    hostThread.join();
    EXPECT_TRUE (Probe::isHostRefreshPending (p));
    EXPECT_TRUE (host.onMessageThread.empty());
    oro::test::pump (200);
    p.removeListener (&host);
    EXPECT_FALSE (Probe::isHostRefreshPending (p));
    // Exactly one notification per parameter, in index order. The check ends the test on a wrong
    // count, because the loop below indexes the list without a bounds check.
    ASSERT_EQ (host.onMessageThread.size(), (size_t) numParameters);
    for (int i = 0; i < numParameters; ++i)
        EXPECT_EQ (host.onMessageThread[(size_t) i], std::make_pair (i, p.getParameter (i)));
    EXPECT_EQ (p.getParameter (bandGainIndex()), 0.8f);
}

//==============================================================================
// Hostile input: documents and folders that a shared project or preset folder
// may hold. Each is refused or handled within a time bound far below what a
// reader whose cost grows faster than its input would take, and nothing
// outside the preset folder is read or written.
