// The widget kit driven through JUCE's own mouse event handling, with the
// components rendered offscreen. Filmstrips are painted in a distinct grey
// per frame, so the frame on screen can be read back from a pixel.

#include "../common/JuceEnvironment.h"
#include "../common/UiTest.h"

#include <widgets/Tolvar2StateButton.h>
#include <widgets/TolvarKnob.h>

namespace
{
using namespace oro;

// Frame i is filled with grey level 2 * i + 1 (1, 3, 5, ...).
juce::Image strip (int width, int frameHeight, int frames, int extraRows = 0)
{
    juce::Image image (juce::Image::RGB, width, frameHeight * frames + extraRows, true);
    juce::Graphics g (image);
    for (int i = 0; i < frames; ++i)
    {
        g.setColour (juce::Colour::greyLevel ((float) (2 * i + 1) / 255.0f));
        g.fillRect (0, i * frameHeight, width, frameHeight);
    }
    if (extraRows > 0)
    {
        g.setColour (juce::Colours::red);
        g.fillRect (0, frameHeight * frames, width, extraRows);
    }
    return image;
}

// The frame shown at (x, y), or -1 where nothing was drawn.
int frameAt (juce::Component& c, int x, int y)
{
    juce::Image canvas (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    {
        juce::Graphics g (canvas);
        c.paintEntireComponent (g, true);
    }
    const auto pixel = canvas.getPixelAt (x, y);
    if (pixel.getAlpha() == 0)
        return -1;
    return ((int) pixel.getRed() - 1) / 2;
}

// Puts a component in a window of its own on the (virtual) display, so that
// mouse events reach it the way real ones do: through its window's peer and
// JUCE's mouse input source, which finds the component under the mouse.
class OnScreen
{
public:
    explicit OnScreen (juce::Component& c) : component (c)
    {
        component.setTopLeftPosition (40, 40);
        component.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        component.setVisible (true);
    }
    ~OnScreen() { component.removeFromDesktop(); }

private:
    juce::Component& component;
};

void send (juce::Component& c, juce::Point<float> at, bool buttonDown)
{
    oro::test::mouseEvent (c, at, buttonDown, 50);
}

void press (juce::Component& c, juce::Point<float> at)
{
    send (c, at, false); // arrive
    send (c, at, true);
}
void drag (juce::Component& c, juce::Point<float>, juce::Point<float> to)
{
    for (int i = 1; i <= 4; ++i)
        send (c, to, true);
}
void release (juce::Component& c, juce::Point<float>, juce::Point<float> at)
{
    send (c, at, true);
    send (c, at, false);
}

struct ClickCounter : juce::Button::Listener
{
    int clicks = 0;
    void buttonClicked (juce::Button*) override { ++clicks; }
};
} // namespace

TEST (TolvarKnob, ContinuousKnobShowsTheNextWholeFrame)
{
    TolvarKnob knob;
    knob.setBounds (0, 0, 55, 56);
    EXPECT_EQ (frameAt (knob, 10, 10), -1) << "nothing drawn before a filmstrip is set";

    knob.setFilmstrip (strip (55, 56, 101), 101);
    const std::pair<double, int> cases[] = { { 0.0, 0 }, { 0.005, 1 }, { 0.5, 50 }, { 0.996, 100 }, { 1.0, 100 } };
    for (const auto& [value, frame] : cases)
    {
        knob.setValue (value, juce::dontSendNotification);
        EXPECT_EQ (frameAt (knob, 27, 28), frame) << value;
    }
    EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
    EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox);
}

TEST (TolvarOroKnob, SelectorShowsTheFrameAtOrBelowItsValueInsideTheKnobArea)
{
    TolvarOroKnob knob;
    knob.setBounds (0, 0, 140, 120);
    knob.setFilmstrip (strip (100, 100, 5), 5, { 20, 10, 100, 100 });
    knob.setRange (0.0, 1.0, 0.25);
    knob.setValue (0.5, juce::dontSendNotification);
    EXPECT_EQ (frameAt (knob, 60, 60), 2);
    knob.setValue (1.0, juce::dontSendNotification);
    EXPECT_EQ (frameAt (knob, 60, 60), 4);
    EXPECT_EQ (frameAt (knob, 5, 5), -1) << "outside the knob area stays clear";
}

