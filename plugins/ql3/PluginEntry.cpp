#include <processor/ql3/Oro_ql3AudioProcessor.h>

// Called by JUCE's VST3 wrapper for every new instance; the wrapper owns it.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new Oro_ql3AudioProcessor();
}
