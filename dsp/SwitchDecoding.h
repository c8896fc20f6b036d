#pragma once

#include <algorithm>
#include <cmath>

namespace oro
{

// Parameter fields arrive as normalised floats. Anything outside [0, 1] is
// clamped and NaN falls back to the field's default, so no design can read
// outside its tables whatever it is handed.
inline float sanitiseField (float value, float fallback)
{
    if (std::isnan (value))
        return fallback;
    return std::clamp (value, 0.0f, 1.0f);
}

// Single-precision lower edge of position k of a switch with `steps` steps.
// It equals the value the processor writes for that position, so float(5/6)
// decodes as position 5 and not 4 as it would against a double limit.
inline float switchLimit (int k, int steps)
{
    return (float) ((double) k / (double) steps);
}

// Position 0..steps of a rotary switch, decoded by half-open intervals
// [k/steps, (k+1)/steps) on the float value.
inline int switchPosition (float value, int steps)
{
    int position = 0;
    for (int k = 1; k <= steps; ++k)
        if (value >= switchLimit (k, steps))
            position = k;
    return position;
}

} // namespace oro
