#pragma once

#include <juce_core/juce_core.h>

namespace oro
{

// The A/B slots of the current program, as the editor's A/B switch and COPY
// button work them. The processor implements it.
class AbSlots
{
public:
    virtual ~AbSlots() = default;

    virtual int selected() = 0;
    // Selects a slot and applies it: every value to the DSP and the host.
    virtual void select (int slot) = 0;
    virtual void copy (int from, int to) = 0;
    // The preset a slot names (stored form).
    virtual juce::String presetPath (int slot) = 0;
};

} // namespace oro