TEST (TolvarOroKnob, HotspotsIncludeTheirEdgesAndPressesOutsideTheKnobNeverDrag)
{
    TolvarOroKnob knob;
    knob.setBounds (0, 0, 139, 108);
    knob.setFilmstrip (strip (80, 80, 5), 5, { 30, 20, 80, 80 });
    knob.setRange (0.0, 1.0, 0.25);
    OnScreen onScreen (knob);
    const juce::Rectangle<int> hotspots[] = { { 0, 90, 25, 18 }, { 0, 40, 20, 11 }, { 34, 0, 24, 13 }, { 91, 0, 27, 13 }, { 114, 40, 25, 11 } };
    for (int i = 0; i < 5; ++i)
        knob.setHotspot (i, hotspots[i]);
    knob.setHotspot (9, { 0, 0, 5, 5 });
    EXPECT_EQ (knob.getHotspots().size(), 5);

    // Last pixel column and row of hotspot 3 (x = left + width, y = top + height).
    const juce::Point<float> corner (91.0f + 27.0f, 13.0f);
    press (knob, corner);
    EXPECT_EQ (knob.getValue(), 0.75);
    // The label lies outside the knob area: dragging afterwards changes nothing.
    drag (knob, corner, corner.translated (0.0f, -200.0f));
    release (knob, corner, corner.translated (0.0f, -200.0f));
    EXPECT_EQ (knob.getValue(), 0.75);

    // Inside the knob area on no hotspot: nothing by itself, then a drag moves it.
    const juce::Point<float> centre (70.0f, 60.0f);
    press (knob, centre);
    EXPECT_EQ (knob.getValue(), 0.75);
    drag (knob, centre, centre.translated (0.0f, 200.0f));
    release (knob, centre, centre.translated (0.0f, 200.0f));
    EXPECT_LT (knob.getValue(), 0.75) << "a downward drag turns the knob down";

    // A press just outside every hotspot and the knob changes nothing.
    knob.setValue (0.5, juce::dontSendNotification);
    press (knob, { 128.0f, 80.0f });
    EXPECT_EQ (knob.getValue(), 0.5);
}

TEST (TolvarOroKnob, WithoutAFilmstripNothingIsDrawnOrSelected)
{
    TolvarOroKnob knob;
    knob.setBounds (0, 0, 50, 50);
    knob.setRange (0.0, 1.0, 0.25);
    OnScreen onScreen (knob);
    knob.setHotspot (0, { 0, 0, 10, 10 });
    knob.setHotspot (3, { 20, 20, 10, 10 });
    EXPECT_EQ (frameAt (knob, 5, 5), -1);
    press (knob, { 25.0f, 25.0f });
    EXPECT_EQ (knob.getValue(), 0.0) << "no frames, so no step to select";
}

TEST (Tolvar2StateButton, ToggleShowsItsStateWithoutNotifying)
{
    Tolvar2StateButton button ("bypassButton_");
    button.setBounds (0, 0, 35, 17);
    button.setImage (strip (35, 17, 2));
    ClickCounter counter;
    button.addListener (&counter);
    OnScreen onScreen (button);
    EXPECT_EQ (button.getName(), "bypassButton_");
    EXPECT_EQ (frameAt (button, 10, 8), 0);

    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (frameAt (button, 10, 8), 1);
    EXPECT_EQ (counter.clicks, 0);

    press (button, { 10.0f, 8.0f });
    release (button, { 10.0f, 8.0f }, { 10.0f, 8.0f });
    EXPECT_FALSE (button.getToggleState()) << "a click flips the state";
    EXPECT_EQ (counter.clicks, 1);
    button.removeListener (&counter);
}

TEST (Tolvar2StateKickButton, ShowsFrameOneOnlyWhileHeldAndFiresOnReleaseOver)
{
    Tolvar2StateKickButton button ("presetIncButton_");
    button.setBounds (0, 0, 28, 31);
    button.setImage (strip (28, 31, 2));
    ClickCounter counter;
    button.addListener (&counter);
    OnScreen onScreen (button);

    press (button, { 5.0f, 5.0f });
    EXPECT_EQ (frameAt (button, 5, 5), 1);
    release (button, { 5.0f, 5.0f }, { 5.0f, 5.0f });
    EXPECT_EQ (frameAt (button, 5, 5), 0);
    EXPECT_EQ (counter.clicks, 1);

    press (button, { 5.0f, 5.0f });
    release (button, { 5.0f, 5.0f }, { 300.0f, 300.0f }); // released outside
    EXPECT_EQ (frameAt (button, 5, 5), 0);
    EXPECT_EQ (counter.clicks, 1);
    button.removeListener (&counter);
}

TEST (Tolvar2StateKickButton, WithoutAPictureItDrawsNothingButStillFires)
{
    Tolvar2StateKickButton about ("aboutShowButton_");
    about.setBounds (0, 0, 21, 21);
    ClickCounter counter;
    about.addListener (&counter);
    OnScreen onScreen (about);
    EXPECT_EQ (frameAt (about, 10, 10), -1);
    press (about, { 10.0f, 10.0f });
    release (about, { 10.0f, 10.0f }, { 10.0f, 10.0f });
    EXPECT_EQ (counter.clicks, 1);
    about.removeListener (&counter);
}

