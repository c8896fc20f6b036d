#pragma once

// Where the processor tests read what the ORO-QL3's parameters drive.

#include <dsp/FrequencyResponse.h>
#include <models/ql3/Ql3Model.h>

#include <functional>
#include <utility>
#include <vector>

namespace oro::test
{

inline float bandSelectorField (const oro::ql3::Modules& m) { return m.highMid.getFreq(); }
inline float bandGainField (const oro::ql3::Modules& m) { return m.highMid.getGain(); }
inline float stepSelectorField (const oro::ql3::Modules& m) { return m.highCut.getFreq(); }

// The band modules (the cut filters are meant to cut far more).
inline std::vector<std::pair<const char*, std::function<double (double)>>> bandsOf (const oro::ql3::Modules& m)
{
    return { { "Low", [&m] (double hz) { return oro::moduleMagnitudeAt (m.low, hz); } },
             { "LowMid", [&m] (double hz) { return oro::moduleMagnitudeAt (m.lowMid, hz); } },
             { "HighMid", [&m] (double hz) { return oro::moduleMagnitudeAt (m.highMid, hz); } },
             { "High", [&m] (double hz) { return oro::moduleMagnitudeAt (m.high, hz); } } };
}

} // namespace oro::test
