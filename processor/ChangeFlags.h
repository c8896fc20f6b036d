#pragma once

#include <array>
#include <atomic>

namespace oro
{

// What changed in the processor since the editor last looked. Any thread
// raises a flag; the editor's timer takes it, which lowers it, before it
// reads what the flag guards, so a change made meanwhile shows on the next
// poll.
class ChangeFlags
{
public:
    enum class Change
    {
        values,
        slot,
        preset
    };

    void raise (Change change) noexcept { flags[index (change)].store (true); }
    bool take (Change change) noexcept { return flags[index (change)].exchange (false); }
    // Looks without taking.
    bool isRaised (Change change) const noexcept { return flags[index (change)].load(); }

private:
    static std::size_t index (Change change) noexcept { return (std::size_t) change; }

    std::array<std::atomic<bool>, 3> flags {};
};

} // namespace oro
