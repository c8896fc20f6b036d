#pragma once

#include <dialogs/ql7/TolvarOroQl7Dialogs.h>
#include <editors/EqualiserEditor.h>

struct OroQl7Dialogs
{
    using PresetMenu = oro::TolvarOroQl7PresetMenu;
    using PresetBrowser = oro::TolvarOroQl7PresetBrowser;
    using Overwrite = oro::TolvarOroQl7OverwriteComponent;
};

// The ORO-QL7 editor window: the shared editor over this model's layout.
class Oro_ql7AudioProcessorEditor : public oro::EqualiserEditor<Oro_ql7AudioProcessor, OroQl7Dialogs>
{
public:
    explicit Oro_ql7AudioProcessorEditor (Oro_ql7AudioProcessor& p)
        : EqualiserEditor (p, oro::layout::ql7Layout())
    {
    }
};
