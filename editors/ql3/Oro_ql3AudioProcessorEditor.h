#pragma once

#include <dialogs/ql3/TolvarOroQl3Dialogs.h>
#include <editors/EqualiserEditor.h>

struct OroQl3Dialogs
{
    using PresetMenu = oro::TolvarOroQl3PresetMenu;
    using PresetBrowser = oro::TolvarOroQl3PresetBrowser;
    using Overwrite = oro::TolvarOroQl3OverwriteComponent;
};

// The ORO-QL3 editor window: the shared editor over this model's layout.
class Oro_ql3AudioProcessorEditor : public oro::EqualiserEditor<Oro_ql3AudioProcessor, OroQl3Dialogs>
{
public:
    explicit Oro_ql3AudioProcessorEditor (Oro_ql3AudioProcessor& p)
        : EqualiserEditor (p, oro::layout::ql3Layout())
    {
    }
};
