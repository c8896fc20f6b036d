#pragma once

// A VST3 host reduced to the interfaces themselves: loads a built module by
// path, connects its component and edit controller, gives the controller a
// component handler that records every call (and on which thread), processes
// blocks and collects the output parameter changes, and opens the editor in
// an X window of its own with a run loop of its own. In strict mode it
// behaves like a host that guards its calls into the plug-in with a lock of
// its own (Ardour 7 does): see HostLock.

#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstcontextmenu.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>
#include <pluginterfaces/vst/ivstunits.h>

#include <juce_core/juce_core.h>

#include <AllModelFacts.h>
#include <BuiltPlugins.h>

#include <dlfcn.h>
#include <poll.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace oro::test::vst3host
{
using namespace Steinberg;

inline bool sameIid (const TUID a, const TUID b) { return std::memcmp (a, b, sizeof (TUID)) == 0; }

// What queryInterface answers for an object of the host's that implements
// First and Others: the interface asked for (FUnknown as First), with a
// reference added.
template <class First, class... Others, class Object>
tresult answerQuery (Object& object, const TUID iid, void** obj)
{
    *obj = nullptr;
    if (sameIid (iid, FUnknown::iid) || sameIid (iid, First::iid))
        *obj = static_cast<First*> (&object);
    ((*obj == nullptr && sameIid (iid, Others::iid) ? (void) (*obj = static_cast<Others*> (&object)) : (void) 0), ...);
    if (*obj == nullptr)
        return kNoInterface;
    object.addRef();
    return kResultOk;
}

// The one lock of a strict host. It is held across every call the host makes
// into the component and the controller, and every callback of the plug-in
// takes it too. Such a host hangs for good when the plug-in calls back from
// inside one of the host's calls; this one counts the call as nested and
// refuses it instead. A callback from another thread waits for the host's
// call to end, as it would there, up to a time limit that fails the test
// rather than hanging it.
class HostLock
{
public:
    template <class Call>
    decltype (auto) around (Call&& call)
    {
        const std::lock_guard<std::timed_mutex> held (mutex);
        owner = std::this_thread::get_id();
        // Destroyed before the lock is released.
        struct Release
        {
            std::atomic<std::thread::id>& heldBy;
            ~Release() { heldBy = std::thread::id(); }
        } release { owner };
        return call();
    }

    // In a callback: whether the host would answer it (then leave() follows).
    bool enter()
    {
        if (owner.load() == std::this_thread::get_id())
        {
            ++nestedCalls;
            return false;
        }
        if (! mutex.try_lock_for (std::chrono::seconds (2)))
        {
            ++timedOut;
            return false;
        }
        return true;
    }
    void leave() { mutex.unlock(); }

    std::atomic<int> nestedCalls { 0 };
    std::atomic<int> timedOut { 0 };

private:
    std::timed_mutex mutex;
    std::atomic<std::thread::id> owner {};
};

// Records what the plug-in tells its host, and on which thread: a strict
// host answers on its own thread only.
// The menu a host offers for a parameter (IComponentHandler3), with its own
// items: what the plug-in shows of them, and which one the user chose.
class HostParameterMenu : public Vst::IContextMenu, public Vst::IContextMenuTarget
{
public:
    static constexpr int32 automateTag = 7, learnTag = 8;

    HostParameterMenu()
    {
        add ("Show Automation", automateTag);
        add ("Learn MIDI Control", learnTag);
    }

    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        return answerQuery<Vst::IContextMenu, Vst::IContextMenuTarget> (*this, iid, obj);
    }
    uint32 PLUGIN_API addRef() override { return (uint32) ++references; }
    uint32 PLUGIN_API release() override { return (uint32) --references; }

    int32 PLUGIN_API getItemCount() override { return (int32) items.size(); }
    tresult PLUGIN_API getItem (int32 index, Item& item, Vst::IContextMenuTarget** target) override
    {
        if (index < 0 || index >= (int32) items.size())
            return kInvalidArgument;
        item = items[(std::size_t) index];
        if (target != nullptr)
            *target = this;
        return kResultOk;
    }
    tresult PLUGIN_API addItem (const Item& item, Vst::IContextMenuTarget*) override
    {
        items.push_back (item);
        return kResultOk;
    }
    tresult PLUGIN_API removeItem (const Item&, Vst::IContextMenuTarget*) override { return kNotImplemented; }
    tresult PLUGIN_API popup (UCoord, UCoord) override { return kNotImplemented; }

    tresult PLUGIN_API executeMenuItem (int32 tag) override
    {
        chosen.push_back (tag);
        return kResultOk;
    }

    std::vector<int32> chosen;
    std::atomic<int> references { 1 };

private:
    void add (const char* name, int32 tag)
    {
        Item item {};
        for (std::size_t i = 0; name[i] != 0 && i + 1 < std::size (item.name); ++i)
            item.name[i] = (Vst::TChar) name[i];
        item.tag = tag;
        items.push_back (item);
    }

    std::vector<Item> items;
};

