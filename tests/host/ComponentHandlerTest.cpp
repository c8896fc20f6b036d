// A VST3 host reduced to the interfaces themselves: loads a built module by
// path, connects its component and edit controller, and gives the controller
// a component handler that records every call. Shows what a host that checks
// the arguments of its handler calls sees after a program change made off the
// plug-in's message thread: when it set its handler, and after the
// controller's terminate.

#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivstunits.h>

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <AllModelFacts.h>
#include <BuiltPlugins.h>

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

using namespace Steinberg;

namespace
{
bool sameIid (const TUID a, const TUID b) { return std::memcmp (a, b, sizeof (TUID)) == 0; }

// Records what the plug-in tells its host, and on which thread: a strict
// host answers on its own thread only.
class RecordingHandler : public Vst::IComponentHandler, public Vst::IUnitHandler
{
public:
    explicit RecordingHandler (std::thread::id hostThreadToUse = std::this_thread::get_id()) : hostThread (hostThreadToUse) {}

    struct ProgramListChange
    {
        Vst::ProgramListID list;
        int32 program;
    };

    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        if (sameIid (iid, FUnknown::iid) || sameIid (iid, Vst::IComponentHandler::iid))
            *obj = static_cast<Vst::IComponentHandler*> (this);
        else if (sameIid (iid, Vst::IUnitHandler::iid))
            *obj = static_cast<Vst::IUnitHandler*> (this);
        else
        {
            *obj = nullptr;
            return kNoInterface;
        }
        addRef();
        return kResultOk;
    }
    uint32 PLUGIN_API addRef() override { return (uint32) ++references; }
    uint32 PLUGIN_API release() override { return (uint32) --references; }

    tresult PLUGIN_API beginEdit (Vst::ParamID) override { return record(); }
    tresult PLUGIN_API performEdit (Vst::ParamID, Vst::ParamValue) override { return record(); }
    tresult PLUGIN_API endEdit (Vst::ParamID) override { return record(); }
    tresult PLUGIN_API restartComponent (int32 flags) override
    {
        checkThread();
        const std::lock_guard<std::mutex> lock (mutex);
        restarts.push_back (flags);
        ++calls;
        return kResultOk;
    }
    tresult PLUGIN_API notifyUnitSelection (Vst::UnitID) override { return record(); }
    tresult PLUGIN_API notifyProgramListChange (Vst::ProgramListID list, int32 program) override
    {
        checkThread();
        const std::lock_guard<std::mutex> lock (mutex);
        programListChanges.push_back ({ list, program });
        ++calls;
        return kResultOk;
    }

    std::vector<ProgramListChange> takeProgramListChanges()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return std::exchange (programListChanges, {});
    }
    std::vector<int32> takeRestarts()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return std::exchange (restarts, {});
    }

    std::atomic<int> calls { 0 };
    std::atomic<int> callsOffTheHostThread { 0 };
    std::atomic<int> references { 1 };

private:
    tresult record()
    {
        checkThread();
        ++calls;
        return kResultOk;
    }

    void checkThread()
    {
        if (std::this_thread::get_id() != hostThread)
            ++callsOffTheHostThread;
    }

    const std::thread::id hostThread;

    std::mutex mutex;
    std::vector<ProgramListChange> programListChanges;
    std::vector<int32> restarts;
};

// A growable memory stream for the component's state.
class MemoryStream : public IBStream
{
public:
    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        if (sameIid (iid, FUnknown::iid) || sameIid (iid, IBStream::iid))
        {
            *obj = this;
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    tresult PLUGIN_API read (void* buffer, int32 numBytes, int32* numBytesRead) override
    {
        const auto n = (int32) std::min<std::size_t> ((std::size_t) std::max (0, numBytes), data.size() - position);
        std::memcpy (buffer, data.data() + position, (std::size_t) n);
        position += (std::size_t) n;
        if (numBytesRead != nullptr)
            *numBytesRead = n;
        return kResultOk;
    }
    tresult PLUGIN_API write (void* buffer, int32 numBytes, int32* numBytesWritten) override
    {
        const auto* bytes = static_cast<const char*> (buffer);
        if (position + (std::size_t) numBytes > data.size())
            data.resize (position + (std::size_t) numBytes);
        std::memcpy (data.data() + position, bytes, (std::size_t) numBytes);
        position += (std::size_t) numBytes;
        if (numBytesWritten != nullptr)
            *numBytesWritten = numBytes;
        return kResultOk;
    }
    tresult PLUGIN_API seek (int64 pos, int32 mode, int64* result) override
    {
        const auto base = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? (int64) position : (int64) data.size();
        position = (std::size_t) juce::jlimit ((int64) 0, (int64) data.size(), base + pos);
        if (result != nullptr)
            *result = (int64) position;
        return kResultOk;
    }
    tresult PLUGIN_API tell (int64* pos) override
    {
        if (pos != nullptr)
            *pos = (int64) position;
        return kResultOk;
    }

    void rewind() { position = 0; }

private:
    std::vector<char> data;
    std::size_t position = 0;
};

// The module, its component and its controller, connected as a host does.
class ConnectedPlugin
{
public:
    explicit ConnectedPlugin (const char* bundle, const char* name)
    {
        const auto library = juce::File (bundle).getChildFile ("Contents/x86_64-linux").getChildFile (juce::String (name) + ".so");
        module = dlopen (library.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr)
            return;
        auto moduleEntry = (bool (*) (void*)) dlsym (module, "ModuleEntry");
        moduleExit = (bool (*)()) dlsym (module, "ModuleExit");
        auto getFactory = (IPluginFactory * (*) ()) dlsym (module, "GetPluginFactory");
        if (moduleEntry == nullptr || moduleExit == nullptr || getFactory == nullptr || ! moduleEntry (module))
            return;
        factory = getFactory();

        PClassInfo info;
        factory->getClassInfo (0, &info);
        if (factory->createInstance (info.cid, Vst::IComponent::iid, (void**) &component) != kResultOk)
            return;
        component->initialize (nullptr);
        TUID controllerId;
        component->getControllerClassId (controllerId);
        if (factory->createInstance (controllerId, Vst::IEditController::iid, (void**) &controller) != kResultOk)
            return;
        controller->initialize (nullptr);
        controller->queryInterface (Vst::IUnitInfo::iid, (void**) &units);
    }

