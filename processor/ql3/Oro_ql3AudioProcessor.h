#pragma once

#include "../EqualiserProcessor.h"
#include "Ql3Model.h"

// The ORO-QL3 processor: shelf/bell outer bands, two mid bells, low and high cut.
class Oro_ql3AudioProcessor : public oro::EqualiserProcessor<oro::ql3::Model>
{
public:
    Oro_ql3AudioProcessor() = default;

    // Defined with the editor (editors/ql3).
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
};
