// The stored-state converters and the program bank on their own, over a
// small model of four parameters: no processor, no plug-in.

#include "StateFixtures.h"

#include <processor/SafeXml.h>
#include <processor/state/LegacyRecords.h>

#include <ProductIdentity.h>
#include <processor/state/NumberText.h>
#include <processor/state/PatchDocument.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace oro;
using oro::test::Bytes;

namespace
{
// The tests address these by index, so the order matters: 0 is bypass, 1 freq, 2 gain and 3 peak.
// The table mixes two toggles, a switch and a continuous value because each is written and rounded
// in its own way, and only bypass is turned over when it comes from an old record.
const ParameterInfo fixtureParameters[] = {
    { "bypass", ParameterKind::toggle, 0, 1.0f, ParameterRole::power },
    { "freq", ParameterKind::stepped, 4, 0.0f, ParameterRole::module },
    { "gain", ParameterKind::continuous, 0, 0.5f, ParameterRole::module },
    { "peak", ParameterKind::toggle, 0, 0.0f, ParameterRole::module },
};
// Image: 36 header bytes and four floats.
const ModelDescription fixture { "TEST-Q", fixtureParameters, 4, "Init.tqp", "PTEST", 52 };
// Must agree with the model above. The builders lay out records from this one while the converters
// are handed the other, so a magic or size changed in only one of them leaves records the
// converters no longer recognise.
const oro::test::LegacyModel fixtureLegacy { "PTEST", 4, 52 };

// The length goes in as UTF-8 bytes, not characters, because the saved paths contain a two-byte
// letter. Callers that write parse (...).get() keep the document only to the end of that
// statement, so what a reader returns must hold its own copies.
std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    return SafeXml::parse (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// One line without the XML header lets a test compare the whole document with a plain string, free
// of line breaks and indentation.
std::string singleLine (const juce::XmlElement& e)
{
    return e.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()).toStdString();
}

// NaN compares unequal even to itself, so the tests never expect it back; they check the default
// that takes its place.
const auto notANumber = std::numeric_limits<float>::quiet_NaN();
} // namespace

//==============================================================================
TEST (ProgramBank, StartsAtTheDefaultsAndKeepsProgramsAndSlotsApart)
{
    ProgramBank bank (fixture);
    EXPECT_EQ (bank.currentProgram(), 0);
    EXPECT_EQ (bank.selectedSlot(), 0);
    // The first and the last of the twelve programs stand for the rest.
    for (int program : { 0, 11 })
        for (int slot : { 0, 1 })
        {
            EXPECT_EQ (bank.presetPath (program, slot), "Init.tqp");
            EXPECT_EQ (bank.value (program, slot, 0), 1.0f);
            EXPECT_EQ (bank.value (program, slot, 2), 0.5f);
        }

    // setCurrentValue writes to the selected slot of the current program, so both have to be
    // chosen first. The value then shows at program 3, slot 1, while the other slot and the
    // neighbouring program keep the default 0.5.
    bank.setCurrentProgram (3);
    bank.selectSlot (3, 1);
    bank.setCurrentValue (2, 0.75f);
    EXPECT_EQ (bank.value (3, 1, 2), 0.75f);
    EXPECT_EQ (bank.value (3, 0, 2), 0.5f);
    EXPECT_EQ (bank.value (2, 1, 2), 0.5f);
    // Copies from the first slot to the second within the current program: 0.75 moves from slot 1
    // to slot 0 of program 3.
    bank.copySlot (1, 0);
    EXPECT_EQ (bank.value (3, 0, 2), 0.75f);

    // Out-of-range requests are held to the bank.
    bank.setCurrentProgram (40);
    EXPECT_EQ (bank.currentProgram(), 11);
    bank.selectSlot (11, 5);
    EXPECT_EQ (bank.selectedSlot (11), 1);
}

