#pragma once

#include "ModelDescription.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <bitset>
#include <optional>

namespace oro
{

// Values for some or all parameters of one slot, as a stored document or
// record gives them (last one wins where a document names a parameter twice).
class SlotValues
{
public:
    static constexpr int capacity = 24;

    void set (int index, float value)
    {
        values[(std::size_t) index] = value;
        present.set ((std::size_t) index);
    }
    bool has (int index) const { return present.test ((std::size_t) index); }
    float get (int index) const { return values[(std::size_t) index]; }

private:
    std::array<float, capacity> values {};
    std::bitset<capacity> present;
};

// What a stored document or record says of one slot: the preset path it
// came from and its values.
struct SlotUpdate
{
    juce::String presetPath;
    SlotValues values;
};

// What a stored document or record says of one program. Each part is there
// only when the source gave it.
struct ProgramUpdate
{
    std::optional<int> selectedSlot; // 0 (A) or 1 (B)
    std::array<std::optional<SlotUpdate>, 2> slots;
};

// A program and slot to be current after an update.
struct ProgramSelection
{
    int program = 0;
    int slot = 0;
};

// What a whole stored state says: programs by number, and the program and
// slot it was saved on (when it names one).
struct BankUpdate
{
    std::array<std::optional<ProgramUpdate>, 12> programs;
    std::optional<ProgramSelection> selection;
};

// The host's twelve programs. Each holds two complete settings, slot A (0)
// and slot B (1), the slot selected in it and the preset path each slot came
// from. Values are atomics, as the host may read and write them from its
// audio thread and its user-interface thread at once; paths are strings
// shared by the host's and the editor's threads, never the audio thread.
class ProgramBank
{
public:
    static constexpr int numPrograms = 12;
    static constexpr int numSlots = 2;
    static constexpr int capacity = SlotValues::capacity;
    static_assert (std::tuple_size_v<decltype (BankUpdate::programs)> == numPrograms, "an update names every program of the bank");

    explicit ProgramBank (const ModelDescription& model);

    int currentProgram() const { return juce::jlimit (0, numPrograms - 1, current.load()); }
    // An index outside the bank is held to its first or last program.
    void setCurrentProgram (int index) { current = juce::jlimit (0, numPrograms - 1, index); }

    int selectedSlot (int program) const { return at (program).selectedSlot.load() & 1; }
    int selectedSlot() const { return selectedSlot (currentProgram()); }
    void selectSlot (int program, int slot) { at (program).selectedSlot = juce::jlimit (0, 1, slot); }

    float value (int program, int slot, int index) const { return at (program).values[(std::size_t) (slot & 1)][(std::size_t) index].load(); }
    void setValue (int program, int slot, int index, float v) { at (program).values[(std::size_t) (slot & 1)][(std::size_t) index] = v; }
    // The selected slot of the current program: what the processor plays.
    float currentValue (int index) const { return value (currentProgram(), selectedSlot(), index); }
    void setCurrentValue (int index, float v) { setValue (currentProgram(), selectedSlot(), index, v); }

    juce::String presetPath (int program, int slot) const;
    void setPresetPath (int program, int slot, const juce::String& path);

    // Copies every value of one slot of the current program to the other.
    void copySlot (int from, int to);

    // Writes what an update gives into the programs it names; the current
    // program and the selection are the caller's (see BankUpdate::selection).
    void apply (int program, const ProgramUpdate& update);
    void apply (const BankUpdate& update);

    const ModelDescription& model() const { return description; }

private:
    struct Program
    {
        std::atomic<int> selectedSlot { 0 };
        std::array<juce::String, numSlots> presetPath;
        std::array<std::array<std::atomic<float>, (std::size_t) capacity>, numSlots> values {};
    };

    Program& at (int program) { return programs[(std::size_t) juce::jlimit (0, numPrograms - 1, program)]; }
    const Program& at (int program) const { return programs[(std::size_t) juce::jlimit (0, numPrograms - 1, program)]; }

    const ModelDescription& description;
    std::array<Program, numPrograms> programs;
    std::atomic<int> current { 0 };
    mutable juce::CriticalSection pathLock;
};

} // namespace oro
