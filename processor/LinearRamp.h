#pragma once

#include <cstdint>

namespace oro
{

// A per-sample linear ramp of a gain factor. It does not snap to its target:
// after `length` samples `current` equals the target up to float rounding.
struct LinearRamp
{
    std::int32_t count = 0;
    std::int32_t length = 1;
    float step = 0.0f;
    float current = 1.0f;
    float target = 1.0f;

    // At rest on value.
    void settle (float value, std::int32_t newLength) noexcept
    {
        length = newLength;
        target = value;
        current = value;
        step = 0.0f;
        count = newLength;
    }

    // A new target starts a full-length ramp from the value reached.
    void aimAt (float newTarget) noexcept
    {
        if (newTarget == target)
            return;
        count = 0;
        step = (newTarget - current) * (1.0f / (float) length);
        target = newTarget;
    }

    void advance() noexcept
    {
        if (count < length)
        {
            current += step;
            ++count;
        }
    }
};

} // namespace oro