TEST (ProgramBank, AnUpdateWritesOnlyWhatItGivesAndSanitisesValues)
{
    ProgramBank bank (fixture);
    ProgramUpdate update;
    // Only the second slot is filled in. The first slot and the slot selection stay empty, and
    // whatever an update leaves empty must keep its value in the bank.
    update.slots[1].emplace();
    update.slots[1]->presetPath = "Sub\\Given.tqp";
    // One value above the range, one that is no number and one below it: 7.0 ends as 1.0, NaN as
    // the default 0.5 and -1.0 as 0.0. NaN needs a rule of its own because every ordered
    // comparison with it is false, so a plain range check cannot place it.
    update.slots[1]->values.set (1, 7.0f);
    update.slots[1]->values.set (2, notANumber);
    update.slots[1]->values.set (3, -1.0f);
    bank.apply (4, update);

    EXPECT_EQ (bank.selectedSlot (4), 0) << "no selection given";
    EXPECT_EQ (bank.presetPath (4, 0), "Init.tqp");
    EXPECT_EQ (bank.presetPath (4, 1), "Sub\\Given.tqp");
    EXPECT_EQ (bank.value (4, 1, 0), 1.0f) << "not given";
    EXPECT_EQ (bank.value (4, 1, 1), 1.0f) << "clamped";
    EXPECT_EQ (bank.value (4, 1, 2), 0.5f) << "NaN takes the default";
    EXPECT_EQ (bank.value (4, 1, 3), 0.0f);
}

//==============================================================================
TEST (PatchDocument, PresetDocumentTextFollowsTheValueFormats)
{
    ProgramBank bank (fixture);
    bank.setCurrentValue (0, 0.0f);
    bank.setCurrentValue (1, 0.74f); // floor (0.74 * 4) = 2
    bank.setCurrentValue (2, 0.125f);
    bank.setCurrentValue (3, 1.0f);
    // Comparing the full text also pins the order of elements and attributes. A switch is stored
    // as its position, a toggle as a word and a continuous value with five decimals. The device
    // version comes from the product record, so a new release does not break the expectation.
    EXPECT_EQ (singleLine (*PatchDocument::writePreset (bank)),
               juce::String ("<tolvarPatch version=\"1.0\"><DeviceName>TEST-Q</DeviceName>"
                             "<Properties deviceProductID=\"com.tolvar.TEST-Q\" deviceVersion=\"")
                   + oro::productRecord::version + "\" presetVersion=\"2.0\">"
               "<Value property=\"bypass\" type=\"boolean\">false</Value>"
               "<Value property=\"freq\" type=\"number\">2</Value>"
               "<Value property=\"gain\" type=\"number\">0.12500</Value>"
               "<Value property=\"peak\" type=\"boolean\">true</Value>"
               "</Properties></tolvarPatch>");
}

TEST (PatchDocument, WholeStateComesBackIntoAFreshBankAsItWasSaved)
{
    ProgramBank saved (fixture);
    for (int program = 0; program < 12; ++program)
        for (int slot = 0; slot < 2; ++slot)
        {
            // Gives quarters from 0 to 1, which are exact positions of the four-step switch and so
            // survive being stored as whole numbers. Program 3, slot 1 gives 4 % 5 = 4, that is
            // 1.0.
            saved.setValue (program, slot, 1, (float) ((program + slot) % 5) / 4.0f);
            // Sets every program and slot apart. Slot 0 fits into five decimals (1/16 = 0.0625),
            // but slot 1 may not: 1/64 = 0.015625 is off by about 0.000005 once stored, hence the
            // tolerance of 0.00001 further down.
            saved.setValue (program, slot, 2, (float) program / 16.0f + (float) slot / 64.0f);
            saved.setPresetPath (program, slot, juce::String::fromUTF8 ("Sub\\Gr\xc3\xbcn ") + juce::String (program * 2 + slot) + ".tqp");
        }
    saved.setCurrentProgram (5);
    saved.selectSlot (5, 1);
    // Program 7 is not the current one, so this shows that the selected slot is saved for each
    // program and not just for the current one.
    saved.selectSlot (7, 1);

    const auto text = PatchDocument::writeWholeState (saved)->toString();
    const auto update = PatchDocument::readWholeState (parse (text).get(), fixture);
    ASSERT_TRUE (update.has_value());
    ASSERT_TRUE (update->selection.has_value());
    EXPECT_EQ (update->selection->program, 5);
    EXPECT_EQ (update->selection->slot, 1);

    ProgramBank restored (fixture);
    restored.apply (*update);
    for (int program = 0; program < 12; ++program)
    {
        EXPECT_EQ (restored.selectedSlot (program), program == 5 || program == 7 ? 1 : 0);
        for (int slot = 0; slot < 2; ++slot)
        {
            EXPECT_EQ (restored.presetPath (program, slot), saved.presetPath (program, slot));
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR (restored.value (program, slot, i), saved.value (program, slot, i), 0.00001f) << "five decimals";
        }
    }
    // The saved text names the current program and its slot, so the bank has to stand on the
    // selection read above before the two texts can match.
    restored.setCurrentProgram (5);
    restored.selectSlot (5, 1);
    // The values lost digits in the first save, but a value already cut to five decimals is
    // written the same way again, so repeated saving does not drift.
    EXPECT_EQ (PatchDocument::writeWholeState (restored)->toString(), text) << "saved again, byte for byte";
}

