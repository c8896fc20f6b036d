#pragma once

#include "HostRefresh.h"

#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstunits.h>

#include <memory>

namespace oro::host
{

// The host's side of the VST3 wrapper's edit controller: the component
// handler the host gave it last (asked for at each use, as a host may set or
// replace it at any time), the controller's copy of the values and the
// program list it publishes (units may be nullptr). The wrapper's controller
// derives from the SDK's EditController, which keeps the handler.
std::unique_ptr<HostRefresh::Connection> connectionTo (Steinberg::Vst::IEditController& controller,
                                                       Steinberg::Vst::IUnitInfo* units);

} // namespace oro::host
