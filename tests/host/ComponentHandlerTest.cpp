// What a host that checks the arguments of its handler calls sees after a
// program change: when it set its handler, with the editor open (the host's
// run loop then carries the plug-in's messages), and after the controller's
// terminate; see RecordingHost.h.

#include "RecordingHost.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <AllModelFacts.h>
#include <BuiltPlugins.h>

using namespace Steinberg;
using namespace oro::test::vst3host;

namespace
{
class ComponentHandler : public ::testing::TestWithParam<Module>
{
};

// When the host sets its handler: before the two halves connect, or later.
enum class HandlerSet
{
    beforeConnecting,
    afterConnecting
};
} // namespace

// The new names and values reach the host from the host's run loop, which
// the plug-in has while its editor is open, never from inside the host's call.
TEST_P (ComponentHandler, ProgramListChangesNameThePublishedListAndReachALateHandler)
{
    ParentWindow parent;
    ASSERT_TRUE (parent.ready());
    for (const auto when : { HandlerSet::beforeConnecting, HandlerSet::afterConnecting })
    {
        SCOPED_TRACE (when == HandlerSet::beforeConnecting ? "handler before connecting" : "handler after connecting");
        RecordingHandler handler; // outlives the plug-in, which may hold it
        HostFrame frame;
        ConnectedPlugin plugin (GetParam().bundle, GetParam().name);
        ASSERT_TRUE (plugin.ready());
        if (when == HandlerSet::beforeConnecting)
            plugin.controller->setComponentHandler (&handler);
        plugin.connect();
        if (when == HandlerSet::afterConnecting)
            plugin.controller->setComponentHandler (&handler);

        Vst::ProgramListInfo list {};
        ASSERT_EQ (plugin.units->getProgramListCount(), 1);
        ASSERT_EQ (plugin.units->getProgramListInfo (0, list), kResultOk);
        // The list is published under the program parameter's id.
        EXPECT_EQ ((Vst::ParamID) list.id, plugin.programParameter());
        EXPECT_EQ (list.programCount, 12);

        {
            OpenEditor editor (plugin, frame, parent);
            ASSERT_TRUE (editor.ready());
            frame.run (600);
            handler.takeProgramListChanges();
            handler.takeRestarts();
            plugin.selectProgram (5);
            EXPECT_TRUE (handler.takeProgramListChanges().empty()) << "nothing from inside the host's call";
            EXPECT_TRUE (handler.takeRestarts().empty()) << "nothing from inside the host's call";

            const auto heard = runUntilTold (frame, handler);
            ASSERT_FALSE (heard.names.empty());
            for (const auto& change : heard.names)
            {
                EXPECT_EQ (change.list, list.id);
                EXPECT_EQ (change.program, Vst::kAllProgramInvalid);
            }
            EXPECT_TRUE (heard.valuesChanged);
            EXPECT_EQ (handler.callsOffTheHostThread.load(), 0);
        }
        plugin.controller->setComponentHandler (nullptr);
    }
}

TEST_P (ComponentHandler, NothingReachesTheHandlerAfterTheControllersTerminate)
{
    RecordingHandler handler;
    ConnectedPlugin plugin (GetParam().bundle, GetParam().name);
    ASSERT_TRUE (plugin.ready());
    plugin.controller->setComponentHandler (&handler);
    plugin.connect();

    MemoryStream state;
    ASSERT_EQ (plugin.component->getState (&state), kResultOk);

    plugin.terminateController();
    const int callsAtTerminate = handler.calls.load();

    // A project restored into the component alone changes the program off
    // the message thread, which would ask for a refresh.
    state.rewind();
    ASSERT_EQ (plugin.component->setState (&state), kResultOk);
    std::this_thread::sleep_for (std::chrono::milliseconds (400));
    EXPECT_EQ (handler.calls.load(), callsAtTerminate);
}

// A project restored on a thread of the host's other than its user-interface
// thread (a loader): nothing reaches the handler from there or from the
// plug-in's own message thread; what changed waits for the host's thread,
// and reaches it from the host's run loop once the editor is open.
TEST_P (ComponentHandler, HostCallsArriveOnTheThreadThatConnectedOnly)
{
    ParentWindow parent;
    ASSERT_TRUE (parent.ready());
    RecordingHandler handler;
    HostFrame frame;
    ConnectedPlugin plugin (GetParam().bundle, GetParam().name);
    ASSERT_TRUE (plugin.ready());
    plugin.controller->setComponentHandler (&handler);
    plugin.connect();
    MemoryStream state;
    ASSERT_EQ (plugin.component->getState (&state), kResultOk);
    handler.takeProgramListChanges();
    handler.takeRestarts();

    std::thread loader ([&] {
        for (int i = 0; i < 20; ++i)
        {
            state.rewind();
            plugin.component->setState (&state);
        }
    });
    loader.join();
    std::this_thread::sleep_for (std::chrono::milliseconds (400)); // the plug-in's ticks
    EXPECT_TRUE (handler.takeProgramListChanges().empty()) << "the new names wait for the host's thread";
    EXPECT_EQ (handler.callsOffTheHostThread.load(), 0);

    {
        OpenEditor editor (plugin, frame, parent);
        ASSERT_TRUE (editor.ready());
        const auto heard = runUntilTold (frame, handler);
        EXPECT_FALSE (heard.names.empty()) << "told on the host's thread";
        EXPECT_TRUE (heard.valuesChanged);
    }
    EXPECT_EQ (handler.callsOffTheHostThread.load(), 0);
    plugin.controller->setComponentHandler (nullptr);
}

// The host terminates its controller while a loader thread keeps restoring
// state (each restore marks a refresh): no call reaches the handler after the
// terminate, and none arrives off the host's thread before it.
TEST_P (ComponentHandler, TerminateRacesPendingRefreshes)
{
    for (int round = 0; round < 5; ++round)
    {
        RecordingHandler handler;
        ConnectedPlugin plugin (GetParam().bundle, GetParam().name);
        ASSERT_TRUE (plugin.ready());
        plugin.controller->setComponentHandler (&handler);
        plugin.connect();
        MemoryStream state;
        ASSERT_EQ (plugin.component->getState (&state), kResultOk);
        std::atomic<bool> stop { false };
        std::thread loader ([&] {
            while (! stop.load())
            {
                state.rewind();
                plugin.component->setState (&state);
            }
        });
        std::this_thread::sleep_for (std::chrono::milliseconds (20 + 15 * round));
        plugin.terminateController();
        const int callsAtTerminate = handler.calls.load();
        std::this_thread::sleep_for (std::chrono::milliseconds (120));
        stop = true;
        loader.join();
        EXPECT_EQ (handler.calls.load(), callsAtTerminate);
        EXPECT_EQ (handler.callsOffTheHostThread.load(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P (Modules, ComponentHandler,
                          ::testing::ValuesIn (everyModule()), moduleName);
