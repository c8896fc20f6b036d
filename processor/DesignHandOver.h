#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>

namespace oro
{

// Hands filter designs requested on any thread to the audio thread, which
// runs them before it processes its next block, so a design never overlaps
// the processing of its module. Lock-free and wait-free for both sides.
//
// Each parameter holds its last requested value and the sequence number of
// that request. The audio thread applies what is pending in request order;
// several requests for one parameter between two blocks collapse into the
// last one, which is the only one that could be heard (a design only sets
// the targets of the next glide).
template <int NumParameters>
class DesignHandOver
{
public:
    void request (int index, float value) noexcept
    {
        auto& slot = slots[(std::size_t) index];
        slot.value.store (value, std::memory_order_relaxed);
        slot.sequence.store (counter.fetch_add (1, std::memory_order_relaxed) + 1, std::memory_order_release);
        anyPending.store (true, std::memory_order_release);
    }

    bool hasPending() const noexcept { return anyPending.load (std::memory_order_acquire); }

    // Audio thread: calls apply (index, value) for every pending request in
    // the order the requests were made. Allocates nothing.
    template <class Apply>
    void applyPending (Apply&& apply) noexcept
    {
        if (! anyPending.exchange (false, std::memory_order_acq_rel))
            return;

        std::array<Pending, (std::size_t) NumParameters> pending {};
        int count = 0;
        for (int i = 0; i < NumParameters; ++i)
        {
            auto& slot = slots[(std::size_t) i];
            if (const auto sequence = slot.sequence.exchange (0, std::memory_order_acquire); sequence != 0)
                pending[(std::size_t) count++] = { sequence, i, slot.value.load (std::memory_order_relaxed) };
        }

        std::sort (pending.begin(), pending.begin() + count,
                   [] (const Pending& a, const Pending& b) { return a.sequence < b.sequence; });

        for (int k = 0; k < count; ++k)
            apply (pending[(std::size_t) k].index, pending[(std::size_t) k].value);
    }

private:
    struct Slot
    {
        std::atomic<float> value { 0.0f };
        std::atomic<std::uint64_t> sequence { 0 };
    };

    struct Pending
    {
        std::uint64_t sequence;
        int index;
        float value;
    };

    std::array<Slot, (std::size_t) NumParameters> slots {};
    std::atomic<std::uint64_t> counter { 0 };
    std::atomic<bool> anyPending { false };
};

} // namespace oro
