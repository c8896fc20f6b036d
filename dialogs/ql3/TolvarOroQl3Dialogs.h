#pragma once

// The ORO-QL3 preset menu, save browser and overwrite questions: the shared
// dialogs bound to this model's processor.

#include <dialogs/TolvarPresetBrowser.h>
#include <processor/ql3/Oro_ql3AudioProcessor.h>

namespace oro
{

class TolvarOroQl3PresetMenu : public TolvarPresetMenu<Oro_ql3AudioProcessor>
{
public:
    using TolvarPresetMenu::TolvarPresetMenu;
};

class TolvarOroQl3OverwriteComponent : public TolvarOverwriteComponent<Oro_ql3AudioProcessor>
{
public:
    using TolvarOverwriteComponent::TolvarOverwriteComponent;
};

class TolvarOroQl3OverwriteComponent2 : public TolvarOverwriteComponent2<Oro_ql3AudioProcessor>
{
public:
    using TolvarOverwriteComponent2::TolvarOverwriteComponent2;
};

class TolvarOroQl3PresetBrowser : public TolvarPresetBrowser<Oro_ql3AudioProcessor>
{
public:
    using TolvarPresetBrowser::TolvarPresetBrowser;
};

} // namespace oro
