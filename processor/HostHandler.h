#pragma once

#include <pluginterfaces/vst/ivsteditcontroller.h>

namespace oro::host
{

// The component handler that the host gave the VST3 wrapper's edit controller
// last (nullptr when it has given none). The wrapper's controller derives
// from the SDK's EditController, which keeps the handler.
Steinberg::Vst::IComponentHandler* componentHandlerOf (Steinberg::Vst::IEditController& controller);

} // namespace oro::host