class RecordingHandler : public Vst::IComponentHandler, public Vst::IUnitHandler, public Vst::IComponentHandler3
{
public:
    explicit RecordingHandler (std::thread::id hostThreadToUse = std::this_thread::get_id(), HostLock* strictLock = nullptr)
        : hostThread (hostThreadToUse), lock (strictLock)
    {
    }

    struct ProgramListChange
    {
        Vst::ProgramListID list;
        int32 program;
    };

    struct Edit
    {
        Vst::ParamID id;
        Vst::ParamValue value;
    };

    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        return answerQuery<Vst::IComponentHandler, Vst::IUnitHandler, Vst::IComponentHandler3> (*this, iid, obj);
    }
    uint32 PLUGIN_API addRef() override { return (uint32) ++references; }
    uint32 PLUGIN_API release() override { return (uint32) --references; }

    tresult PLUGIN_API beginEdit (Vst::ParamID) override { return answer ([] {}); }
    tresult PLUGIN_API performEdit (Vst::ParamID id, Vst::ParamValue value) override
    {
        return answer ([&] { edits.push_back ({ id, value }); });
    }
    tresult PLUGIN_API endEdit (Vst::ParamID) override { return answer ([] {}); }
    tresult PLUGIN_API restartComponent (int32 flags) override
    {
        return answer ([&] { restarts.push_back (flags); });
    }
    tresult PLUGIN_API notifyUnitSelection (Vst::UnitID) override { return answer ([] {}); }
    tresult PLUGIN_API notifyProgramListChange (Vst::ProgramListID list, int32 program) override
    {
        return answer ([&] { programListChanges.push_back ({ list, program }); });
    }

    // The host's answer to a parameter menu: its menu, or none (both allowed).
    Vst::IContextMenu* PLUGIN_API createContextMenu (IPlugView*, const Vst::ParamID* id) override
    {
        Vst::IContextMenu* answered = nullptr;
        answer ([&] {
            menuRequests.push_back (id != nullptr ? (int) *id : -1);
            if (parameterMenu != nullptr)
            {
                parameterMenu->addRef(); // a reference for the plug-in, as the interface asks
                answered = parameterMenu;
            }
        });
        return answered;
    }
    // Offered for every parameter while set; the host keeps its own reference.
    HostParameterMenu* parameterMenu = nullptr;
    std::vector<int> takeMenuRequests() { return take (menuRequests); }

    std::vector<ProgramListChange> takeProgramListChanges() { return take (programListChanges); }
    std::vector<int32> takeRestarts() { return take (restarts); }
    std::vector<Edit> takeEdits() { return take (edits); }

    // Whether a restart asked the host to read every value again.
    bool tookValuesChanged()
    {
        for (auto flags : takeRestarts())
            if ((flags & Vst::kParamValuesChanged) != 0)
                return true;
        return false;
    }

    std::atomic<int> calls { 0 };
    std::atomic<int> callsOffTheHostThread { 0 };
    std::atomic<int> references { 1 };

