#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

namespace oro
{

// Tells a VST3 host what changed behind its back: its copy of the values
// after a program change or state restore, and new program names.
//
// A host calls its plug-in's edit controller on its own user-interface
// thread, and a host may guard those calls with locks of its own that its
// callbacks wait for (Ardour 7's restartComponent waits for the lock its
// program change holds). Host code is therefore called only on the thread
// that connected the controller, never while a lock of ours is held, and
// never from inside a call the host is making into the plug-in: a change is
// only marked where it happens, and told by the processor's tick, which the
// message loop runs between the host's calls. The tick tells the host only
// once the message thread is the host's (as it is while an editor is open:
// the framework then runs on the host's run loop); until then the marks
// wait, and the values reach the host as the output parameter changes of its
// next process call. Without a handler the marks wait for one.
class HostRefresh
{
public:
    // The host's side of one connected edit controller.
    class Connection
    {
    public:
        virtual ~Connection() = default;
        virtual bool hasHandler() = 0;
        // The controller's own copy of a value and of the current program,
        // which the host reads back after valuesChanged.
        virtual void setParameterValue (int index, double normalisedValue) = 0;
        virtual void setProgram (int program) = 0;
        virtual void valuesChanged() = 0;
        virtual void programNamesChanged() = 0;
    };

    // The processor's side: what the host is to be told.
    class Source
    {
    public:
        virtual ~Source() = default;
        virtual int numParameters() = 0;
        virtual double parameterValue (int index) = 0;
        virtual int currentProgram() = 0;
    };

    // On the host's thread, as the controller connects and terminates. The
    // thread that connects is the one host code is called on.
    void connect (std::unique_ptr<Connection> connection);
    void disconnect();
    bool isConnected() const { return connected.load(); }
    bool isHostThread() const;

    // Any thread.
    void markValuesStale() { valuesStale = true; }
    void markNamesStale() { namesStale = true; }
    bool isPending() const { return valuesStale.load() || namesStale.load(); }

    // Tells the host what is marked, when called on the host's thread with a
    // handler there; otherwise leaves the marks for a later call. Called by
    // the tick only, never from inside a call the host is making.
    void deliver (Source& source);

    // With no controller connected (LV2, Standalone): whether the values
    // were marked, clearing the marks; the caller tells its listeners.
    bool takeStaleValuesWithoutHost();

private:
    std::unique_ptr<Connection> connection; // used on the host's thread only
    std::atomic<juce::Thread::ThreadID> hostThread { nullptr };
    std::atomic<bool> connected { false };
    std::atomic<bool> valuesStale { false };
    std::atomic<bool> namesStale { false };
};

} // namespace oro