TEST (PatchDocument, AWholeStateUpdateHoldsOnlyWhatTheDocumentNames)
{
    // Two programs; the second names its slot B only partly, an unknown
    // parameter and a text child are passed over.
    const auto update = PatchDocument::readWholeState (
        parse ("<tolvarPatch><Properties a=\"\" b=\"\" c=\"\" activePreset=\"1\">"
               "<Preset preset=\"0\" activeChannel=\"0\"/>"
               "text"
               "<Preset preset=\"1\" activeChannel=\"9\"><Channel channel=\"0\" presetPath=\"A\"/>"
               "<Channel channel=\"1\" presetPath=\"B\"><Value property=\"gain\">0.25</Value><Value property=\"nope\">1</Value></Channel>"
               "<Channel channel=\"2\" presetPath=\"C\"/></Preset>"
               "</Properties></tolvarPatch>").get(),
        fixture);
    ASSERT_TRUE (update.has_value());
    ASSERT_TRUE (update->programs[0].has_value());
    // Program 0 is named without any channel, so it has an entry whose slots are empty. That
    // differs from programs 2 to 11, which have no entry at all.
    EXPECT_FALSE (update->programs[0]->slots[0].has_value());
    const auto& second = update->programs[1];
    ASSERT_TRUE (second.has_value());
    EXPECT_EQ (second->selectedSlot, 1) << "9 held to slot B";
    ASSERT_TRUE (second->slots[1].has_value());
    // Channel 2 matches neither slot and is dropped. Were it held to the last slot, as the
    // activeChannel of 9 is, the path here would be C.
    EXPECT_EQ (second->slots[1]->presetPath, "B");
    EXPECT_TRUE (second->slots[1]->values.has (2));
    EXPECT_EQ (second->slots[1]->values.get (2), 0.25f);
    EXPECT_FALSE (second->slots[1]->values.has (1));
    for (std::size_t i = 2; i < 12; ++i)
        EXPECT_FALSE (update->programs[i].has_value());
    // The same 9 is treated in two ways. As program 1's own slot it is held to 1, but for the
    // selection it counts as written, so activePreset="1" is not followed and program 0 is chosen.
    ASSERT_TRUE (update->selection.has_value());
    EXPECT_EQ (update->selection->program, 0) << "program 1 was saved on slot 9, which no slot matches";

    // A wrong root element or a null document gives no update at all, while a bare tolvarPatch
    // gives an update with nothing in it. Callers can thus tell a refused document from one that
    // changes nothing.
    EXPECT_FALSE (PatchDocument::readWholeState (parse ("<other/>").get(), fixture).has_value());
    EXPECT_FALSE (PatchDocument::readWholeState (nullptr, fixture).has_value());
    const auto empty = PatchDocument::readWholeState (parse ("<tolvarPatch/>").get(), fixture);
    ASSERT_TRUE (empty.has_value());
    EXPECT_FALSE (empty->selection.has_value()) << "no child: the current program stays";
}

