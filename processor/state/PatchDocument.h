#pragma once

#include "ProgramBank.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

namespace oro
{

// Results of loading a preset. The numbers are the ones the loader has
// always reported.
enum class PresetStatus
{
    notAPreset = 0,
    presetLoaded = 1,
    presetOfAnotherProduct = 2,
    legacyPresetLoaded = 3,
    presetFromNewerVersion = 4,
    wholeStateRead = 5,
    notALegacyPreset = 7
};

// True for the statuses of a preset that was loaded (values applied).
constexpr bool isLoaded (PresetStatus status)
{
    return status == PresetStatus::presetLoaded || status == PresetStatus::legacyPresetLoaded
        || status == PresetStatus::presetFromNewerVersion;
}

// A preset document read: whether it is one of this model's, and the values
// it gives (as stored, not yet sanitised).
struct PresetDocumentValues
{
    PresetStatus status = PresetStatus::notAPreset;
    SlotValues values;
};

// The patch document ("tolvarPatch") in its three shapes, converted between
// documents and values. Nothing here touches a processor: readers return
// what a document says, writers take the bank.
//   whole state  every program with both slots, the current program and slot
//   program      the current program with both slots
//   preset       the selected slot's values only
namespace PatchDocument
{
    std::unique_ptr<juce::XmlElement> writeWholeState (const ProgramBank& bank);
    std::unique_ptr<juce::XmlElement> writeProgram (const ProgramBank& bank);
    std::unique_ptr<juce::XmlElement> writePreset (const ProgramBank& bank);

    // Nothing when the document is not a patch document. Programs and slots
    // the document does not name are left out of the update; the selection
    // is there when the root has any child (program 0, slot A unless the
    // document names the ones it was saved on).
    std::optional<BankUpdate> readWholeState (const juce::XmlElement* document, const ModelDescription& model);

    // The update of the current program, and whether to apply the program
    // afterwards (the root has a child); nothing when not a patch document.
    struct ProgramDocument
    {
        std::optional<ProgramUpdate> update;
        bool anyChild = false;
    };
    std::optional<ProgramDocument> readProgram (const juce::XmlElement* document, const ModelDescription& model);

    PresetDocumentValues readPreset (const juce::XmlElement* document, const ModelDescription& model);

    // True when any value a preset document stores differs from the current
    // one (currentValues: numParameters values in index order).
    bool presetDiffers (const juce::XmlElement* document, const ModelDescription& model, const float* currentValues);
} // namespace PatchDocument

} // namespace oro
