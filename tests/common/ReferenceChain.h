#pragma once

// Helpers for a model's reference chain (ModelFacts::reference): modules
// built, set and run directly, without the processor, in the model's order.

#include "ModelFacts.h"

#include <dsp/DspBase.h>

#include <initializer_list>
#include <vector>

namespace oro::test::reference
{

template <class Module>
void prepareModule (Module& m, float rate)
{
    m.setSampleRate (rate);
    m.reset();
}

// The value a host set for a parameter index, or the default.
inline float valueOf (const std::vector<HostSetting>& settings, int index, float fallback)
{
    for (const auto& s : settings)
        if (s.index == index)
            return s.value;
    return fallback;
}

// Designs every module, then runs them in order over the channels.
inline void designAndRun (std::initializer_list<oro::FxSZBase*> chain, float* const* channels, int numChannels, int n)
{
    for (auto* m : chain)
        m->updateCoefficients();
    for (auto* m : chain)
    {
        if (numChannels >= 2)
            m->processStereo (channels[0], channels[1], n);
        else
            m->processMono (channels[0], n);
    }
}

} // namespace oro::test::reference
