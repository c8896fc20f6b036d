#pragma once

// What the DSP benchmarks of every model share: a block of a steady test
// signal run through one module in stereo, steady or with its coefficients
// gliding (each model's benchmarks are in tests/dsp/<id>/).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace oro::bench
{
constexpr int blockSize = 512;

inline std::vector<float> testSignal()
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
} // namespace oro::bench
