/*
 * Holds two marks that may be set on any thread until deliver, on the connecting thread and with a
 * handler there, passes them on.
 */
#include "HostRefresh.h"

namespace oro
{

void HostRefresh::connect (std::unique_ptr<Connection> newConnection)
{
    connection = std::move (newConnection);
    hostThread = juce::Thread::getCurrentThreadId();
    // Set last, so that a thread reading true also sees the new host thread.
    connected = connection != nullptr;
}

void HostRefresh::disconnect()
{
    connected = false;
    connection.reset();
}

bool HostRefresh::isHostThread() const
{
    return connected.load() && hostThread.load() == juce::Thread::getCurrentThreadId();
}

void HostRefresh::deliver (Source& source)
{
    if (! isHostThread() || connection == nullptr || ! connection->hasHandler())
        return;
    // Cleared before the values are read, so a change marked meanwhile stays for the next call.
    if (valuesStale.exchange (false))
    {
        for (int k = 0; k < source.numParameters(); ++k)
            connection->setParameterValue (k, source.parameterValue (k));
        connection->setProgram (source.currentProgram());
        connection->valuesChanged();
    }
    if (namesStale.exchange (false))
        connection->programNamesChanged();
}

bool HostRefresh::takeStaleValuesWithoutHost()
{
    namesStale = false;
    return valuesStale.exchange (false);
}

} // namespace oro
