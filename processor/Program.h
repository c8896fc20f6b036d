#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

namespace oro
{

// One host program: two complete settings (A and B) and the preset path each
// was loaded from. Values are atomics because the host may read and write
// them from its audio thread and its user-interface thread at once.
template <int NumParameters>
struct Program
{
    std::atomic<int> activeChannel { 0 };
    std::array<juce::String, 2> presetPath;
    std::array<std::array<std::atomic<float>, (std::size_t) NumParameters>, 2> values {};
};

// Where a stepped switch is on its way to the position of its stored value.
struct SwitchWalk
{
    std::atomic<bool> walking { false };
    std::atomic<int> stepsToGo { 0 };
    std::atomic<int> position { 0 };
    // Set by setParameter on any thread; the walk picks up the newest stored
    // value on its next tick.
    std::atomic<bool> retarget { false };
};

} // namespace oro
