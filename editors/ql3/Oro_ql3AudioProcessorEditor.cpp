/*
 * Creates the ORO-QL3 editor window, which passes to JUCE's ownership.
 */
#include "Oro_ql3AudioProcessorEditor.h"

juce::AudioProcessorEditor* Oro_ql3AudioProcessor::createEditor()
{
    return new Oro_ql3AudioProcessorEditor (*this);
}
