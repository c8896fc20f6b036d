#pragma once

#include <cstdint>

namespace oro
{

// Samples per coefficient glide: about 32 to 47 ms at the common rates.
// Half-open bands on the float rate.
inline std::int32_t glideLengthForRate (float sampleRate)
{
    if (sampleRate < 34050.0f)
        return 1024;
    if (sampleRate < 68000.0f)
        return 2048;
    if (sampleRate < 136000.0f)
        return 4096;
    return 8192;
}

// Component scaling bands of the networks whose values depend on the rate:
// 0 below 46000 Hz, 1 up to 68100, 2 up to 92100, 3 from 92100.
inline int componentBandForRate (float sampleRate)
{
    if (sampleRate < 46000.0f)
        return 0;
    if (sampleRate < 68100.0f)
        return 1;
    if (sampleRate < 92100.0f)
        return 2;
    return 3;
}

} // namespace oro
