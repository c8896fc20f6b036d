// Audio on one thread while other threads automate every parameter, switch
// programs and walk the switches. Built with ThreadSanitizer as well, where
// any data race fails the run.

#include "ModelUnderTest.h"
#include "../common/UiTest.h"

#include <processor/FactoryPresets.h>
#include <processor/HostRefresh.h>
#include <processor/SettingsFolder.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>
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
            Probe::advanceSwitchWalks (p);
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
                instances.back()->setParameter (bandSelectorIndex(), 1.0f);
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

// A tick that the framework has dispatched but that has not begun yet (a
// preempted message thread, widened here to 30 ms) while the host deletes the
// instance on its own thread: the deletion waits for it. Under
// AddressSanitizer a tick that outlived its instance is a use after free.
TEST (Concurrency, NoTickIsInFlightWhenAnInstanceIsFreedOffTheMessageThread)
{
    std::atomic<bool> done { false };
    std::atomic<int> waitedLong { 0 };
    std::thread hostThread ([&] {
        for (int round = 0; round < 12; ++round)
        {
            auto p = std::make_unique<Processor>();
            Probe::delayTickEntry (*p, std::chrono::milliseconds (30));
            // Into the middle of the ticks: some deletions meet a tick in its
            // delayed entry, the others none.
            std::this_thread::sleep_for (std::chrono::milliseconds (55 + 7 * (round % 5)));
            const auto start = std::chrono::steady_clock::now();
            p.reset();
            if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds (5))
                ++waitedLong;
        }
        done = true;
    });
    while (! done.load())
        pump (5);
    hostThread.join();
    EXPECT_GT (waitedLong.load(), 0) << "no deletion met a tick in flight: the test shows nothing";
}

//==============================================================================
// The host refresh: host code only on the thread that connected.

namespace
{
// A host that answers on its own thread only: it records each call and the
// thread it came on, and takes its time over each.
struct StrictHost : oro::HostRefresh::Connection
{
    bool hasHandler() override { return handler.load(); }
    void setParameterValue (int, double) override { record(); }
    void setProgram (int) override { record(); }
    void valuesChanged() override
    {
        record();
        ++restarts;
    }
    void programNamesChanged() override
    {
        record();
        ++listChanges;
    }

    void record()
    {
        if (std::this_thread::get_id() != hostThread)
            ++offThread;
        std::this_thread::sleep_for (std::chrono::microseconds (200));
    }

    std::thread::id hostThread;
    std::atomic<bool> handler { true };
    std::atomic<int> offThread { 0 }, restarts { 0 }, listChanges { 0 };
};

struct Values : oro::HostRefresh::Source
{
    int numParameters() override { return 4; }
    double parameterValue (int) override { return 0.5; }
    int currentProgram() override { return 0; }
};
} // namespace

TEST (Concurrency, HostCodeRunsOnlyOnTheThreadThatConnectedAndWaitsForAHandler)
{
    oro::HostRefresh refresh;
    Values values;
    auto* host = new StrictHost();
    host->hostThread = std::this_thread::get_id();
    host->handler = false;
    refresh.connect (std::unique_ptr<StrictHost> (host));

    // Marked and delivered on other threads (a loader, the framework's
    // message thread): nothing reaches the host there.
    std::vector<std::thread> others;
    for (int t = 0; t < 3; ++t)
        others.emplace_back ([&] {
            for (int i = 0; i < 200; ++i)
            {
                refresh.markValuesStale();
                refresh.markNamesStale();
                refresh.deliver (values);
            }
        });
    for (auto& t : others)
        t.join();
    EXPECT_EQ (host->restarts.load() + host->listChanges.load(), 0);

    // On the host's thread without a handler the marks wait; a late handler
    // gets them at the next chance.
    refresh.deliver (values);
    EXPECT_TRUE (refresh.isPending());
    host->handler = true;
    refresh.deliver (values);
    EXPECT_FALSE (refresh.isPending());
    EXPECT_EQ (host->restarts.load(), 1);
    EXPECT_EQ (host->listChanges.load(), 1);
    EXPECT_EQ (host->offThread.load(), 0);
    refresh.disconnect();
}

// The host terminates its controller on its thread while other threads keep
// marking and trying to deliver: no host call after the disconnect, none off
// the host's thread, and no access to a freed connection.
TEST (Concurrency, TerminateRacesPendingRefreshes)
{
    for (int round = 0; round < 20; ++round)
    {
        oro::HostRefresh refresh;
        Values values;
        auto* host = new StrictHost();
        host->hostThread = std::this_thread::get_id();
        refresh.connect (std::unique_ptr<StrictHost> (host));
        std::atomic<bool> stop { false };
        std::thread other ([&] {
            while (! stop.load())
            {
                refresh.markValuesStale();
                refresh.deliver (values);
            }
        });
        for (int i = 0; i < 5; ++i)
        {
            refresh.markNamesStale();
            refresh.deliver (values);
        }
        EXPECT_EQ (host->offThread.load(), 0);
        refresh.disconnect(); // frees the connection
        for (int i = 0; i < 20; ++i)
            refresh.deliver (values);
        stop = true;
        other.join();
        EXPECT_FALSE (refresh.isConnected());
    }
}

