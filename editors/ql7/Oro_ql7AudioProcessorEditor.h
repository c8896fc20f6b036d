#pragma once

#include <editors/EqualiserEditor.h>
#include <processor/ql7/Oro_ql7AudioProcessor.h>

// The ORO-QL7 editor window: the shared editor over this model's layout.
class Oro_ql7AudioProcessorEditor : public oro::EqualiserEditor<Oro_ql7AudioProcessor>
{
public:
    explicit Oro_ql7AudioProcessorEditor (Oro_ql7AudioProcessor& p)
        : EqualiserEditor (p, oro::layout::ql7Layout())
    {
    }
};