TEST (PatchDocument, PresetStatusesAndValues)
{
    struct Case
    {
        const char* document;
        PresetStatus status;
    };
    // The comparison after the loop uses cases[3] again, so new cases belong at the end.
    const Case cases[] = {
        { "<other/>", PresetStatus::notAPreset },
        { "<tolvarPatch><DeviceName/></tolvarPatch>", PresetStatus::notAPreset },
        { "<tolvarPatch><Properties deviceProductID=\"com.tolvar.OTHER\"/></tolvarPatch>", PresetStatus::presetOfAnotherProduct },
        { "<tolvarPatch><Properties deviceProductID=\"com.tolvar.TEST-Q\" deviceVersion=\"1.1.4\" presetVersion=\"2.0\">"
          "<Value property=\"freq\">3</Value><Value property=\"peak\">true</Value></Properties></tolvarPatch>",
          PresetStatus::presetLoaded },
        { "<tolvarPatch><Properties deviceProductID=\"com.tolvar.TEST-Q\" deviceVersion=\"9\" presetVersion=\"2.01\">"
          "<Value property=\"freq\">3</Value><Value property=\"peak\">true</Value></Properties></tolvarPatch>",
          PresetStatus::presetFromNewerVersion },
    };
    for (const auto& c : cases)
    {
        const auto read = PatchDocument::readPreset (parse (c.document).get(), fixture);
        EXPECT_EQ (read.status, c.status) << c.document;
        // Refused documents are checked by status alone. For loaded ones, gain must stay absent
        // because the document does not name it.
        if (isLoaded (c.status))
        {
            EXPECT_EQ (read.values.get (1), 0.75f) << "position 3 of 4";
            EXPECT_EQ (read.values.get (3), 1.0f);
            EXPECT_FALSE (read.values.has (2));
        }
    }

    // Parameters the document leaves out sit at their defaults here, so only freq and peak can
    // decide. Position 3 of 4 equals 0.75; the second array has 0.5, one step lower, and must
    // count as different.
    const float current[] = { 1.0f, 0.75f, 0.5f, 1.0f };
    const auto same = parse (cases[3].document);
    EXPECT_FALSE (PatchDocument::presetDiffers (same.get(), fixture, current));
    const float other[] = { 1.0f, 0.5f, 0.5f, 1.0f };
    EXPECT_TRUE (PatchDocument::presetDiffers (same.get(), fixture, other));
}

//==============================================================================
// Numbers in stored documents and host texts: read as they always were where
// they are numbers, as nothing where the framework's own conversion would
// overflow inside (which stops a fuzz run under the undefined-behaviour
// sanitizer) or where they are no finite number.
TEST (NumberText, NumbersAtTheFrontAndNothingBeyondTheTypesRange)
{
    const auto none = std::optional<double>();
    // The two conversions are judged separately because they stop at different places. "1e3" is
    // 1000 as a decimal but 1 as an integer, which ends at the letter, and so an exponent too
    // large for a double still leaves the integer 1. 2147483648 is one past the largest int, yet a
    // good decimal.
    const struct
    {
        const char* text;
        std::optional<double> decimal;
        std::optional<int> integer;
    } cases[] = {
        { "0.50000", 0.5, 0 },
        { "3", 3.0, 3 },
        { "  -7.25", -7.25, -7 },
        { "+2.5 dB", 2.5, 2 },
        { "1e3", 1000.0, 1 },
        { "12abc", 12.0, 12 },
        { "-2147483648", -2147483648.0, std::numeric_limits<int>::min() },
        { "2147483647", 2147483647.0, std::numeric_limits<int>::max() },
        { "2147483648", 2147483648.0, std::nullopt },
        { "-99999999999999999999", -1e20, std::nullopt },
        { "1e99999999999", none, 1 },
        { "1e400", none, 1 },
        { "nan", none, std::nullopt },
        { "inf", none, std::nullopt },
        { "-infinity", none, std::nullopt },
        { "", none, std::nullopt },
        { "abc", none, std::nullopt },
        { "+-1", none, std::nullopt },
        { "++1", none, std::nullopt },
        { "- 1", none, std::nullopt },
        { "0x10", 0.0, 0 },
    };
    for (const auto& c : cases)
    {
        // Comparing optionals checks both that a number was found and its exact value.
        EXPECT_EQ (NumberText::decimal (c.text), c.decimal) << c.text;
        EXPECT_EQ (NumberText::integer (c.text), c.integer) << c.text;
    }

    // Length: a number of up to maximumLength characters, and no longer one.
    const auto digits = [] (int n) { return juce::String::repeatedString ("1", n); };
    // Eleven characters are more than the ten digits of the largest int, but leading zeros add
    // nothing to the value, so this must not count as overflow.
    EXPECT_TRUE (NumberText::integer ("0000000000" + digits (1)).has_value());
    // Exactly maximumLength characters are accepted, and one more on the next line is refused. The
    // long run of zeros after that is refused for its length alone, as its value would fit.
    EXPECT_TRUE (NumberText::decimal (juce::String::repeatedString ("0", NumberText::maximumLength - 1) + "5").has_value());
    EXPECT_FALSE (NumberText::decimal (juce::String::repeatedString ("0", NumberText::maximumLength) + "5").has_value());
    EXPECT_FALSE (NumberText::decimal (juce::String::repeatedString ("0", 1 << 20)).has_value());
    EXPECT_EQ (NumberText::decimal (juce::String::repeatedString (" ", 1 << 16) + "0.25"), 0.25) << "white space is no part of the number";

    // In documents: hostile numbers read as absent numbers do (0).
    const auto read = PatchDocument::readProgram (parse ("<tolvarPatch><Properties a=\"\" b=\"\" c=\"\" activeChannel=\"-2147483648\">"
                                                        "<Channel channel=\"0\" presetPath=\"P\"><Value property=\"gain\">1e99999999999</Value>"
                                                        "<Value property=\"freq\">99999999999</Value></Channel></Properties></tolvarPatch>")
                                                     .get(),
                                                 fixture);
    ASSERT_TRUE (read && read->update);
    EXPECT_EQ (read->update->selectedSlot, 0);
    ASSERT_TRUE (read->update->slots[0]);
    // The unreadable gain becomes 0, not the parameter's default of 0.5.
    EXPECT_EQ (read->update->slots[0]->values.get (2), 0.0f);
    // The update still holds a value far above 1 here. Bringing it into range is left to the bank
    // when the update is applied.
    EXPECT_EQ (read->update->slots[0]->values.get (1), 0.25f * 99999999999.0f) << "a decimal within range stays what it says";
    // The version text is no finite number, so it counts as 0 and cannot make the preset look
    // newer.
    EXPECT_EQ (PatchDocument::readPreset (parse ("<tolvarPatch><Properties deviceProductID=\"com.tolvar.TEST-Q\" v=\"\" presetVersion=\"1e99999\"/></tolvarPatch>").get(), fixture).status,
               PresetStatus::presetLoaded);
}

