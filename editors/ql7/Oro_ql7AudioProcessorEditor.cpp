/*
 * Creates the ORO-QL7 editor window, which passes to JUCE's ownership.
 */
#include "Oro_ql7AudioProcessorEditor.h"

juce::AudioProcessorEditor* Oro_ql7AudioProcessor::createEditor()
{
    return new Oro_ql7AudioProcessorEditor (*this);
}
