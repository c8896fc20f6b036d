/*
 * Holds the settings of every program and lays stored updates over them. Construction fills each
 * slot with the model's defaults, and an update then changes only the parts it carries. Paths are
 * read and written under a lock, while values and selections are atomics that need none.
 */
#include "ProgramBank.h"

namespace oro
{

ProgramBank::ProgramBank (const ModelDescription& model)
    : description (model)
{
    // The slot arrays have a fixed size, so a model's parameter count must fit; the assert checks
    // this in debug builds only.
    jassert (model.numParameters <= capacity);
    for (auto& p : programs)
    {
        for (auto& path : p.presetPath)
            path = model.defaultPresetPath;
        for (auto& slot : p.values)
            for (int i = 0; i < model.numParameters; ++i)
                slot[(std::size_t) i] = model.parameter (i).defaultValue;
    }
}

juce::String ProgramBank::presetPath (int program, int slot) const
{
    const juce::ScopedLock lock (pathLock);
    return at (program).presetPath[(std::size_t) (slot & 1)];
}

void ProgramBank::setPresetPath (int program, int slot, const juce::String& path)
{
    const juce::ScopedLock lock (pathLock);
    at (program).presetPath[(std::size_t) (slot & 1)] = path;
}

void ProgramBank::copySlot (int from, int to)
{
    // The program is looked up once, so both sides of the copy stay in it even if the current
    // program changes during the loop.
    auto& p = at (currentProgram());
    for (int i = 0; i < description.numParameters; ++i)
        p.values[(std::size_t) (to & 1)][(std::size_t) i] = p.values[(std::size_t) (from & 1)][(std::size_t) i].load();
}

void ProgramBank::apply (int program, const ProgramUpdate& update)
{
    if (update.selectedSlot)
        selectSlot (program, *update.selectedSlot);
    for (int slot = 0; slot < numSlots; ++slot)
    {
        const auto& given = update.slots[(std::size_t) slot];
        if (! given)
            continue;
        setPresetPath (program, slot, given->presetPath);
        // Parameters the update does not name keep their present values, though the path above is
        // replaced whenever the slot is given.
        for (int i = 0; i < description.numParameters; ++i)
            if (given->values.has (i))
                setValue (program, slot, i, sanitiseParameterValue (given->values.get (i), description.parameter (i).defaultValue));
    }
}

void ProgramBank::apply (const BankUpdate& update)
{
    for (int program = 0; program < numPrograms; ++program)
        if (const auto& given = update.programs[(std::size_t) program])
            apply (program, *given);
}

} // namespace oro
