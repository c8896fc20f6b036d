#include "HostHandler.h"

#include <juce_core/juce_core.h>

// The SDK's own header, quietened: it is written for other warning settings.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow-field-in-constructor", "-Wshadow", "-Wsign-conversion",
                                     "-Winconsistent-missing-destructor-override", "-Wsuggest-override",
                                     "-Wnon-virtual-dtor", "-Wextra-semi", "-Wzero-as-null-pointer-constant",
                                     "-Wcast-align", "-Wunused-parameter", "-Woverloaded-virtual")
#include <public.sdk/source/vst/vsteditcontroller.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

namespace oro::host
{

// This file is compiled without the sanitizers' run-time type check: the
// SDK's EditController is compiled only into the VST3 module, so its type
// information does not exist in the other formats or in the tests.
Steinberg::Vst::IComponentHandler* componentHandlerOf (Steinberg::Vst::IEditController& controller)
{
    return static_cast<Steinberg::Vst::EditController&> (controller).getComponentHandler();
}

} // namespace oro::host
