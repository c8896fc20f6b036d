#pragma once

#include <atomic>

namespace oro
{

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