    ~ConnectedPlugin()
    {
        disconnect();
        if (units != nullptr)
            units->release();
        if (controller != nullptr)
        {
            if (! terminated)
                controller->terminate();
            controller->release();
        }
        if (component != nullptr)
        {
            component->terminate();
            component->release();
        }
        if (factory != nullptr)
            factory->release();
        if (moduleExit != nullptr)
            moduleExit();
        if (module != nullptr)
            dlclose (module);
    }

    bool ready() const { return component != nullptr && controller != nullptr && units != nullptr; }

    void connect()
    {
        component->queryInterface (Vst::IConnectionPoint::iid, (void**) &componentPoint);
        controller->queryInterface (Vst::IConnectionPoint::iid, (void**) &controllerPoint);
        componentPoint->connect (controllerPoint);
        controllerPoint->connect (componentPoint);
    }

    void disconnect()
    {
        if (componentPoint == nullptr)
            return;
        componentPoint->disconnect (controllerPoint);
        controllerPoint->disconnect (componentPoint);
        componentPoint->release();
        controllerPoint->release();
        componentPoint = controllerPoint = nullptr;
    }

    void terminateController()
    {
        disconnect();
        controller->terminate();
        terminated = true;
    }

    // The id of the parameter that selects programs, as the controller lists it.
    Vst::ParamID programParameter() const
    {
        for (int32 i = 0; i < controller->getParameterCount(); ++i)
        {
            Vst::ParameterInfo info {};
            controller->getParameterInfo (i, info);
            if ((info.flags & Vst::ParameterInfo::kIsProgramChange) != 0)
                return info.id;
        }
        return Vst::kNoParamId;
    }

    // A program change as a host makes it, on the calling (not the plug-in's
    // message) thread.
    void selectProgram (int program)
    {
        controller->setParamNormalized (programParameter(), program / 11.0);
    }

    void* module = nullptr;
    bool (*moduleExit)() = nullptr;
    IPluginFactory* factory = nullptr;
    Vst::IComponent* component = nullptr;
    Vst::IEditController* controller = nullptr;
    Vst::IUnitInfo* units = nullptr;
    Vst::IConnectionPoint* componentPoint = nullptr;
    Vst::IConnectionPoint* controllerPoint = nullptr;
    bool terminated = false;
};

template <class Condition>
bool waitFor (Condition condition, int milliseconds = 3000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);
    while (! condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
    return true;
}

struct Module
{
    const char* bundle;
    const char* name;
};

std::vector<Module> everyModule()
{
    std::vector<Module> modules;
    for (const auto* f : oro::test::allModelFacts())
        modules.push_back ({ oro::test::builtPluginsOf (f->id).vst3, f->name });
    return modules;
}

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

TEST_P (ComponentHandler, ProgramListChangesNameThePublishedListAndReachALateHandler)
{
    for (const auto when : { HandlerSet::beforeConnecting, HandlerSet::afterConnecting })
    {
        SCOPED_TRACE (when == HandlerSet::beforeConnecting ? "handler before connecting" : "handler after connecting");
        RecordingHandler handler; // outlives the plug-in, which may hold it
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

        handler.takeProgramListChanges();
        handler.takeRestarts();
        plugin.selectProgram (5);

        std::vector<RecordingHandler::ProgramListChange> changes;
        ASSERT_TRUE (waitFor ([&] {
            auto more = handler.takeProgramListChanges();
            changes.insert (changes.end(), more.begin(), more.end());
            return ! changes.empty();
        }));
        for (const auto& change : changes)
        {
            EXPECT_EQ (change.list, list.id);
            EXPECT_EQ (change.program, Vst::kAllProgramInvalid);
        }
        ASSERT_TRUE (waitFor ([&] {
            for (auto flags : handler.takeRestarts())
                if ((flags & Vst::kParamValuesChanged) != 0)
                    return true;
            return false;
        }));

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
// plug-in's own message thread; what changed is told on the host's thread at
// its next call that changes the program.
TEST_P (ComponentHandler, HostCallsArriveOnTheThreadThatConnectedOnly)
{
    RecordingHandler handler;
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

    plugin.selectProgram (2);
    EXPECT_FALSE (handler.takeProgramListChanges().empty()) << "told at once on the host's thread";
    bool valuesChanged = false;
    for (auto flags : handler.takeRestarts())
        valuesChanged = valuesChanged || (flags & Vst::kParamValuesChanged) != 0;
    EXPECT_TRUE (valuesChanged);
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
                          ::testing::ValuesIn (everyModule()),
                          [] (const auto& info) { return std::string (info.param.name).substr (4, 3); });
