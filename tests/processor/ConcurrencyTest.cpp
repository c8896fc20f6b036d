// Audio on one thread while other threads automate every parameter, switch
// programs and walk the switches. Built with ThreadSanitizer as well, where
// any data race fails the run.

#include "ModelUnderTest.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>

using namespace oro::test;

TEST (Concurrency, AudioKeepsRunningWhileEverythingElseChanges)
{
    Processor p;
    p.prepareToPlay (48000.0, 256);

    std::atomic<bool> stop { false };
    std::atomic<bool> nonFinite { false };
    std::atomic<long> blocks { 0 };

    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        float phase = 0.0f;
        while (! stop.load())
        {
            for (int i = 0; i < 256; ++i)
            {
                const float s = 0.5f * std::sin (phase += 0.031f);
                buffer.setSample (0, i, s);
                buffer.setSample (1, i, -s);
            }
            // The host's own audio-thread automation.
            p.getParameters()[(int) (blocks.load() % p.getNumParameters())]->setValue ((float) (blocks.load() % 7) / 6.0f);
            p.processBlock (buffer, midi);
            for (int i = 0; i < 256; ++i)
                if (! std::isfinite (buffer.getSample (0, i)))
                    nonFinite = true;
            ++blocks;
        }
    });

    const auto automate = [&] (unsigned seed) {
        std::mt19937 rng (seed);
        std::uniform_real_distribution<float> value (0.0f, 1.0f);
        std::uniform_int_distribution<int> index (0, p.getNumParameters() - 1);
        while (! stop.load())
        {
            p.setParameter (index (rng), value (rng));
            (void) p.getParameterText (index (rng));
            std::this_thread::yield();
        }
    };
    std::thread ui (automate, 1u);
    std::thread host (automate, 2u);

    std::thread programs ([&] {
        int program = 0;
        while (! stop.load())
        {
            p.setCurrentProgram (program++ % 12);
            (void) p.getProgramName (program % 12);
            std::this_thread::sleep_for (std::chrono::milliseconds (3));
        }
    });

    std::thread walks ([&] {
        while (! stop.load())
        {
            p.advanceSwitchWalks();
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    });

    std::this_thread::sleep_for (std::chrono::milliseconds (1500));
    stop = true;
    for (auto* t : { &audio, &ui, &host, &programs, &walks })
        t->join();

    EXPECT_GT (blocks.load(), 100);
    EXPECT_FALSE (nonFinite.load());
}