//==============================================================================
TEST (LegacyRecords, ProgramAndStateBlocksConvertTheOldConventions)
{
    Bytes block (oro::test::programBlockSize (fixtureLegacy));
    // Old convention: stored bypass 1.0 means bypassed.
    oro::test::writeProgramBlock (block, 0, 1, "Sub\\A.tqp", "B.tqp", { 0.0f, 0.49f, notANumber, 2.0f }, { 1.0f, 1.0f, 0.3f, 0.0f }, fixtureLegacy);

    const auto program = LegacyRecords::readProgramBlock (fixture, block.data.data(), (int) block.data.size(), false);
    ASSERT_TRUE (program.has_value());
    EXPECT_EQ (program->selectedSlot, 1);
    ASSERT_TRUE (program->slots[0].has_value() && program->slots[1].has_value());
    EXPECT_EQ (program->slots[0]->presetPath, "Sub\\A.tqp");
    EXPECT_EQ (program->slots[1]->presetPath, "B.tqp");
    const auto& a = program->slots[0]->values;
    const auto& b = program->slots[1]->values;
    EXPECT_EQ (a.get (0), 1.0f) << "0.0 stored: processing";
    EXPECT_EQ (b.get (0), 0.0f) << "1.0 stored: bypassed";
    // 0.49 * 4 = 1.96 is cut to 1, giving 0.25. Rounding to the nearest position would give 0.5.
    EXPECT_EQ (a.get (1), 0.25f) << "0.49 down to position 1 of 4";
    EXPECT_EQ (a.get (2), 0.5f) << "NaN takes the default";
    EXPECT_EQ (a.get (3), 1.0f) << "held to [0, 1]";
    EXPECT_EQ (b.get (2), 0.3f);

    // Wrong size, wrong version.
    EXPECT_FALSE (LegacyRecords::readProgramBlock (fixture, block.data.data(), (int) block.data.size() - 1, false).has_value());
    block.u16 (0, 2);
    EXPECT_FALSE (LegacyRecords::readProgramBlock (fixture, block.data.data(), (int) block.data.size(), false).has_value());

    Bytes state (oro::test::stateBlockSize (fixtureLegacy));
    // The version sits at offset 6. The six bytes before it stay zero, and the block is accepted
    // that way.
    state.u16 (6, 1);
    // Sixteenths are exact in a float, so the gains can be compared without a tolerance when they
    // come back.
    for (int i = 0; i < 12; ++i)
        oro::test::writeProgramBlock (state, 8 + i * oro::test::programBlockSize (fixtureLegacy), i % 2, "P" + std::to_string (i), "",
                                      { 0.0f, 0.0f, (float) i / 16.0f, 0.0f }, { 0.0f, 0.0f, 0.0f, 0.0f }, fixtureLegacy);
    const auto bank = LegacyRecords::readStateBlock (fixture, state.data.data(), (int) state.data.size(), false);
    ASSERT_TRUE (bank.has_value());
    EXPECT_FALSE (bank->selection.has_value()) << "the current program stays";
    for (int i = 0; i < 12; ++i)
    {
        const auto& p = bank->programs[(std::size_t) i];
        ASSERT_TRUE (p.has_value());
        EXPECT_EQ (p->selectedSlot, i % 2);
        EXPECT_EQ (p->slots[0]->presetPath, "P" + juce::String (i));
        EXPECT_EQ (p->slots[0]->values.get (2), (float) i / 16.0f);
    }
    // The twelve program blocks inside are still valid, so the refusal comes from the outer
    // version alone.
    state.u16 (6, 0);
    EXPECT_FALSE (LegacyRecords::readStateBlock (fixture, state.data.data(), (int) state.data.size(), false).has_value());
    EXPECT_FALSE (LegacyRecords::readStateBlock (fixture, nullptr, 0, false).has_value());
}

