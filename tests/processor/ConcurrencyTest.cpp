// Audio on one thread while other threads automate every parameter, switch
// programs and walk the switches. Built with ThreadSanitizer as well, where
// any data race fails the run.

#include "ModelUnderTest.h"
#include "../common/UiTest.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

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

// A host destroys instances on a thread of its own while their 50 ms timers
// tick on the message thread. Each tick has host refreshes to send, and the
// host's listener takes its time over them, so that destruction meets ticks
// in progress.
TEST (Concurrency, InstancesDieOffTheMessageThreadWhileTheirTimersTick)
{
    struct SlowHost : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override
        {
            if (juce::MessageManager::existsAndIsCurrentThread())
                std::this_thread::sleep_for (std::chrono::microseconds (400));
        }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    } host;

    std::atomic<bool> done { false };
    std::thread hostThread ([&] {
        for (int round = 0; round < 8; ++round)
        {
            std::vector<std::unique_ptr<Processor>> instances;
            for (int i = 0; i < 4; ++i)
            {
                instances.push_back (std::make_unique<Processor>());
                instances.back()->addListener (&host);
                instances.back()->setParameter (midSwitchIndex(), 1.0f);
            }
            // Program changes off the message thread keep every tick busy.
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (60 + 13 * (round % 4));
            for (int program = 1; std::chrono::steady_clock::now() < end; ++program)
            {
                for (auto& p : instances)
                    p->setCurrentProgram (program % 12);
                std::this_thread::sleep_for (std::chrono::milliseconds (3));
            }
            instances.clear();
        }
        done = true;
    });

    while (! done.load())
        pump (5);
    hostThread.join();
}
