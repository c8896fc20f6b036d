#include "TolvarModalPanel.h"

namespace oro
{

bool TolvarModalPanel::canModalEventBeSentToComponent (const juce::Component* target)
{
    if (target == nullptr)
        return false;
    return target->getTopLevelComponent() != getTopLevelComponent();
}

void TolvarModalPanel::enterShownState()
{
    auto* parent = getParentComponent();
    if (parentModal && parent != nullptr && parent->isCurrentlyModal (false))
        parent->exitModalState (0);
    if (! isCurrentlyModal (false))
        enterModalState (true, nullptr, false);
    setVisible (true);
}

void TolvarModalPanel::leaveShownState()
{
    exitModalState (0);
    auto* parent = getParentComponent();
    if (parentModal && parent != nullptr && parent->isShowing() && ! parent->isCurrentlyModal (false))
        parent->enterModalState (true, nullptr, false);
    setVisible (false);
}

} // namespace oro
