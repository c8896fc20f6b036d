#pragma once

// Helpers for tests that drive components through JUCE's own event path on
// the private Xvfb display (tests/common/with-display.sh).

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace juce
{
// JUCE's Linux message loop step (juce_linux_Messaging.cpp).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace oro::test
{

// Runs the message loop (timers, async callbacks, repaints) for a while.
inline void pump (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (2);
}

// A top-level window on the display holding one component at its origin, so
// that mouse events reach it the way real ones do. It takes the size the
// component covers (a scaled editor covers more than its logical size) and
// keeps it, as a host that refuses resizing does, unless told to follow the
// component, as a host that accepts does.
class TestWindow : public juce::Component
{
public:
    explicit TestWindow (juce::Component& content, int x = 20, int y = 20) : shown (content)
    {
        const auto covered = content.getBoundsInParent();
        setBounds (x, y, covered.getWidth(), covered.getHeight());
        addAndMakeVisible (content);
        content.setTopLeftPosition (0, 0);
        addToDesktop (juce::ComponentPeer::windowIsTemporary);
        setVisible (true);
        // As a window manager would on a click: the window has the focus,
        // which popup menus check before they stay open.
        setWantsKeyboardFocus (true);
        grabKeyboardFocus();
    }
    ~TestWindow() override
    {
        removeFromDesktop();
        removeAllChildren();
    }

    void followContent() { follows = true; }
    void childBoundsChanged (juce::Component*) override
    {
        if (follows)
            setSize (shown.getBoundsInParent().getWidth(), shown.getBoundsInParent().getHeight());
    }

private:
    juce::Component& shown;
    bool follows = false;
};

inline juce::int64& eventClock()
{
    static juce::int64 t = 1000;
    return t;
}

// A mouse event at a point of target (in target's coordinates), delivered
// through the peer of target's window.
inline void mouseEvent (juce::Component& target, juce::Point<float> local, bool down, int millisecondsSinceLast = 600)
{
    auto* peer = target.getPeer();
    ASSERT_NE (peer, nullptr) << "the component must be on screen";
    const auto at = peer->getComponent().getLocalPoint (&target, local);
    const auto mods = down ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys();
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, eventClock() += millisecondsSinceLast);
}


// Moves there, presses and releases, then lets the message loop run.
inline void click (juce::Component& target, juce::Point<int> local, int settleMs = 30)
{
    mouseEvent (target, local.toFloat(), false);
    mouseEvent (target, local.toFloat(), true);
    mouseEvent (target, local.toFloat(), false);
    pump (settleMs);
}

// Two clicks in quick succession.
inline void doubleClick (juce::Component& target, juce::Point<int> local)
{
    mouseEvent (target, local.toFloat(), false);
    for (int i = 0; i < 2; ++i)
    {
        mouseEvent (target, local.toFloat(), true, 30);
        mouseEvent (target, local.toFloat(), false, 30);
    }
    pump (30);
}

// A vertical drag from a point by dy pixels (negative: up).
inline void dragBy (juce::Component& target, juce::Point<int> from, int dy)
{
    mouseEvent (target, from.toFloat(), false);
    mouseEvent (target, from.toFloat(), true);
    for (int i = 1; i <= 4; ++i)
        mouseEvent (target, from.translated (0, dy * i / 4).toFloat(), true, 20);
    mouseEvent (target, from.translated (0, dy).toFloat(), false, 20);
    pump (30);
}

inline void clickCentre (juce::Component& target, int settleMs = 30)
{
    click (target, target.getLocalBounds().getCentre(), settleMs);
}

// Where test pictures go: ORO_ARTEFACTS, else ./artefacts.
inline juce::File artefactFolder()
{
    const auto configured = juce::SystemStats::getEnvironmentVariable ("ORO_ARTEFACTS", {});
    auto folder = configured.isNotEmpty() ? juce::File (configured)
                                          : juce::File::getCurrentWorkingDirectory().getChildFile ("artefacts");
    folder.createDirectory();
    return folder;
}

inline void savePng (juce::Component& c, const juce::String& name)
{
    const auto image = c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
    const auto file = artefactFolder().getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}

} // namespace oro::test
