#pragma once

// How the saved host state of the fixtures (models/<id>/tests/fixtures) was
// made: every program and slot set apart, so that a restore that mixes up
// programs, slots, parameters or paths shows. Run with
// ORO_WRITE_STATE_FIXTURES=<folder>, the test HostState.FixturesAreWhatTheirRecipeSaves
// writes a new model's fixtures there from this recipe.

#include "ModelUnderTest.h"

namespace oro::test
{

// A value of every tenth from 0 to 1, apart for each program, slot and
// parameter (eleven values walked in steps that share no factor with eleven).
inline float fixtureValue (int program, int slot, int parameter)
{
    return (float) ((7 * program + 3 * slot + 5 * parameter) % 11) / 10.0f;
}

inline juce::String fixturePresetPath (int program, int slot)
{
    return juce::String::fromUTF8 ("Sub\\Gr\xc3\xbcn ") + juce::String (program) + (slot == 0 ? "A" : "B")
         + Processor::presetExtension();
}

// Every program's slots set apart, the odd programs on slot B, program 5 current.
inline void applyFixtureRecipe (Processor& p)
{
    const int numParameters = p.getNumParameters();
    for (int program = 0; program < 12; ++program)
    {
        p.setCurrentProgram (program);
        for (int slot = 0; slot < 2; ++slot)
        {
            Probe::switchToSlot (p, slot);
            for (int i = 0; i < numParameters; ++i)
                p.setParameter (i, fixtureValue (program, slot, i));
            Probe::setCurrentPresetPath (p, fixturePresetPath (program, slot));
        }
        Probe::switchToSlot (p, program % 2);
    }
    p.setCurrentProgram (5);
}

} // namespace oro::test
