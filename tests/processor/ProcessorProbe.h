#pragma once

// The one way tests reach inside the processor: its readers, its stepping
// and what the audio thread sees. Every test source that needs it includes
// this header, so the type has one definition everywhere.

#include <processor/EqualiserProcessor.h>

#include <chrono>

struct oro::ProcessorProbe
{
    template <class P>
    static std::unique_ptr<juce::XmlElement> createPatchDocument (P& p, DocumentMode mode) { return p.createPatchDocument (mode); }
    template <class P>
    static std::unique_ptr<juce::XmlElement> createProgramDocument (P& p) { return p.createProgramDocument(); }
    template <class P>
    static PresetStatus readPatchDocument (P& p, std::unique_ptr<juce::XmlElement> document, DocumentMode mode)
    {
        return p.readPatchDocument (std::move (document), mode);
    }
    template <class P>
    static bool readProgramDocument (P& p, std::unique_ptr<juce::XmlElement> document) { return p.readProgramDocument (std::move (document)); }
    template <class P>
    static bool readLegacyState (P& p, const void* data, int size) { return p.readLegacyState (data, size); }
    template <class P>
    static bool readLegacyProgram (P& p, const void* data, int size) { return p.readLegacyProgram (data, size); }
    // Whether a document's values differ from the selected slot's.
    template <class P>
    static bool presetDocumentDiffers (P& p, std::unique_ptr<juce::XmlElement> document)
    {
        const auto current = p.valuesNow();
        return PatchDocument::presetDiffers (document.get(), P::model(), current.data());
    }
    template <class P>
    static const PresetLibrary& getPresetLibrary (const P& p) { return p.presets; }
    template <class P>
    static void setSelectedSlot (P& p, int slot) { p.setSelectedSlot (slot); }
    // The current program's slots and preset paths, as the processor keeps
    // them (the editor reaches them through AbSlots and PresetStore).
    template <class P>
    static int selectedSlot (P& p) { return p.getSelectedSlot(); }
    template <class P>
    static juce::String presetPath (P& p, int slot) { return p.getPresetPath (slot); }
    template <class P>
    static juce::String currentPresetPath (P& p) { return p.getCurrentPresetPath(); }
    template <class P>
    static void setCurrentPresetPath (P& p, const juce::String& path) { p.setCurrentPresetPath (path); }
    template <class P>
    static void switchToSlot (P& p, int slot) { p.switchToSlot (slot); }
    template <class P>
    static void copySlot (P& p, int from, int to) { p.copySlot (from, to); }

    template <class P>
    static void advanceSwitchWalks (P& p) { p.advanceSwitchWalks(); }
    template <class P>
    static bool hasPendingDesigns (const P& p) { return p.designs.hasPending(); }
    template <class P>
    static float getCurrentValue (const P& p, int index) { return p.currentValues[(std::size_t) index].load(); }
    template <class P>
    static float getAppliedValue (const P& p, int index) { return p.appliedValues[(std::size_t) index].load(); }
    template <class P>
    static const SwitchWalk& getSwitchWalk (const P& p, int index) { return p.walks[(std::size_t) index]; }
    template <class P>
    static const auto& getModules (const P& p) { return p.modules; }
    template <class P>
    static const LinearRamp& getOutputRamp (const P& p) { return p.outputRamp; }
    template <class P>
    static const LinearRamp& getPhaseRamp (const P& p) { return p.phaseRamp; }
    template <class P>
    static bool isHostRefreshPending (const P& p) { return p.hostRefresh.isPending(); }

    // Holds every tick of p for the given time between the framework's
    // dispatch and the tick itself, where a preempted thread may sit.
    template <class P>
    static void delayTickEntry (P& p, std::chrono::microseconds delay) { p.ticker.entryDelay = delay; }
};

using Probe = oro::ProcessorProbe;