private:
    template <class Body>
    tresult answer (Body&& body)
    {
        if (std::this_thread::get_id() != hostThread)
            ++callsOffTheHostThread;
        if (lock != nullptr && ! lock->enter())
            return kResultFalse; // where a strict host would hang
        {
            const std::lock_guard<std::mutex> recording (mutex);
            body();
        }
        ++calls;
        if (lock != nullptr)
            lock->leave();
        return kResultOk;
    }

    template <class T>
    std::vector<T> take (std::vector<T>& list)
    {
        const std::lock_guard<std::mutex> recording (mutex);
        return std::exchange (list, {});
    }

    const std::thread::id hostThread;
    HostLock* const lock;

    std::mutex mutex;
    std::vector<ProgramListChange> programListChanges;
    std::vector<int32> restarts;
    std::vector<Edit> edits;
    std::vector<int> menuRequests;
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

// The parameter changes a process call hands back to the host.
class ParameterChanges : public Vst::IParameterChanges
{
public:
    class Queue : public Vst::IParamValueQueue
    {
    public:
        explicit Queue (Vst::ParamID parameter) : id (parameter) {}
        tresult PLUGIN_API queryInterface (const TUID, void** obj) override
        {
            *obj = nullptr;
            return kNoInterface;
        }
        uint32 PLUGIN_API addRef() override { return 1; }
        uint32 PLUGIN_API release() override { return 1; }
        Vst::ParamID PLUGIN_API getParameterId() override { return id; }
        int32 PLUGIN_API getPointCount() override { return (int32) points.size(); }
        tresult PLUGIN_API getPoint (int32 index, int32& offset, Vst::ParamValue& value) override
        {
            if (index < 0 || index >= (int32) points.size())
                return kResultFalse;
            offset = points[(std::size_t) index].first;
            value = points[(std::size_t) index].second;
            return kResultOk;
        }
        tresult PLUGIN_API addPoint (int32 offset, Vst::ParamValue value, int32& index) override
        {
            index = (int32) points.size();
            points.push_back ({ offset, value });
            return kResultOk;
        }

        const Vst::ParamID id;
        std::vector<std::pair<int32, Vst::ParamValue>> points;
    };

    tresult PLUGIN_API queryInterface (const TUID, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
    int32 PLUGIN_API getParameterCount() override { return (int32) queues.size(); }
    Vst::IParamValueQueue* PLUGIN_API getParameterData (int32 index) override
    {
        return index >= 0 && index < (int32) queues.size() ? queues[(std::size_t) index].get() : nullptr;
    }
    Vst::IParamValueQueue* PLUGIN_API addParameterData (const Vst::ParamID& id, int32& index) override
    {
        for (std::size_t k = 0; k < queues.size(); ++k)
            if (queues[k]->id == id)
            {
                index = (int32) k;
                return queues[k].get();
            }
        index = (int32) queues.size();
        queues.push_back (std::make_unique<Queue> (id));
        return queues.back().get();
    }

    // The last value each parameter was given, as a host applies them.
    std::map<Vst::ParamID, Vst::ParamValue> lastValues() const
    {
        std::map<Vst::ParamID, Vst::ParamValue> values;
        for (const auto& q : queues)
            if (! q->points.empty())
                values[q->id] = q->points.back().second;
        return values;
    }
    void clear() { queues.clear(); }

private:
    std::vector<std::unique_ptr<Queue>> queues;
};

// The module, its component and its controller, connected as a host does.
class ConnectedPlugin
{
public:
    ConnectedPlugin (const char* bundle, const char* name)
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
        component->queryInterface (Vst::IAudioProcessor::iid, (void**) &processor);
    }

    ~ConnectedPlugin()
    {
        stopProcessing();
        disconnect();
        if (processor != nullptr)
            processor->release();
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

    bool ready() const { return component != nullptr && controller != nullptr && units != nullptr && processor != nullptr; }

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
    void selectProgram (int program) { controller->setParamNormalized (programParameter(), program / 11.0); }

    // A state restore as a host makes it: the component, then the controller.
    void restoreState (MemoryStream& state)
    {
        state.rewind();
        component->setState (&state);
        state.rewind();
        controller->setComponentState (&state);
    }

    void startProcessing()
    {
        Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, blockSize, 48000.0 };
        processor->setupProcessing (setup);
        component->setActive (true);
        processor->setProcessing (true);
        processing = true;
    }

