#pragma once

#include "../EqualiserProcessor.h"
#include "Ql7Model.h"

// The ORO-QL7 processor: shelving pair, mid bell, low and high cut.
class Oro_ql7AudioProcessor : public oro::EqualiserProcessor<oro::ql7::Model>
{
public:
    Oro_ql7AudioProcessor() = default;

    // Defined with the editor (editors/ql7).
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
};
