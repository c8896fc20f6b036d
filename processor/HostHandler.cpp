#include "HostHandler.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstunits.h>

// The SDK's own header, quietened: it is written for other warning settings.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow-field-in-constructor", "-Wshadow", "-Wsign-conversion",
                                     "-Winconsistent-missing-destructor-override", "-Wsuggest-override",
                                     "-Wnon-virtual-dtor", "-Wextra-semi", "-Wzero-as-null-pointer-constant",
                                     "-Wcast-align", "-Wunused-parameter", "-Woverloaded-virtual")
#include <public.sdk/source/vst/vsteditcontroller.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

namespace oro::host
{

namespace
{
    using namespace Steinberg;

    // This file is compiled without the sanitizers' run-time type check: the
    // SDK's EditController is compiled only into the VST3 module, so its type
    // information does not exist in the other formats or in the tests.
    class Vst3Connection : public HostRefresh::Connection
    {
    public:
        Vst3Connection (Vst::IEditController& c, Vst::IUnitInfo* u) : controller (c), units (u) {}

        bool hasHandler() override { return handler() != nullptr; }

        // The wrapper's parameter ids are the indexes. Its parameter passes a
        // value on to the processor only where the two differ.
        void setParameterValue (int index, double value) override { controller.setParamNormalized ((Vst::ParamID) index, value); }

        void setProgram (int program) override
        {
            Vst::ProgramListInfo list {};
            if (programList (list) && list.programCount > 1)
                controller.setParamNormalized ((Vst::ParamID) list.id, (double) program / (double) (list.programCount - 1));
        }

        void valuesChanged() override
        {
            if (auto* h = handler())
                h->restartComponent (Vst::kParamValuesChanged);
        }

        void programNamesChanged() override
        {
            // The list is the one the controller publishes as its first.
            Vst::ProgramListInfo list {};
            auto* h = handler();
            if (h == nullptr || ! programList (list))
                return;
            Vst::IUnitHandler* unitHandler = nullptr;
            if (h->queryInterface (Vst::IUnitHandler_iid, (void**) &unitHandler) == kResultOk && unitHandler != nullptr)
            {
                unitHandler->notifyProgramListChange (list.id, Vst::kAllProgramInvalid);
                unitHandler->release();
            }
        }

    private:
        Vst::IComponentHandler* handler() { return static_cast<Vst::EditController&> (controller).getComponentHandler(); }

        bool programList (Vst::ProgramListInfo& list)
        {
            return units != nullptr && units->getProgramListCount() >= 1 && units->getProgramListInfo (0, list) == kResultTrue;
        }

        Vst::IEditController& controller;
        Vst::IUnitInfo* units;
    };
} // namespace

std::unique_ptr<HostRefresh::Connection> connectionFor (juce::AudioProcessorListener& listener)
{
    auto* controller = dynamic_cast<Vst::IEditController*> (&listener);
    if (controller == nullptr)
        return {};
    return std::make_unique<Vst3Connection> (*controller, dynamic_cast<Vst::IUnitInfo*> (&listener));
}

} // namespace oro::host