    void stopProcessing()
    {
        if (! processing)
            return;
        processor->setProcessing (false);
        component->setActive (false);
        processing = false;
    }

    // One block of silence; what the plug-in hands back goes to changes.
    void processBlock (ParameterChanges& changes)
    {
        std::vector<float> in[2] { std::vector<float> ((std::size_t) blockSize), std::vector<float> ((std::size_t) blockSize) };
        std::vector<float> out[2] { std::vector<float> ((std::size_t) blockSize), std::vector<float> ((std::size_t) blockSize) };
        float* ins[2] = { in[0].data(), in[1].data() };
        float* outs[2] = { out[0].data(), out[1].data() };
        Vst::AudioBusBuffers input {}, output {};
        input.numChannels = output.numChannels = 2;
        input.channelBuffers32 = ins;
        output.channelBuffers32 = outs;
        Vst::ProcessData data;
        data.processMode = Vst::kRealtime;
        data.symbolicSampleSize = Vst::kSample32;
        data.numSamples = blockSize;
        data.numInputs = data.numOutputs = 1;
        data.inputs = &input;
        data.outputs = &output;
        data.outputParameterChanges = &changes;
        processor->process (data);
    }

    static constexpr int32 blockSize = 64;

    void* module = nullptr;
    bool (*moduleExit)() = nullptr;
    IPluginFactory* factory = nullptr;
    Vst::IComponent* component = nullptr;
    Vst::IEditController* controller = nullptr;
    Vst::IUnitInfo* units = nullptr;
    Vst::IAudioProcessor* processor = nullptr;
    Vst::IConnectionPoint* componentPoint = nullptr;
    Vst::IConnectionPoint* controllerPoint = nullptr;
    bool terminated = false;
    bool processing = false;
};

// The frame of an open editor and the host's run loop, which the plug-in
// asks the frame for. The loop runs on the host's thread with no lock held,
// as a host's main loop does between its calls into the plug-in.
class HostFrame : public IPlugFrame, public Linux::IRunLoop
{
public:
    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        if (sameIid (iid, FUnknown::iid) || sameIid (iid, IPlugFrame::iid))
            *obj = static_cast<IPlugFrame*> (this);
        else if (sameIid (iid, Linux::IRunLoop::iid))
            *obj = static_cast<Linux::IRunLoop*> (this);
        else
        {
            *obj = nullptr;
            return kNoInterface;
        }
        return kResultOk;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    tresult PLUGIN_API resizeView (IPlugView* view, ViewRect* newSize) override
    {
        return view != nullptr && newSize != nullptr ? view->onSize (newSize) : kInvalidArgument;
    }

    tresult PLUGIN_API registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
    {
        handlers.push_back ({ handler, fd });
        return kResultOk;
    }
    tresult PLUGIN_API unregisterEventHandler (Linux::IEventHandler* handler) override
    {
        handlers.erase (std::remove_if (handlers.begin(), handlers.end(), [&] (const auto& h) { return h.handler == handler; }), handlers.end());
        return kResultOk;
    }
    tresult PLUGIN_API registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) override
    {
        timers.push_back ({ handler, std::chrono::milliseconds (milliseconds), std::chrono::steady_clock::now() });
        return kResultOk;
    }
    tresult PLUGIN_API unregisterTimer (Linux::ITimerHandler* handler) override
    {
        timers.erase (std::remove_if (timers.begin(), timers.end(), [&] (const auto& t) { return t.handler == handler; }), timers.end());
        return kResultOk;
    }

    // Dispatches what the plug-in registered, for a while.
    void run (int milliseconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);
        while (std::chrono::steady_clock::now() < end)
        {
            std::vector<pollfd> fds;
            for (const auto& h : handlers)
                fds.push_back ({ h.fd, POLLIN, 0 });
            ::poll (fds.data(), (nfds_t) fds.size(), 5);
            for (const auto& ready : fds)
                if ((ready.revents & (POLLIN | POLLHUP | POLLERR)) != 0)
                    for (const auto& h : std::vector<Handler> (handlers))
                        if (h.fd == ready.fd && isRegistered (h.handler))
                            h.handler->onFDIsSet (h.fd);
            const auto now = std::chrono::steady_clock::now();
            for (const auto& t : std::vector<Timer> (timers))
                if (now >= t.last + t.interval && isRegistered (t.handler))
                {
                    touch (t.handler, now);
                    t.handler->onTimer();
                }
        }
    }

