/*
 * Turns old fixed-layout binary records into value updates, or into nothing when a check fails.
 * The block readers test size and version, then give an offset to one shared program reader, so a
 * lone program and a program inside a state take the same path. Preset files have their magic and
 * version checked and go straight to the image reader. Each float is converted and sanitised as it
 * is read.
 */
#include "LegacyRecords.h"

#include "LegacyFormat.h"

#include <cmath>
#include <cstring>

namespace oro::LegacyRecords
{

namespace
{
    // The power role is tested before the kind, so a power switch never goes through the step
    // rounding. Stepped values fall to the position at or below: with 4 steps, 0.6 gives 2.4,
    // floors to 2 and goes to the sanitiser as 0.5.
    float convertValue (const ParameterInfo& s, float stored)
    {
        float value = stored;
        if (s.role == ParameterRole::power)
            value = stored == 0.0f ? 1.0f : 0.0f; // stored as "bypassed"
        else if (s.kind == ParameterKind::stepped)
            value = std::floor (stored * (float) s.steps) / (float) s.steps;
        return sanitiseParameterValue (value, s.defaultValue);
    }

    std::optional<SlotValues> readImage (const ModelDescription& model, const LegacyReader& reader, std::size_t offset)
    {
        // The check covers legacyImageSize bytes, so that size must hold valuesOffset plus four
        // bytes for each parameter the loop reads.
        if (! reader.has (offset, (std::size_t) model.legacyImageSize))
            return std::nullopt;
        SlotValues values;
        for (int i = 0; i < model.numParameters; ++i)
            values.set (i, convertValue (model.parameter (i), reader.float32 (offset + (std::size_t) LegacyLayout::valuesOffset + 4 * (std::size_t) i)));
        return values;
    }

    // The program block starting at offset.
    std::optional<ProgramUpdate> readProgramAt (const ModelDescription& model, const LegacyReader& reader, std::size_t block)
    {
        const LegacyLayout layout { model.legacyImageSize };
        const auto a = readImage (model, reader, block + LegacyLayout::imageAOffset);
        const auto b = readImage (model, reader, block + (std::size_t) (LegacyLayout::imageAOffset + layout.imageSize));
        if (! a || ! b)
            return std::nullopt;

        ProgramUpdate update;
        // The word is taken as signed before clamping, so all bits set means -1 and selects slot
        // 0, while 7 selects slot 1.
        update.selectedSlot = juce::jlimit (0, 1, (int) (std::int32_t) reader.word32 (block + LegacyLayout::slotOffset));
        update.slots[0] = SlotUpdate { reader.text (block + LegacyLayout::pathAOffset, LegacyLayout::pathSize), *a };
        update.slots[1] = SlotUpdate { reader.text (block + LegacyLayout::pathBOffset, LegacyLayout::pathSize), *b };
        return update;
    }
} // namespace

std::optional<ProgramUpdate> readProgramBlock (const ModelDescription& model, const void* data, int sizeInBytes, bool swapBytes)
{
    const LegacyLayout layout { model.legacyImageSize };
    // A negative size becomes 0 here, as converting it straight to std::size_t would give a huge
    // length.
    LegacyReader reader (data, (std::size_t) juce::jmax (0, sizeInBytes), swapBytes);
    if (sizeInBytes != layout.programBlockSize() || reader.word16 (0) != 1)
        return std::nullopt;
    return readProgramAt (model, reader, 0);
}

std::optional<BankUpdate> readStateBlock (const ModelDescription& model, const void* data, int sizeInBytes, bool swapBytes)
{
    const LegacyLayout layout { model.legacyImageSize };
    LegacyReader reader (data, (std::size_t) juce::jmax (0, sizeInBytes), swapBytes);
    if (sizeInBytes != layout.stateBlockSize() || reader.word16 (6) != 1)
        return std::nullopt;

    BankUpdate bank;
    for (int i = 0; i < ProgramBank::numPrograms; ++i)
    {
        auto program = readProgramAt (model, reader, (std::size_t) (LegacyLayout::stateHeaderSize + i * layout.programBlockSize()));
        // One unreadable program rejects the whole bank, so a caller never gets a partly filled
        // one.
        if (! program)
            return std::nullopt;
        bank.programs[(std::size_t) i] = std::move (program);
    }
    return bank;
}

std::optional<SlotValues> readPresetImage (const ModelDescription& model, const juce::MemoryBlock& content, bool swapBytes)
{
    // The magic, a version of 1 (in either byte order) and at least the
    // whole image.
    if ((int) content.getSize() < model.legacyImageSize)
        return std::nullopt;
    const auto* bytes = static_cast<const char*> (content.getData());
    if (std::memcmp (bytes, model.legacyMagic, 5) != 0 || bytes[5] != 0)
        return std::nullopt;
    // Bytes 1, 0 make 1 and bytes 0, 1 make 256, so both orders pass whatever swapBytes says; it
    // governs only the values read below.
    const auto version = (std::uint16_t) ((std::uint8_t) bytes[6] | ((std::uint8_t) bytes[7] << 8));
    if (version != 1 && version != 256)
        return std::nullopt;

    LegacyReader reader (content.getData(), content.getSize(), swapBytes);
    return readImage (model, reader, 0);
}

// Pass values from readPresetImage, which sets every index: get is called without has, and an
// index never set would compare as 0.
bool presetImageDiffers (const ModelDescription& model, const SlotValues& stored, const float* currentValues)
{
    for (int i = 0; i < model.numParameters; ++i)
    {
        const auto& s = model.parameter (i);
        const float difference = std::abs (stored.get (i) - currentValues[i]);
        // Switches differ when they lie at least one whole step apart. The
        // tolerance keeps float rounding (0.4f - 0.3f is just below 0.1) from
        // hiding a step.
        const bool differs = s.kind == ParameterKind::stepped ? (double) difference * s.steps + 1.0e-4 >= 1.0
                                                              : difference >= 0.0001f;
        if (differs)
            return true;
    }
    return false;
}

} // namespace oro::LegacyRecords