// Two instances doing their first use at once, each copying the installed
// factory presets: the writes name their temporary files from sources of
// their own, so nothing is shared between the threads.
TEST (Concurrency, TwoFirstUsesAtOnceShareNothing)
{
    const auto root = juce::File::createTempFile ("oro-first-uses");
    const auto installed = root.getChildFile ("installed");
    for (int i = 0; i < 40; ++i)
    {
        installed.getChildFile ("Bank " + juce::String (i % 4)).createDirectory();
        installed.getChildFile ("Bank " + juce::String (i % 4)).getChildFile ("Preset " + juce::String (i) + ".x").replaceWithText ("preset " + juce::String (i));
    }
    std::vector<oro::FactoryPresets::Report> reports (2);
    std::vector<std::thread> instances;
    for (int k = 0; k < 2; ++k)
        instances.emplace_back ([&, k] {
            reports[(std::size_t) k] = oro::FactoryPresets (installed, root.getChildFile ("user " + juce::String (k))).copyMissing();
        });
    for (auto& t : instances)
        t.join();
    for (const auto& report : reports)
    {
        EXPECT_EQ (report.copied, 40);
        EXPECT_EQ (report.failed, 0);
    }
    root.deleteRecursively();
}

// Two instances constructed at once on two threads of a program installed
// with its factory presets, as a host that creates instances on its own
// threads does: this test's own program, copied into an install's layout
// (bin/ beside share/oro-ql), runs the part below the marker variable. The
// first use then copies once, on the message thread, with nothing shared.
namespace
{
constexpr const char* firstUseChild = "ORO_TEST_FIRST_USE_CHILD";

int runInstalledCopy (const juce::File& program, const juce::String& testName)
{
    std::vector<std::string> args { program.getFullPathName().toStdString(), "--gtest_filter=" + testName.toStdString() };
    std::vector<std::string> env { std::string (firstUseChild) + "=1" };
    for (const char* kept : { "TSAN_OPTIONS", "PATH" })
        if (const char* value = std::getenv (kept))
            env.push_back (std::string (kept) + "=" + value);
    std::vector<char*> argv, envp;
    for (auto& a : args)
        argv.push_back (a.data());
    argv.push_back (nullptr);
    for (auto& e : env)
        envp.push_back (e.data());
    envp.push_back (nullptr);
    pid_t pid = 0;
    if (::posix_spawn (&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (120);
    int status = 0;
    while (::waitpid (pid, &status, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            ::kill (pid, SIGKILL);
            ::waitpid (pid, &status, 0);
            return -2;
        }
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }
    return WIFEXITED (status) ? WEXITSTATUS (status) : -3;
}
} // namespace

TEST (Concurrency, TwoInstancesConstructedAtOnceWithAnInstalledCopy)
{
    const auto name = juce::String (modelFacts().name);
    if (std::getenv (firstUseChild) == nullptr)
    {
        const auto root = juce::File::createTempFile ("oro-installed-program");
        const auto prefix = root.getChildFile ("usr");
        const auto program = prefix.getChildFile ("bin/" + name);
        const auto presets = prefix.getChildFile ("share/oro-ql/presets/" + name);
        for (int i = 0; i < 12; ++i)
        {
            const auto file = presets.getChildFile ("Bank " + juce::String (i % 3) + "/Preset " + juce::String (i) + ".x");
            ASSERT_TRUE (file.getParentDirectory().createDirectory() && file.replaceWithText ("preset"));
        }
        ASSERT_TRUE (program.getParentDirectory().createDirectory());
        ASSERT_TRUE (juce::File ("/proc/self/exe").getLinkedTarget().copyFileTo (program));
        ::chmod (program.getFullPathName().toRawUTF8(), 0755);
        for (const auto& folder : root.findChildFiles (juce::File::findDirectories, true))
            ::chmod (folder.getFullPathName().toRawUTF8(), 0755);
        const auto testName = juce::String (::testing::UnitTest::GetInstance()->current_test_suite()->name()) + "."
                              + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        EXPECT_EQ (runInstalledCopy (program, testName), 0) << "the installed copy's run failed or raced";
        root.deleteRecursively();
        return;
    }

    // The installed program: two instances at once, then their ticks.
    std::atomic<int> ready { 0 };
    std::vector<std::unique_ptr<Processor>> instances (2);
    std::vector<std::thread> hosts;
    for (int k = 0; k < 2; ++k)
        hosts.emplace_back ([&, k] {
            ready.fetch_add (1);
            while (ready.load() < 2)
                std::this_thread::yield();
            instances[(std::size_t) k] = std::make_unique<Processor>();
        });
    for (auto& t : hosts)
        t.join();
    const auto marker = oro::FactoryPresets::markerFor (name);
    for (int i = 0; i < 100 && ! marker.existsAsFile(); ++i)
        pump (50);
    pump (100);
    EXPECT_TRUE (marker.existsAsFile());
    const auto copied = oro::userFolders::documents().getChildFile ("Tolvar/Presets/" + name);
    EXPECT_EQ (copied.findChildFiles (juce::File::findFiles, true).size(), 12) << copied.getFullPathName();
    instances.clear();
    oro::userFolders::home().deleteRecursively(); // the temporary home this run was given
}
