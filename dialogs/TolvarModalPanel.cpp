/*
 * Moves the modal state and the keyboard focus between a panel, its parent and whatever had the
 * focus before. enterShownState and leaveShownState mirror each other: the first takes both over,
 * the second gives both back. Subclasses call them from show and hide and supply the key actions.
 */
#include "TolvarModalPanel.h"

#include <utility>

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
    if (key == juce::KeyPress::escapeKey)
        escapePressed();
    else if (key == juce::KeyPress::returnKey)
        returnPressed();
    else
        return false;
    return true;
}

void TolvarModalPanel::enterShownState()
{
    // Showing a visible panel again keeps the focus remembered first.
    if (! isVisible())
        if (auto* focused = juce::Component::getCurrentlyFocusedComponent(); focused != this && ! isParentOf (focused))
            focusBefore = focused;
    auto* parent = getParentComponent();
    if (parentModal && parent != nullptr && parent->isCurrentlyModal (false))
        parent->exitModalState (0);
    // The last argument, false, keeps the framework from deleting the panel on dismissal; its
    // owner does that.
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
            // Innermost panels close first, without hide, so that no closing panel hands the modal
            // state or focus to another.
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
    // The state is released before the parent takes it back, the reverse of enterShownState.
    exitModalState (0);
    auto* parent = getParentComponent();
    if (parentModal && parent != nullptr && parent->isShowing() && ! parent->isCurrentlyModal (false))
        parent->enterModalState (true, nullptr, false);
    setVisible (false);
    auto* below = dynamic_cast<TolvarModalPanel*> (parent);
    if (parentModal && below != nullptr && below->isShowing())
        below->takeKeyboardFocus();
    else if (auto* before = std::exchange (focusBefore, nullptr).getComponent(); before != nullptr && before->isShowing())
        before->grabKeyboardFocus();
}

} // namespace oro