TEST (Tolvar2StateButton, OddStripHeightsLeaveTheLastRowUnused)
{
    // 33 rows: frames of 16 rows, row 32 never shown.
    Tolvar2StateButton button ("b");
    button.setBounds (0, 0, 20, 16);
    button.setImage (strip (20, 16, 2, 1));
    button.setToggleState (true, juce::dontSendNotification);
    for (int y = 0; y < 16; ++y)
        EXPECT_EQ (frameAt (button, 10, y), 1) << y;
}

// The 2x version of strip(): the same frames at twice the size, each drawn as
// a one-pixel checkerboard of its grey and white, a pattern no upscaled 1x
// picture can show.
juce::Image twoXStrip (int width, int frameHeight, int frames)
{
    juce::Image image (juce::Image::RGB, width * 2, frameHeight * 2 * frames, true);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const int frame = y / (frameHeight * 2);
            image.setPixelAt (x, y, (x + y) % 2 == 0 ? juce::Colour::greyLevel ((float) (2 * frame + 1) / 255.0f) : juce::Colours::white);
        }
    return image;
}

// What a component paints into a context of the given physical scale.
juce::Image snapshotAt (juce::Component& c, float scale)
{
    return c.createComponentSnapshot (c.getLocalBounds(), true, scale);
}

TEST (ScaledImage, PaintsTheSetOfTheContextsPixelScaleAndFetchesTwoXOnceWhenFirstNeeded)
{
    int fetches = 0;
    const auto twoX = twoXStrip (20, 16, 2);
    Tolvar2StateButton button ("b");
    button.setBounds (0, 0, 20, 16);
    button.setImage (ScaledImage (strip (20, 16, 2), [&] {
        ++fetches;
        return twoX;
    }));
    button.setToggleState (true, juce::dontSendNotification);

    struct Case
    {
        float scale;
        bool twoXPicture;
    };
    for (const auto [scale, twoXPicture] : { Case { 1.0f, false }, Case { 1.25f, false }, Case { 1.5f, true }, Case { 2.0f, true }, Case { 2.5f, true } })
    {
        const auto shot = snapshotAt (button, scale);
        ASSERT_EQ (shot.getWidth(), juce::roundToInt (20 * scale)) << scale;
        int whitePixels = 0;
        for (int y = 0; y < shot.getHeight(); ++y)
            for (int x = 0; x < shot.getWidth(); ++x)
                whitePixels += shot.getPixelAt (x, y).getRed() > 128 ? 1 : 0;
        EXPECT_EQ (whitePixels > 0, twoXPicture) << scale;
        EXPECT_EQ (fetches, scale < 1.5f ? 0 : 1) << "fetched when a 2x context first paints, then kept: " << scale;
    }

    // At exactly 2x the frame on screen is the 2x frame, pixel for pixel.
    const auto shot = snapshotAt (button, 2.0f);
    int differing = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 40; ++x)
            differing += shot.getPixelAt (x, y).getARGB() != twoX.getPixelAt (x, 32 + y).getARGB() ? 1 : 0;
    EXPECT_EQ (differing, 0);
}

TEST (ScaledImage, KnobsDrawTheirTwoXFramesAndAPictureOfTheWrongSizeIsNeverUsed)
{
    TolvarKnob knob;
    knob.setBounds (0, 0, 20, 16);
    knob.setFilmstrip (ScaledImage (strip (20, 16, 5), [] { return twoXStrip (20, 16, 5); }), 5);
    knob.setValue (1.0, juce::dontSendNotification);
    const auto shot = snapshotAt (knob, 2.0f);
    EXPECT_EQ (shot.getPixelAt (10, 10).getRed(), 9) << "frame 4 of the 2x strip";
    EXPECT_EQ (shot.getPixelAt (11, 10).getRed(), 255);

    // A 2x picture that is not twice the 1x one would put the wrong frame on
    // screen; the 1x picture is drawn instead.
    TolvarOroKnob selector;
    selector.setBounds (0, 0, 40, 40);
    selector.setFilmstrip (ScaledImage (strip (20, 16, 5), [] { return twoXStrip (20, 16, 4); }), 5, { 10, 10, 20, 16 });
    selector.setRange (0.0, 1.0, 0.25);
    selector.setValue (0.5, juce::dontSendNotification);
    const auto fallback = snapshotAt (selector, 2.0f);
    EXPECT_EQ (fallback.getPixelAt (40, 36).getRed(), 5) << "frame 2 of the 1x strip, scaled up";
    EXPECT_EQ (fallback.getPixelAt (41, 36).getRed(), 5);
}

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    ::testing::AddGlobalTestEnvironment (new oro::test::JuceEnvironment());
    return RUN_ALL_TESTS();
}