private:
    struct Handler
    {
        Linux::IEventHandler* handler;
        int fd;
    };
    struct Timer
    {
        Linux::ITimerHandler* handler;
        std::chrono::milliseconds interval;
        std::chrono::steady_clock::time_point last;
    };

    bool isRegistered (Linux::IEventHandler* handler) const
    {
        return std::any_of (handlers.begin(), handlers.end(), [&] (const auto& h) { return h.handler == handler; });
    }
    bool isRegistered (Linux::ITimerHandler* handler) const
    {
        return std::any_of (timers.begin(), timers.end(), [&] (const auto& t) { return t.handler == handler; });
    }
    void touch (Linux::ITimerHandler* handler, std::chrono::steady_clock::time_point now)
    {
        for (auto& t : timers)
            if (t.handler == handler)
                t.last = now;
    }

    std::vector<Handler> handlers;
    std::vector<Timer> timers;
};

// A top-level X window at the screen's origin for the editor to live in
// (ParentWindow.cpp keeps Xlib's macros away from the tests).
class ParentWindow
{
public:
    ParentWindow();
    ~ParentWindow();
    bool ready() const { return display != nullptr; }

    void* display = nullptr;
    unsigned long window = 0;
};

// The plug-in's editor, attached to the window with the frame's run loop.
class OpenEditor
{
public:
    OpenEditor (ConnectedPlugin& plugin, HostFrame& frame, ParentWindow& parent)
    {
        view = plugin.controller->createView (Vst::ViewType::kEditor);
        if (view == nullptr)
            return;
        view->setFrame (&frame);
        attached = view->attached (reinterpret_cast<void*> (parent.window), kPlatformTypeX11EmbedWindowID) == kResultOk;
    }
    ~OpenEditor()
    {
        if (view == nullptr)
            return;
        if (attached)
            view->removed();
        view->setFrame (nullptr);
        view->release();
    }
    bool ready() const { return attached; }

private:
    IPlugView* view = nullptr;
    bool attached = false;
};

// A built VST3 module of a model.
struct Module
{
    const char* bundle;
    const char* name;
    const oro::test::ModelFacts* facts;
};

inline void PrintTo (const Module& m, std::ostream* os) { *os << m.name; }

inline std::vector<Module> everyModule()
{
    std::vector<Module> modules;
    for (const auto* f : oro::test::allModelFacts())
        modules.push_back ({ oro::test::builtPluginsOf (f->id).vst3, f->name, f });
    return modules;
}

// A test's name for a module: its model's id, in capitals.
inline std::string moduleName (const ::testing::TestParamInfo<Module>& info)
{
    return juce::String (info.param.facts->id).toUpperCase().toStdString();
}

// What the host heard while its run loop ran: new program names (every
// notifyProgramListChange), and whether a restart asked it to read every
// value again. The loop runs until it heard both, or for two seconds.
struct Heard
{
    std::vector<RecordingHandler::ProgramListChange> names;
    bool valuesChanged = false;
};

inline Heard runUntilTold (HostFrame& frame, RecordingHandler& handler)
{
    Heard heard;
    for (int i = 0; i < 100 && (heard.names.empty() || ! heard.valuesChanged); ++i)
    {
        frame.run (20);
        auto more = handler.takeProgramListChanges();
        heard.names.insert (heard.names.end(), more.begin(), more.end());
        heard.valuesChanged = handler.tookValuesChanged() || heard.valuesChanged;
    }
    return heard;
}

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

} // namespace oro::test::vst3host
