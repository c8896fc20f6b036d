#pragma once

#include <editors/EqualiserEditor.h>
#include <processor/ql3/Oro_ql3AudioProcessor.h>

// The ORO-QL3 editor window: the shared editor over this model's layout.
class Oro_ql3AudioProcessorEditor : public oro::EqualiserEditor<Oro_ql3AudioProcessor>
{
public:
    explicit Oro_ql3AudioProcessorEditor (Oro_ql3AudioProcessor& p)
        : EqualiserEditor (p, oro::layout::ql3Layout())
    {
    }
};
