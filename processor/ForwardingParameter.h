#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace oro
{

// The host's view of one parameter: every call goes to the processor's own
// parameter operations for that index, so host, editor and presets share one
// store. Reported as continuous and automatable, without a unit. Its ID is
// the parameter's name: LV2 hosts see it as the port symbol, while VST3 hosts
// see the index (legacy parameter IDs).
template <class Processor>
class ForwardingParameter final : public juce::AudioProcessorParameterWithID
{
public:
    ForwardingParameter (Processor& processorToUse, int indexToUse, const juce::String& parameterName)
        : juce::AudioProcessorParameterWithID (juce::ParameterID (parameterName, 1), parameterName), owner (processorToUse), index (indexToUse)
    {
    }

    float getValue() const override { return owner.getParameter (index); }
    void setValue (float newValue) override { owner.setParameter (index, newValue); }
    float getDefaultValue() const override { return owner.getParameterDefaultValue (index); }
    juce::String getName (int maximumStringLength) const override
    {
        return owner.getParameterName (index).substring (0, maximumStringLength);
    }
    juce::String getLabel() const override { return {}; }
    juce::String getText (float value, int maximumStringLength) const override
    {
        return Processor::textForValue (index, value).substring (0, maximumStringLength);
    }
    float getValueForText (const juce::String& text) const override { return Processor::valueForText (index, text); }

private:
    Processor& owner;
    const int index;
};

} // namespace oro
