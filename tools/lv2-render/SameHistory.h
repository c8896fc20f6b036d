#pragma once

// What tools/lv2-render does to an LV2 plug-in, done to a prepared plug-in
// of another format whose values were just set: the same blocks in the same
// rhythm (1 + 8 silent blocks, 30 more 40 ms apart while its switches walk),
// then the same 8 blocks of noise (xorshift32, +-0.25). Returns left then
// right per block, as the renderer writes them.

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace oro::lv2render
{

inline std::vector<float> renderWithSameHistory (juce::AudioPluginInstance& plugin, const std::function<void (int)>& wait)
{
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    const auto silentBlock = [&] {
        buffer.clear();
        plugin.processBlock (buffer, midi);
    };
    for (int i = 0; i < 9; ++i)
        silentBlock();
    for (int i = 0; i < 30; ++i)
    {
        wait (40);
        silentBlock();
    }
    std::uint32_t state = 2463534242u;
    std::vector<float> out;
    for (int b = 0; b < 8; ++b)
    {
        for (int i = 0; i < 512; ++i)
        {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const float x = (float) ((double) state / 4294967296.0 * 0.5 - 0.25);
            buffer.setSample (0, i, x);
            buffer.setSample (1, i, x);
        }
        plugin.processBlock (buffer, midi);
        for (int c = 0; c < 2; ++c)
            out.insert (out.end(), buffer.getReadPointer (c), buffer.getReadPointer (c) + 512);
    }
    plugin.releaseResources();
    return out;
}

} // namespace oro::lv2render
