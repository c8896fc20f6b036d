#include "TolvarModalPanel.h"

namespace oro
{

bool TolvarModalPanel::canModalEventBeSentToComponent (const juce::Component* target)
{
    if (target == nullptr)
        return false;
    return target->getTopLevelComponent() != getTopLevelComponent();
}

bool TolvarModalPanel::keyPressed (const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey)
        return false;
    escapePressed();
    return true;
}

void TolvarModalPanel::enterShownState()
{
    auto* parent = getParentComponent();
    if (parentModal && parent != nullptr && parent->isCurrentlyModal (false))
        parent->exitModalState (0);
    if (! isCurrentlyModal (false))
        enterModalState (true, nullptr, false);
    setVisible (true);
    takeKeyboardFocus();
}

void TolvarModalPanel::closePanelsWithin (juce::Component& owner)
{
    for (auto* child : owner.getChildren())
        if (auto* panel = dynamic_cast<TolvarModalPanel*> (child); panel != nullptr && panel->isVisible())
        {
            closePanelsWithin (*panel);
            panel->exitModalState (0);
            panel->setVisible (false);
        }
}

void TolvarModalPanel::leaveShownState()
{
    // A question or alert shown over this panel closes with it, so that it
    // is not found open the next time the panel shows.
    closePanelsWithin (*this);
    exitModalState (0);
    auto* parent = getParentComponent();
    if (parentModal && parent != nullptr && parent->isShowing() && ! parent->isCurrentlyModal (false))
        parent->enterModalState (true, nullptr, false);
    setVisible (false);
    if (auto* panel = dynamic_cast<TolvarModalPanel*> (parent); parentModal && panel != nullptr && panel->isShowing())
        panel->takeKeyboardFocus();
}

} // namespace oro
