#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace oro
{

// A child component laid over its window that is modal while shown: the rest
// of its window refuses input until it is hidden. With parentModal set it
// takes the modal state over from its parent panel on showing and gives it
// back on hiding.
//
// The framework keeps one modal stack for the whole process. Several plug-in
// instances in one host share it, so a panel lets events through to every
// component that lies in another top-level window: a dialog of one instance
// never blocks the editor of another.
//
// Escape closes the panel shown on top (as CANCEL where there is one),
// Return answers a question with OK. A panel takes the keyboard focus when it
// shows (its name box, where it has one), so that its keys reach it even
// where the host's own window had the focus (Ardour keeps it in its main
// window until a plug-in takes it), and gives it back when it closes: to the
// panel below, or to what had it before.
class TolvarModalPanel : public juce::Component
{
public:
    explicit TolvarModalPanel (const juce::String& name) : juce::Component (name) { setWantsKeyboardFocus (true); }

    virtual void setParentModal (bool flag) { parentModal = flag; }
    bool isParentModal() const { return parentModal; }

    // Shown and holding the modal state (anywhere on the stack).
    bool isShownModal() const { return isVisible() && isCurrentlyModal (false); }

    bool canModalEventBeSentToComponent (const juce::Component* target) override;
    bool keyPressed (const juce::KeyPress& key) override;

protected:
    // The show / hide convention shared by the dialogs, the browser panel and
    // the about screen.
    void enterShownState();
    void leaveShownState();
    // What Escape does.
    virtual void escapePressed() = 0;
    // What Return does, where the panel has a default answer.
    virtual void returnPressed() {}
    // Where the keyboard focus goes when the panel shows or gets the modal
    // state back from a panel shown over it: the panel, unless it has a box
    // to type into.
    virtual void takeKeyboardFocus() { grabKeyboardFocus(); }

    bool parentModal = false;

private:
    // What had the keyboard focus before the panel showed.
    juce::Component::SafePointer<juce::Component> focusBefore;
    static void closePanelsWithin (juce::Component& owner);
};

} // namespace oro
