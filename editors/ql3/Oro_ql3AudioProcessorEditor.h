#pragma once

#include <editors/EqualiserEditor.h>
#include <processor/ql3/Oro_ql3AudioProcessor.h>

// The ORO-QL3 editor window: the shared editor over this model's processor
// and layout.
class Oro_ql3AudioProcessorEditor : public oro::EqualiserEditor
{
public:
    explicit Oro_ql3AudioProcessorEditor (Oro_ql3AudioProcessor& p)
        : EqualiserEditor ({ p, Oro_ql3AudioProcessor::model(), p.getPresetStore(), p.getSlots(), p.getChangeFlags(), p.getBandResponse() },
                           oro::layout::ql3Layout())
    {
    }
};
