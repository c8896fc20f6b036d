#pragma once

// Where the processor tests read what the ORO-QL7's parameters drive.

#include <dsp/FrequencyResponse.h>
#include <models/ql7/Ql7Model.h>

#include <functional>
#include <utility>
#include <vector>

namespace oro::test
{

inline float bandSelectorField (const oro::ql7::Modules& m) { return m.mid.getFreq(); }
inline float bandGainField (const oro::ql7::Modules& m) { return m.mid.getGain(); }
inline float stepSelectorField (const oro::ql7::Modules& m) { return m.highCut.getFreq(); }

// The band modules (the cut filters are meant to cut far more).
inline std::vector<std::pair<const char*, std::function<double (double)>>> bandsOf (const oro::ql7::Modules& m)
{
    return { { "HighLow", [&m] (double hz) { return oro::moduleMagnitudeAt (m.highLow, hz); } },
             { "Mid", [&m] (double hz) { return oro::moduleMagnitudeAt (m.mid, hz); } } };
}

} // namespace oro::test
