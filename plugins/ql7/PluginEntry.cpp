#include <processor/ql7/Oro_ql7AudioProcessor.h>

// Called by JUCE's VST3 wrapper for every new instance; the wrapper owns it.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new Oro_ql7AudioProcessor();
}
