// The ORO-QL7's modules, block by block.

#include <tests/benchmarks/DspBenchmark.h>

#include <models/ql7/dsp/CutFilters.h>
#include <models/ql7/dsp/HighLow.h>
#include <models/ql7/dsp/Mid.h>

using oro::bench::runStereo;

// High position 3 and low position 2 are both on, so the fourth-order network is what gets timed.
// The gliding case below has the same settings and differs in the last argument alone, which keeps
// the two timings comparable.
static void Ql7HighLowSteady (benchmark::State& s) { runStereo<oro::ql7::HighLow> (s, [] (auto& m) { m.setHighFreq (1.0f); m.setLowFreq (0.5f); m.setLowGain (0.8f); }, false); }
static void Ql7HighLowGliding (benchmark::State& s) { runStereo<oro::ql7::HighLow> (s, [] (auto& m) { m.setHighFreq (1.0f); m.setLowFreq (0.5f); m.setLowGain (0.8f); }, true); }
static void Ql7Mid (benchmark::State& s) { runStereo<oro::ql7::Mid> (s, [] (auto& m) { m.setFreq (0.5f); m.setGain (0.8f); }, false); }
static void Ql7LowCut (benchmark::State& s) { runStereo<oro::ql7::LowCut> (s, [] (auto& m) { m.setFreq (0.5f); }, false); }

BENCHMARK (Ql7HighLowSteady);
BENCHMARK (Ql7HighLowGliding);
BENCHMARK (Ql7Mid);
BENCHMARK (Ql7LowCut);
