#pragma once

#include "HostRefresh.h"

#include <memory>

namespace juce
{
class AudioProcessorListener;
}

namespace oro::host
{

// The host's side of the VST3 wrapper's edit controller, when the listener is
// that controller (the one listener that is also an IEditController; it adds
// itself when it connects to the processor), else nothing: the component
// handler the host gave it last (asked for at each use, as a host may set or
// replace it at any time), the controller's copy of the values and the
// program list it publishes. The wrapper's controller derives from the SDK's
// EditController, which keeps the handler. The SDK stays in this file's
// implementation: nothing else of the processor sees it.
std::unique_ptr<HostRefresh::Connection> connectionFor (juce::AudioProcessorListener& listener);

} // namespace oro::host
