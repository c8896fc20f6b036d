// Counts heap allocations made on this thread while a flag is up, by
// replacing the global allocation functions for the whole executable.

#include "ModelUnderTest.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>

namespace
{
thread_local bool counting = false;
std::atomic<long> allocations { 0 };

void* allocate (std::size_t size)
{
    if (counting)
        allocations.fetch_add (1);
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

struct CountAllocations
{
    CountAllocations() { counting = true; }
    ~CountAllocations() { counting = false; }
};
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return std::malloc (size == 0 ? 1 : size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return std::malloc (size == 0 ? 1 : size); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

using namespace oro::test;

TEST (Realtime, TheCounterSeesAllocations)
{
    allocations = 0;
    {
        CountAllocations scope;
        auto* p = new int (1);
        delete p;
    }
    EXPECT_EQ (allocations.load(), 1);
}

TEST (Realtime, ProcessBlockNeverAllocates)
{
    Processor p;
    p.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    std::mt19937 rng (42);
    std::uniform_real_distribution<float> value (0.0f, 1.0f);
    std::uniform_int_distribution<int> index (0, p.getNumParameters() - 1);

    allocations = 0;
    for (int block = 0; block < 3000; ++block)
    {
        for (int i = 0; i < 512; ++i)
        {
            buffer.setSample (0, i, value (rng) - 0.5f);
            buffer.setSample (1, i, value (rng) - 0.5f);
        }

        // Every other stretch of blocks with parameter changes and walks in
        // between, the rest without.
        if ((block / 100) % 2 == 0)
        {
            p.setParameter (index (rng), value (rng));
            if (block % 3 == 0)
                Probe::advanceSwitchWalks (p);
        }

        CountAllocations scope;
        p.processBlock (buffer, midi);
    }
    EXPECT_EQ (allocations.load(), 0);
}

// Hosts deliver automation on the audio thread: storing a value and handing
// its design over must not allocate either.
TEST (Realtime, AutomationOnTheAudioThreadNeverAllocates)
{
    Processor p;
    p.prepareToPlay (44100.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    juce::MidiBuffer midi;

    allocations = 0;
    {
        CountAllocations scope;
        for (int block = 0; block < 500; ++block)
        {
            for (int i = 0; i < p.getNumParameters(); ++i)
                p.getParameters()[i]->setValue ((float) ((block * 7 + i * 3) % 11) / 10.0f);
            p.processBlock (buffer, midi);
        }
    }
    EXPECT_EQ (allocations.load(), 0);
}
