#pragma once

#include "ProgramBank.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace oro
{

// The old binary records, converted to values; they are read, never
// written. A record is taken only when its size, version and every image
// in it are whole; otherwise nothing comes back.
//   program block  one program: selected slot, two preset paths, two images
//   state block    a header and twelve program blocks
//   preset image   one slot's values, in a preset file
// swapBytes: the host reads numbers in the other byte order.
namespace LegacyRecords
{
    std::optional<ProgramUpdate> readProgramBlock (const ModelDescription& model, const void* data, int sizeInBytes, bool swapBytes);
    std::optional<BankUpdate> readStateBlock (const ModelDescription& model, const void* data, int sizeInBytes, bool swapBytes);

    // Every value of the image, sanitised.
    std::optional<SlotValues> readPresetImage (const ModelDescription& model, const juce::MemoryBlock& content, bool swapBytes);

    // True when an image's values lie apart from the current ones
    // (currentValues: numParameters values in index order).
    bool presetImageDiffers (const ModelDescription& model, const SlotValues& stored, const float* currentValues);
} // namespace LegacyRecords

} // namespace oro
