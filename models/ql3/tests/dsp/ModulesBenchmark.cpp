// The ORO-QL3's modules, block by block.

#include <tests/benchmarks/DspBenchmark.h>

#include <models/ql3/dsp/LowMid.h>
#include <models/ql3/dsp/ShelfPeakBand.h>

using oro::bench::runStereo;

// The value 0.6 is position 3, and a positive shape value selects the bell, so this times the
// third-order network rather than the shelf.
static void Ql3High (benchmark::State& s) { runStereo<oro::ql3::High> (s, [] (auto& m) { m.setFreq (0.6f); m.setShelfPeak (1.0f); m.setGain (0.8f); }, false); }
static void Ql3LowMidGliding (benchmark::State& s) { runStereo<oro::ql3::LowMid> (s, [] (auto& m) { m.setFreq (0.5f); m.setGain (0.8f); }, true); }

BENCHMARK (Ql3High);
BENCHMARK (Ql3LowMidGliding);