TEST (LegacyRecords, PresetImagesInEitherVersionOrderAndWhenTheyDiffer)
{
    Bytes image (fixtureLegacy.imageSize);
    oro::test::writeImage (image, 0, { 0.0f, 0.4f, 0.25f, 1.0f }, fixtureLegacy);
    const auto content = [] (const Bytes& b) { return juce::MemoryBlock (b.data.data(), b.data.size()); };

    const auto values = LegacyRecords::readPresetImage (fixture, content (image), false);
    ASSERT_TRUE (values.has_value());
    EXPECT_EQ (values->get (1), 0.25f) << "0.4 down to position 1";

    // u16 puts the low byte first, so 256 lands as the bytes 00 01, which read as 1 in big-endian
    // order.
    image.u16 (6, 256);
    EXPECT_TRUE (LegacyRecords::readPresetImage (fixture, content (image), false).has_value()) << "version 1 big-endian";
    image.u16 (6, 2);
    EXPECT_FALSE (LegacyRecords::readPresetImage (fixture, content (image), false).has_value());
    // The good version is put back first, so that the wrong magic is the only reason left to
    // refuse the image.
    image.u16 (6, 1);
    image.text (0, "PTESX");
    EXPECT_FALSE (LegacyRecords::readPresetImage (fixture, content (image), false).has_value()) << "magic";
    image.text (0, "PTEST");
    Bytes shortImage (fixtureLegacy.imageSize - 1);
    // Three values end at byte 36 + 12 = 48, inside the 51-byte buffer. A fourth would end at 52
    // and write past it.
    oro::test::writeImage (shortImage, 0, { 0.0f, 0.0f, 0.0f }, fixtureLegacy);
    EXPECT_FALSE (LegacyRecords::readPresetImage (fixture, content (shortImage), false).has_value()) << "shorter than an image";

    // A switch differs by whole steps; 0.5 - 0.25 is one step of 4.
    const float sameStep[] = { 1.0f, 0.25f + 0.2f, 0.25f, 1.0f };
    EXPECT_FALSE (LegacyRecords::presetImageDiffers (fixture, *values, sameStep));
    const float nextStep[] = { 1.0f, 0.5f, 0.25f, 1.0f };
    EXPECT_TRUE (LegacyRecords::presetImageDiffers (fixture, *values, nextStep));
    const float otherGain[] = { 1.0f, 0.25f, 0.2502f, 1.0f };
    EXPECT_TRUE (LegacyRecords::presetImageDiffers (fixture, *values, otherGain));
}
