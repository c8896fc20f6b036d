#pragma once

// The ORO-QL7 preset menu, save browser and overwrite questions: the shared
// dialogs bound to this model's processor.

#include <dialogs/TolvarPresetBrowser.h>
#include <processor/ql7/Oro_ql7AudioProcessor.h>

namespace oro
{

class TolvarOroQl7PresetMenu : public TolvarPresetMenu<Oro_ql7AudioProcessor>
{
public:
    using TolvarPresetMenu::TolvarPresetMenu;
};

class TolvarOroQl7OverwriteComponent : public TolvarOverwriteComponent<Oro_ql7AudioProcessor>
{
public:
    using TolvarOverwriteComponent::TolvarOverwriteComponent;
};

class TolvarOroQl7OverwriteComponent2 : public TolvarOverwriteComponent2<Oro_ql7AudioProcessor>
{
public:
    using TolvarOverwriteComponent2::TolvarOverwriteComponent2;
};

class TolvarOroQl7PresetBrowser : public TolvarPresetBrowser<Oro_ql7AudioProcessor>
{
public:
    using TolvarPresetBrowser::TolvarPresetBrowser;
};

} // namespace oro
