// processBlock of one model against its DSP chain alone, stereo, 48 kHz,
// 512 samples, every band engaged. The difference is the processor's own
// work: hand-over check, ramps and the output factor.

#include "../processor/ModelUnderTest.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
constexpr int blockSize = 512;
constexpr double sampleRate = 48000.0;

// Every band on, at positions between their ends.
void engageEverything (Processor& p)
{
    for (int i = 1; i < p.getNumParameters(); ++i)
    {
        const auto& s = Processor::parameterInfo (i);
        if (s.role == oro::ParameterRole::module)
            p.setParameter (i, s.kind == oro::ParameterKind::stepped ? (float) ((double) (s.steps / 2 + 1) / s.steps) : 0.7f);
    }
    p.prepareToPlay (sampleRate, blockSize);
}

juce::AudioBuffer<float> signal()
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (c, i, 0.25f * std::sin ((float) i * 0.05f * (float) (c + 1)));
    return buffer;
}

void ProcessBlock (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    Processor p;
    engageEverything (p);
    auto buffer = signal();
    juce::MidiBuffer midi;
    for (auto _ : state)
    {
        p.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    state.SetItemsProcessed (state.iterations() * blockSize);
}

void ChainAlone (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    // Designed exactly as the processor designs them.
    Processor source;
    engageEverything (source);
    auto modules = Probe::getModules (source);
    auto buffer = signal();
    for (auto _ : state)
    {
        for (auto* m : modules.chain())
            m->processStereo (buffer.getWritePointer (0), buffer.getWritePointer (1), blockSize);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    state.SetItemsProcessed (state.iterations() * blockSize);
}
} // namespace

BENCHMARK (ProcessBlock);
BENCHMARK (ChainAlone);
BENCHMARK_MAIN();
