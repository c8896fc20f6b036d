#pragma once

#include <editors/EqualiserEditor.h>
#include <processor/ql7/Oro_ql7AudioProcessor.h>

// The ORO-QL7 editor window: the shared editor over this model's processor
// and layout.
class Oro_ql7AudioProcessorEditor : public oro::EqualiserEditor
{
public:
    explicit Oro_ql7AudioProcessorEditor (Oro_ql7AudioProcessor& p)
        : EqualiserEditor ({ p, Oro_ql7AudioProcessor::model(), p.getPresetStore(), p.getSlots(), p.getChangeFlags(), p.getBandResponse() },
                           oro::layout::ql7Layout())
    {
    }
};
