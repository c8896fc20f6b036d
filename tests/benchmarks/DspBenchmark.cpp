#include <dsp/ql3/CutFilters.h>
#include <dsp/ql3/HighMid.h>
#include <dsp/ql3/LowMid.h>
#include <dsp/ql3/ShelfPeakBand.h>
#include <dsp/ql7/CutFilters.h>
#include <dsp/ql7/HighLow.h>
#include <dsp/ql7/Mid.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
constexpr int blockSize = 512;

std::vector<float> testSignal()
{
    std::vector<float> v (blockSize);
    for (int i = 0; i < blockSize; ++i)
        v[(size_t) i] = 0.5f * (float) std::sin (i * 0.07);
    return v;
}

template <class Module, class Setup>
void runStereo (benchmark::State& state, Setup setup, bool gliding)
{
    Module m;
    m.setSampleRate (48000.0f);
    m.reset();
    setup (m);
    m.updateCoefficients();
    const auto signal = testSignal();
    auto left = signal, right = signal;
    for (auto _ : state)
    {
        if (gliding)
            m.updateCoefficients();
        m.processStereo (left.data(), right.data(), blockSize);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }
    state.SetItemsProcessed (state.iterations() * blockSize);
}
} // namespace

static void Ql7HighLowSteady (benchmark::State& s) { runStereo<oro::ql7::HighLow> (s, [] (auto& m) { m.setHighFreq (1.0f); m.setLowFreq (0.5f); m.setLowGain (0.8f); }, false); }
static void Ql7HighLowGliding (benchmark::State& s) { runStereo<oro::ql7::HighLow> (s, [] (auto& m) { m.setHighFreq (1.0f); m.setLowFreq (0.5f); m.setLowGain (0.8f); }, true); }
static void Ql7Mid (benchmark::State& s) { runStereo<oro::ql7::Mid> (s, [] (auto& m) { m.setFreq (0.5f); m.setGain (0.8f); }, false); }
static void Ql7LowCut (benchmark::State& s) { runStereo<oro::ql7::LowCut> (s, [] (auto& m) { m.setFreq (0.5f); }, false); }
static void Ql3High (benchmark::State& s) { runStereo<oro::ql3::High> (s, [] (auto& m) { m.setFreq (0.6f); m.setShelfPeak (1.0f); m.setGain (0.8f); }, false); }
static void Ql3LowMidGliding (benchmark::State& s) { runStereo<oro::ql3::LowMid> (s, [] (auto& m) { m.setFreq (0.5f); m.setGain (0.8f); }, true); }

BENCHMARK (Ql7HighLowSteady);
BENCHMARK (Ql7HighLowGliding);
BENCHMARK (Ql7Mid);
BENCHMARK (Ql7LowCut);
BENCHMARK (Ql3High);
BENCHMARK (Ql3LowMidGliding);
BENCHMARK_MAIN();
