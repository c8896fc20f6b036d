/*
 * Draws the bitmaps of an equaliser's panel with JUCE, taking sizes, positions, labels and colours
 * from a ModelLayout, and returns them as Picture values holding a file name, an image and a frame
 * count. Moving controls become vertical strips with frame 0 on top, so a frame is found by
 * dividing the image height by the frame count. The public functions set the drawing scale first,
 * and each Canvas reads it when it is built, so the guard has to exist before the drawing starts.
 * The fixed panel and the strips share the same geometry helpers, which keeps printed marks and
 * drawn pointers aligned. The preview and the contact sheet reuse the finished pictures to show
 * them together.
 */
#include "Painter.h"

#include <cmath>
#include <utility>

namespace oro::artwork
{
using namespace oro::layout;

namespace
{
    constexpr float pi = juce::MathConstants<float>::pi;

    // Legends are both measured and drawn with fonts from here, so the label fitting in
    // drawSelectorLegends holds only while the two use the same face and weight.
    juce::Font font (float height, bool bold = true)
    {
        return juce::Font ("DejaVu Sans", height, bold ? juce::Font::bold : juce::Font::plain);
    }

    const juce::Colour ink (0xffe8e4da);        // printed legends
    const juce::Colour dimInk (0xff9a968c);
    const juce::Colour plate (0xff23262a);
    const juce::Colour plateDark (0xff16181b);

    // Every picture is drawn in its logical (1x) coordinates; the drawing
    // scale decides how many pixels that makes, so the 2x set is drawn, not
    // upscaled. Set for the duration of one set by ScopedDrawingScale.
    int drawingScale = 1;

    // Puts the old scale back on every way out of the scope, exceptions included, so scopes can
    // nest. The scale is one plain global, so sets must be drawn one after another, not on several
    // threads at once.
    struct ScopedDrawingScale
    {
        explicit ScopedDrawingScale (int scale) : previous (std::exchange (drawingScale, scale)) {}
        ~ScopedDrawingScale() { drawingScale = previous; }
        int previous;
    };

    // A transparent picture of w x h logical pixels and a context drawing into it.
    struct Canvas
    {
        // The scale is read here and fixed for this canvas. At scale 2 an 800 x 300 canvas gets
        // 1600 x 600 pixels, and the transform sends logical x 400 to pixel 800, so the drawing
        // code never multiplies by the scale itself.
        Canvas (int w, int h) : image (juce::Image::ARGB, w * drawingScale, h * drawingScale, true), g (image)
        {
            g.addTransform (juce::AffineTransform::scale ((float) drawingScale));
        }

        // Must stay declared before g: members are built in declaration order and g draws into
        // this image. An Image is a counted handle to its pixels, so returning a copy of it
        // outlives the canvas.
        juce::Image image;
        juce::Graphics g;
    };

    // Brushed, slightly vignetted metal.
    void fillBrushedMetal (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour base)
    {
        g.setGradientFill (juce::ColourGradient (base.brighter (0.12f), r.getX(), r.getY(), base.darker (0.25f), r.getX(), r.getBottom(), false));
        g.fillRect (r);
        // The fixed seed gives the same grain on each run, so redrawing an unchanged layout yields
        // the same picture. A fresh seed would change the background every time.
        juce::Random random (7);
        // One streak per logical row, each with its own faint opacity of at most 3.5 percent. At
        // 2x a streak is two pixels high, so both sets show the same grain.
        for (float y = r.getY(); y < r.getBottom(); y += 1.0f)
        {
            g.setColour (juce::Colours::white.withAlpha (random.nextFloat() * 0.035f));
            g.drawHorizontalLine ((int) y, r.getX(), r.getRight());
        }
    }

    void drawScrew (juce::Graphics& g, juce::Point<float> c)
    {
        const float r = 4.5f;
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffc8c8c8), c.x - r, c.y - r, juce::Colour (0xff5a5a5a), c.x + r, c.y + r, false));
        g.fillEllipse (c.x - r, c.y - r, 2 * r, 2 * r);
        g.setColour (juce::Colour (0xff303030));
        g.drawLine (c.x - r * 0.7f, c.y + r * 0.3f, c.x + r * 0.7f, c.y - r * 0.3f, 1.4f);
    }

    // Angle (radians, 0 = up, clockwise) from a point to another.
    float angleTowards (juce::Point<float> from, juce::Point<float> to)
    {
        // The arguments are swapped and y is negated against the usual atan2 (y, x), because 0
        // means up and screen y grows downwards. A target 10 to the right gives atan2 (10, 0), a
        // quarter turn clockwise.
        return std::atan2 (to.x - from.x, from.y - to.y);
    }

    juce::Point<float> polar (juce::Point<float> c, float radius, float angle)
    {
        // The inverse of angleTowards: a quarter turn at radius 10 lands 10 to the right of c.
        // Both must keep the same zero and direction, or pointers, ticks and dots drift apart.
        return { c.x + radius * std::sin (angle), c.y - radius * std::cos (angle) };
    }

    //==========================================================================
    // Knobs

    // A machined aluminium gain knob with a coloured pointer.
    void drawGainKnob (juce::Graphics& g, juce::Rectangle<float> r, float angle, juce::Colour accent)
    {
        const auto c = r.getCentre();
        // The smaller side decides, so the knob stays round in an oblong frame. The 2 pixel inset
        // keeps the skirt off the frame's edge.
        const float radius = juce::jmin (r.getWidth(), r.getHeight()) * 0.5f - 2.0f;

        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.fillEllipse (c.x - radius + 1.5f, c.y - radius + 2.5f, radius * 2, radius * 2);

        // Knurled skirt.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4a4d52), c.x, c.y - radius, juce::Colour (0xff111214), c.x, c.y + radius, false));
        g.fillEllipse (c.x - radius, c.y - radius, radius * 2, radius * 2);
        for (int i = 0; i < 48; ++i)
        {
            // Starting at the pointer's angle makes the 48 ridges, 7.5 degrees apart, turn with
            // the knob from frame to frame.
            const float a = angle + (float) i * 2.0f * pi / 48.0f;
            g.setColour (juce::Colours::white.withAlpha (0.10f));
            g.drawLine (juce::Line<float> (polar (c, radius * 0.86f, a), polar (c, radius * 0.99f, a)), 0.8f);
        }

        // Cap with a conical brushed look.
        const float cap = radius * 0.78f;
        // The cap's shading ignores the angle on purpose of the picture: the light stays at the
        // upper left while the ridges and the pointer turn beneath it.
        juce::ColourGradient metal (juce::Colour (0xffe9eaec), c.x - cap, c.y - cap, juce::Colour (0xff7c8085), c.x + cap, c.y + cap, false);
        metal.addColour (0.5, juce::Colour (0xffb9bcc0));
        g.setGradientFill (metal);
        g.fillEllipse (c.x - cap, c.y - cap, cap * 2, cap * 2);
        g.setColour (juce::Colours::white.withAlpha (0.6f));
        g.drawEllipse (c.x - cap, c.y - cap, cap * 2, cap * 2, 0.8f);
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.drawEllipse (c.x - cap + 0.5f, c.y - cap + 0.5f, cap * 2, cap * 2, 0.6f);

        // Pointer.
        g.setColour (accent.darker (0.1f));
        // Drawn twice along the same line, wide and dark first, then narrow and bright, which
        // leaves a dark edge on both sides. It runs past the cap, which ends at 0.78 of the
        // radius, out onto the skirt.
        g.drawLine (juce::Line<float> (polar (c, cap * 0.25f, angle), polar (c, radius * 0.95f, angle)), 3.0f);
        g.setColour (accent.brighter (0.4f));
        g.drawLine (juce::Line<float> (polar (c, cap * 0.25f, angle), polar (c, radius * 0.95f, angle)), 1.2f);
    }

    // A black bakelite selector with a cream pointer bar.
    void drawSelectorKnob (juce::Graphics& g, juce::Point<float> c, float radius, float angle, juce::Colour accent)
    {
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.fillEllipse (c.x - radius + 2.0f, c.y - radius + 3.0f, radius * 2, radius * 2);

        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3a3c40), c.x - radius * 0.6f, c.y - radius, juce::Colour (0xff0a0a0b), c.x + radius * 0.5f, c.y + radius, true));
        g.fillEllipse (c.x - radius, c.y - radius, radius * 2, radius * 2);
        g.setColour (accent.withAlpha (0.55f));
        g.drawEllipse (c.x - radius + 1.0f, c.y - radius + 1.0f, radius * 2 - 2.0f, radius * 2 - 2.0f, 1.2f);

        // Pointer bar across the knob, tip towards the selected label.
        juce::Path bar;
        const float w = radius * 0.32f;
        // Built around the origin pointing up, since rotation turns about the origin; the move to
        // the knob's centre has to come second. The bar reaches 0.98 of the radius upwards but
        // only 0.52 downwards, so the long end is the tip.
        bar.addRoundedRectangle (-w * 0.5f, -radius * 0.98f, w, radius * 1.5f, w * 0.4f);
        bar.applyTransform (juce::AffineTransform::rotation (angle).translated (c));
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2b2d31), c.x, c.y - radius, juce::Colour (0xff151618), c.x, c.y + radius, false));
        g.fillPath (bar);
        g.setColour (juce::Colours::white.withAlpha (0.12f));
        g.strokePath (bar, juce::PathStrokeType (0.8f));
        g.setColour (juce::Colour (0xfff1ead6));
        g.drawLine (juce::Line<float> (polar (c, radius * 0.2f, angle), polar (c, radius * 0.9f, angle)), 2.2f);

        // Gloss.
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.18f), c.x, c.y - radius, juce::Colours::transparentWhite, c.x, c.y, false));
        g.fillEllipse (c.x - radius * 0.8f, c.y - radius * 0.95f, radius * 1.6f, radius);
    }

    // Spreads the frames over 270 degrees, from -135 to +135, both ends included. Dividing by
    // frames - 1 puts frame 50 of 101 exactly at the top, and means at least two frames are
    // needed. The printed scale uses the same function, so mark i of 21 matches frame 5 * i of
    // 101.
    float gainAngle (int frame, int frames) { return -0.75f * pi + 1.5f * pi * (float) frame / (float) (frames - 1); }

    juce::Point<float> hotspotCentre (const Selector& s, int i)
    {
        // In the selector's own coordinates, counted from the corner of its bounds. The index is
        // not checked, so i must be below the number of hotspots.
        return s.hotspots[(size_t) i].toFloat().getCentre();
    }

    // Knob centre and radius inside the control's knob area: the point
    // farthest from every printed label, so the labels ring the knob.
    std::pair<juce::Point<float>, float> selectorGeometry (const Selector& s)
    {
        // The result depends on the selector alone. The knob strip and the printed dots both call
        // this, so they get the same centre and radius without passing them around.
        const auto area = s.knobArea.toFloat();
        const auto clearance = [&] (juce::Point<float> c) {
            // The 4 added here lets the knob come nearer to the area's edge than to a label. After
            // the 7 taken off at the end, an edge keeps a gap of 3 and a label a gap of 7. With an
            // edge 30 away and the nearest label 40 away, the clearance is min (34, 40) = 34 and
            // the radius 27.
            float d = juce::jmin (c.x - area.getX(), area.getRight() - c.x, c.y - area.getY(), area.getBottom() - c.y) + 4.0f;
            for (const auto& h : s.hotspots)
            {
                const auto r = h.toFloat();
                // Distance to the nearest point of the label's rectangle: an axis counts as 0
                // while c lies within the rectangle's span on it, so a point inside a label has
                // clearance 0.
                const float dx = juce::jmax (r.getX() - c.x, 0.0f, c.x - r.getRight());
                const float dy = juce::jmax (r.getY() - c.y, 0.0f, c.y - r.getBottom());
                d = juce::jmin (d, std::sqrt (dx * dx + dy * dy));
            }
            return d;
        };
        juce::Point<float> best = area.getCentre();
        // Starting from the middle and replacing it only on a strictly larger clearance means that
        // a tie keeps the centred knob, or else the earlier point of the scan. The search tries
        // whole-pixel steps across the area.
        float bestClearance = clearance (best);
        for (float y = area.getY(); y <= area.getBottom(); y += 1.0f)
            for (float x = area.getX(); x <= area.getRight(); x += 1.0f)
                if (const float d = clearance ({ x, y }); d > bestClearance)
                {
                    bestClearance = d;
                    best = { x, y };
                }
        // Crowded labels could push the radius towards zero or below, so it stops at 12. At that
        // floor the gap to the labels may be smaller than 7.
        return { best, juce::jmax (12.0f, bestClearance - 7.0f) };
    }

    Picture selectorStrip (const ModelLayout& layout, const Selector& s)
    {
        // One frame per hotspot, in hotspot order, so the step number is also the frame number. At
        // least one hotspot is needed: the count sets the strip's height and later divides it.
        const int frames = (int) s.hotspots.size();
        const int w = s.knobArea.getWidth(), h = s.knobArea.getHeight();
        Canvas canvas (w, h * frames);
        auto& g = canvas.g;
        auto [centre, radius] = selectorGeometry (s);
        // The geometry counts from the selector's corner but a frame starts at the knob area's
        // corner, hence the shift. The target below is shifted by the same amount, so the angle is
        // unaffected.
        const auto local = centre - s.knobArea.getPosition().toFloat();
        for (int i = 0; i < frames; ++i)
        {
            const auto target = hotspotCentre (s, i) - s.knobArea.getPosition().toFloat();
            // Restores the clip after each frame. Clip regions only ever shrink by intersection,
            // so without this the second frame would be clipped to nothing.
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (0, i * h, w, h);
            drawSelectorKnob (g, local.translated (0.0f, (float) (i * h)), radius, angleTowards (local, target), layout.accent);
        }
        return { juce::String (layout.prefix) + "_selector_" + s.picture + ".png", canvas.image, frames };
    }

    Picture gainStrip (const ModelLayout& layout, const GainKnob& k, int variant)
    {
        // 101 frames give 100 steps of 2.7 degrees. The number is tied to drawScale, whose 21
        // marks fall on every fifth frame.
        const int frames = 101, w = k.bounds.getWidth(), h = k.bounds.getHeight();
        Canvas canvas (w, h * frames);
        auto& g = canvas.g;
        // The output knob gets a neutral cream pointer. The others turn the accent's hue by 0.02
        // of the colour circle, 7.2 degrees, per place in the layout's knob list, so the third
        // knob is 14.4 degrees off the accent.
        const auto accent = k.output ? juce::Colour (0xffe8e4da) : layout.accent.withRotatedHue (0.02f * (float) variant);
        for (int i = 0; i < frames; ++i)
            drawGainKnob (g, juce::Rectangle<float> (0.0f, (float) (i * h), (float) w, (float) h), gainAngle (i, frames), accent);
        return { juce::String (layout.prefix) + "_" + k.picture + ".png", canvas.image, frames };
    }

    //==========================================================================
    // Switches and buttons: two frames, 0 on top.

    using FrameDrawer = std::function<void (juce::Graphics&, juce::Rectangle<float>, int frame)>;

    // The callback receives its frame's rectangle in strip coordinates, so frame 1 starts at y =
    // frameHeight. A drawer must place everything relative to that rectangle; coordinates counted
    // from zero would fall outside the clip in frame 1.
    Picture twoFrames (const juce::String& file, int w, int frameHeight, const FrameDrawer& draw)
    {
        Canvas canvas (w, frameHeight * 2);
        auto& g = canvas.g;
        for (int frame = 0; frame < 2; ++frame)
        {
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (0, frame * frameHeight, w, frameHeight);
            draw (g, juce::Rectangle<float> (0.0f, (float) (frame * frameHeight), (float) w, (float) frameHeight), frame);
        }
        return { file, canvas.image, 2 };
    }

    // A dark hardware push button; pressed = sunk and darker.
    void drawPushButton (juce::Graphics& g, juce::Rectangle<float> r, bool pressed, float corner = 4.0f)
    {
        // The inset leaves room inside the frame for the shadow, which sits 1 pixel lower than the
        // button.
        r = r.reduced (1.5f);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.fillRoundedRectangle (r.translated (0.0f, 1.0f), corner);
        // Released, the button is light at the top and dark at the bottom; pressed, the order
        // flips and the edge highlight fades, which reads as sunk in.
        g.setGradientFill (juce::ColourGradient (pressed ? juce::Colour (0xff1b1c1f) : juce::Colour (0xff45484e), r.getX(), r.getY(),
                                                 pressed ? juce::Colour (0xff2a2c30) : juce::Colour (0xff1f2124), r.getX(), r.getBottom(), false));
        g.fillRoundedRectangle (r, corner);
        g.setColour (juce::Colours::white.withAlpha (pressed ? 0.05f : 0.16f));
        g.drawRoundedRectangle (r, corner, 1.0f);
    }

    void drawLed (juce::Graphics& g, juce::Point<float> c, float radius, juce::Colour colour, bool lit)
    {
        if (lit)
        {
            // The glow goes under the lamp and fades to nothing at 2.5 radii, so a lamp of radius
            // 4 needs 10 clear pixels around its centre to show its whole halo.
            g.setGradientFill (juce::ColourGradient (colour.withAlpha (0.45f), c.x, c.y, colour.withAlpha (0.0f), c.x + radius * 2.5f, c.y, true));
            g.fillEllipse (c.x - radius * 2.5f, c.y - radius * 2.5f, radius * 5, radius * 5);
        }
        g.setGradientFill (juce::ColourGradient (lit ? colour.brighter (0.8f) : colour.darker (2.2f), c.x - radius * 0.3f, c.y - radius * 0.3f,
                                                 lit ? colour : colour.darker (3.0f), c.x + radius, c.y + radius, true));
        g.fillEllipse (c.x - radius, c.y - radius, radius * 2, radius * 2);
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.drawEllipse (c.x - radius, c.y - radius, radius * 2, radius * 2, 0.8f);
    }

    void caption (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> r, juce::Colour colour, float height)
    {
        g.setColour (colour);
        g.setFont (font (height));
        // Text that is too wide is squeezed to as little as 70 percent of its width on a single
        // line before it is shortened. The box is rounded to whole pixels first.
        g.drawFittedText (text, r.toNearestInt(), juce::Justification::centred, 1, 0.7f);
    }

    // A slide switch with a lit legend: frame 0 shows off, frame 1 on.
    void drawSlideSwitch (juce::Graphics& g, juce::Rectangle<float> r, int frame, const char* off, const char* on, juce::Colour accent,
                          const char* mark)
    {
        auto body = r.reduced (1.0f);
        g.setColour (juce::Colours::black);
        g.fillRoundedRectangle (body, body.getHeight() * 0.5f);
        // The slider covers 42 percent of the body and the legend gets the rest. A 52 pixel wide
        // switch has a body of 50, a slider of 21 and 29 pixels for the legend, less 1 at either
        // side.
        const float knobW = body.getWidth() * 0.42f;
        auto knob = frame == 0 ? body.withWidth (knobW) : body.withLeft (body.getRight() - knobW);
        knob = knob.reduced (1.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffd8d8d8), knob.getX(), knob.getY(), juce::Colour (0xff6e7074), knob.getX(), knob.getBottom(), false));
        g.fillRoundedRectangle (knob, knob.getHeight() * 0.5f);
        // The band's mark engraved on the slider tells the switches apart.
        if (mark != nullptr && *mark != 0)
            caption (g, mark, knob, juce::Colour (0xff2a2c30), knob.getHeight() * 0.62f);
        // Trims the side where the slider sits: off has the slider at the left and its text at the
        // right, on the reverse.
        const auto text = body.withTrimmedLeft (frame == 0 ? knobW : 0.0f).withTrimmedRight (frame == 0 ? 0.0f : knobW);
        caption (g, frame == 0 ? off : on, text.reduced (1.0f, 0.0f), frame == 0 ? dimInk : accent.brighter (0.3f), body.getHeight() * 0.52f);
    }

    //==========================================================================
    // Faceplate

    void drawScale (juce::Graphics& g, const GainKnob& k)
    {
        const auto c = k.bounds.toFloat().getCentre();
        // The ticks begin 1.5 pixels outside the circle that fits the knob's bounds. Where they
        // reach into the corners of those bounds they still show, because the knob strip is
        // transparent there.
        const float radius = (float) juce::jmin (k.bounds.getWidth(), k.bounds.getHeight()) * 0.5f;
        // 21 marks make 20 intervals, so every fifth is major and the five numbers below land on
        // marks 0, 5, 10, 15 and 20. Changing this count means changing both of those as well.
        const int marks = 21;
        for (int i = 0; i < marks; ++i)
        {
            const float a = gainAngle (i, marks);
            const bool major = i % 5 == 0;
            g.setColour (major ? ink : dimInk);
            g.drawLine (juce::Line<float> (polar (c, radius + 1.5f, a), polar (c, radius + (major ? 6.0f : 4.0f), a)), major ? 1.3f : 0.8f);
        }
        const int range = k.output ? 20 : 10;
        g.setFont (font (8.5f));
        for (int i = 0; i <= 4; ++i)
        {
            // Multiplies before dividing, in whole numbers. With range 10 the five values are -10,
            // -5, 0, 5 and 10; with range 20 they are -20, -10, 0, 10 and 20. The range must be
            // even for the steps to be exact.
            const int value = -range + i * range / 2;
            const auto p = polar (c, radius + 12.0f, gainAngle (i * 5, marks));
            const auto text = value > 0 ? "+" + juce::String (value) : juce::String (value);
            g.setColour (ink);
            g.drawText (text, juce::Rectangle<float> (p.x - 13.0f, p.y - 5.0f, 26.0f, 10.0f), juce::Justification::centred, false);
        }
    }

    // How far a step label may reach past its hotspot on either side.
    static constexpr float labelOverhang = 3.0f;

    void drawSelectorLegends (juce::Graphics& g, const Selector& s, juce::Colour accent)
    {
        const auto origin = s.bounds.getPosition().toFloat();
        auto [centre, radius] = selectorGeometry (s);
        // One size for every label of the selector: the largest at which each
        // label fits its hotspot (with a little room either side), so that
        // no label is squeezed narrower than its neighbours.
        float height = 10.5f;
        // The height only ever goes down, and each label is measured at the size the earlier ones
        // left. For a hotspot 20 wide the limit is 26, so a label measuring 32.5 at height 10.5
        // brings it to 10.5 * 26 / 32.5 = 8.4. Labels are read by hotspot index, so there must be
        // one for each hotspot.
        for (size_t i = 0; i < s.hotspots.size(); ++i)
        {
            const auto r = s.hotspots[i].toFloat();
            height = juce::jmin (height, r.getHeight() + 1.0f);
            const float width = font (height).getStringWidthFloat (s.labels[i]);
            if (width > r.getWidth() + labelOverhang * 2.0f)
                height *= (r.getWidth() + labelOverhang * 2.0f) / width;
        }
        // Below 7.5 the text is not reduced further, even if a label then exceeds its limit.
        height = juce::jmax (7.5f, height);
        g.setFont (font (height));
        for (size_t i = 0; i < s.hotspots.size(); ++i)
        {
            // Hotspots count from the selector's corner; adding the origin moves them to panel
            // coordinates.
            const auto r = s.hotspots[i].toFloat() + origin;
            const bool off = juce::String (s.labels[i]) == "Off";
            g.setColour (off ? accent : ink);
            // The box is wider than the fitting limit, 6 pixels more on each side against 3, which
            // gives a label raised to the minimum size some slack before it is cut.
            g.drawText (s.labels[i], r.expanded (labelOverhang * 2.0f, 0.0f), juce::Justification::centred, false);

            // A dot on the knob's edge under each step.
            const auto c = centre + origin;
            // The same centre and target that selectorStrip uses for its pointer, so frame i
            // points straight at dot i.
            const float a = angleTowards (c, r.getCentre());
            const auto dot = polar (c, radius + 3.0f, a);
            g.setColour (dimInk);
            g.fillEllipse (dot.x - 1.2f, dot.y - 1.2f, 2.4f, 2.4f);
        }
    }

    juce::Image background (const ModelLayout& layout)
    {
        // Holds only what never moves; the controls are laid over it. Later steps paint over
        // earlier ones, so metal, top bar and section plates must come before the legends and
        // scales.
        Canvas canvas (800, 300);
        auto& g = canvas.g;
        fillBrushedMetal (g, { 0.0f, 0.0f, 800.0f, 300.0f }, plate);

        // Top bar with the preset window.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff101113), 0, 0, juce::Colour (0xff1d1f22), 0, 32, false));
        g.fillRect (0, 0, 800, 32);
        g.setColour (layout.accent.withAlpha (0.8f));
        g.fillRect (0, 32, 800, 2);
        g.setColour (juce::Colour (0xff0b0b0c));
        const auto presetWindow = layout.topBar.presetMenu;
        // The dark frame reaches 3 pixels beyond the preset window and is drawn first, so the
        // plain fill that follows leaves it visible as a border.
        g.fillRoundedRectangle (presetWindow.expanded (3).toFloat(), 4.0f);
        g.setColour (juce::Colour (0xffe9e4d4));
        g.fillRect (presetWindow); // plain, for the preset name in black
        g.setColour (ink);
        g.setFont (font (13.0f));
        g.drawText (layout.name, 128, 8, 60, 16, juce::Justification::centred);
        g.setColour (layout.accent);
        g.setFont (font (10.0f));
        g.drawText ("TOLVAR", 536, 8, 60, 16, juce::Justification::centredLeft);
        g.setColour (juce::Colour (0xff8d8a82));
        g.drawText ("A/B", 580, 8, 24, 16, juce::Justification::centredRight);

        // The brand mark doubles as the about button.
        const juce::Rectangle<float> mark (11.0f, 3.0f, 21.0f, 21.0f);
        g.setColour (layout.accent);
        g.drawEllipse (mark.reduced (1.0f), 1.6f);
        g.setFont (font (12.0f));
        g.drawText ("T", mark.toNearestInt(), juce::Justification::centred);

        // Sections.
        for (const auto& s : layout.sections)
        {
            const auto r = s.area.toFloat();
            g.setColour (plateDark.withAlpha (0.55f));
            g.fillRoundedRectangle (r, 6.0f);
            g.setColour (juce::Colours::white.withAlpha (0.06f));
            g.drawRoundedRectangle (r.reduced (0.5f), 6.0f, 1.0f);
            g.setColour (layout.accent);
            g.setFont (font (10.5f));
            // Both placings keep 3 pixels to the section's edge. For a section from y 40 to 290
            // the title runs from 43 to 57, or from 273 to 287 when it goes below. withTop keeps
            // the bottom edge, so it has to come before the height is cut to 14.
            const auto titleArea = s.titleBelow ? r.withTop (r.getBottom() - 17.0f).withHeight (14.0f) : r.withHeight (14.0f).translated (0.0f, 3.0f);
            g.drawText (s.title, titleArea.toNearestInt(), juce::Justification::centred);
            if (juce::String (s.unit).isNotEmpty())
            {
                g.setColour (dimInk);
                g.setFont (font (8.0f, false));
                // Shares the upper title row, right-aligned and moved 6 pixels in from the
                // section's edge.
                g.drawText (s.unit, r.withHeight (14.0f).translated (-6.0f, 3.0f).toNearestInt(), juce::Justification::centredRight);
            }
        }
        for (const auto& p : { juce::Point<float> (8, 42), juce::Point<float> (792, 42), juce::Point<float> (8, 292), juce::Point<float> (792, 292) })
            drawScrew (g, p);

        for (const auto& s : layout.selectors)
            drawSelectorLegends (g, s, layout.accent);
        for (const auto& k : layout.knobs)
            drawScale (g, k);

        // Switch legends.
        g.setFont (font (8.0f, false));
        g.setColour (dimInk);
        for (const auto& sw : layout.bandSwitches)
        {
            const auto b = sw.bounds.toFloat();
            // The kind of switch is told from its on label alone, by an exact match; any other
            // label prints BANDWIDTH.
            const bool shape = juce::String (sw.on) == "PEAK";
            g.drawText (shape ? "SHAPE" : "BANDWIDTH", juce::Rectangle<float> (b.getCentreX() - 30.0f, b.getBottom() + 2.0f, 60.0f, 10.0f).toNearestInt(),
                        juce::Justification::centred);
        }
        for (const auto& k : layout.knobs)
        {
            if (k.output)
                continue; // the panel's title sits there
            const auto b = k.bounds.toFloat();
            g.drawText ("dB", juce::Rectangle<float> (b.getCentreX() - 10.0f, b.getBottom() + 6.0f, 20.0f, 10.0f).toNearestInt(), juce::Justification::centred);
        }

        return canvas.image;
    }

    juce::Image aboutPicture (const ModelLayout& layout)
    {
        Canvas canvas (430, 240);
        auto& g = canvas.g;
        fillBrushedMetal (g, { 0.0f, 0.0f, 430.0f, 240.0f }, plate);
        g.setColour (layout.accent);
        g.drawRect (0, 0, 430, 240, 2);
        g.setColour (juce::Colour (0xffe9e4d4));
        // Ends at x 427, one pixel short of the 2 pixel accent frame that starts at 428.
        g.fillRect (75, 18, 360 - 8, 16); // plain, for the version in dark grey
        g.setColour (layout.accent);
        g.setFont (font (34.0f));
        g.drawText (layout.name, 0, 62, 430, 44, juce::Justification::centred);
        g.setColour (ink);
        g.setFont (font (12.0f, false));
        g.drawText ("Passive network equaliser", 0, 104, 430, 18, juce::Justification::centred);
        g.setColour (dimInk);
        g.setFont (font (10.0f, false));
        g.drawText ("Every band modelled from its resistors, capacitors, inductors and pots.", 0, 140, 430, 14, juce::Justification::centred);
        g.drawText ("Tolvar  -  licensed under the GNU GPL, version 3", 0, 196, 430, 14, juce::Justification::centred);
        g.drawText ("Click anywhere to close", 0, 214, 430, 14, juce::Justification::centred);
        g.setColour (layout.accent);
        g.setFont (font (11.0f));
        g.drawText ("TOLVAR", 12, 18, 58, 16, juce::Justification::centredLeft);
        return canvas.image;
    }

    // The 2x set carries the same names with "_2x" before the extension.
    std::vector<Picture> namedForScale (std::vector<Picture> pictures, int scale)
    {
        // Scale 1 keeps the plain names. At scale 2 a name such as x_about.png becomes
        // x_about_2x.png; only the last .png is cut off, so dots earlier in the name survive.
        if (scale != 1)
            for (auto& p : pictures)
                p.file = p.file.upToLastOccurrenceOf (".png", false, false) + "_" + juce::String (scale) + "x.png";
        return pictures;
    }

    // Declared ahead because the public functions below use them. Their bodies stand in a reopened
    // unnamed namespace, which is the same one within a source file.
    std::vector<Picture> drawModelPictures (const ModelLayout& layout);
    std::vector<Picture> drawSharedPictures();
} // namespace

std::vector<Picture> modelPictures (const ModelLayout& layout, int scale)
{
    // Has to be a named variable: an unnamed temporary would put the old scale back before the
    // drawing on the next statement begins.
    const ScopedDrawingScale drawing (scale);
    return namedForScale (drawModelPictures (layout), scale);
}

std::vector<Picture> sharedPictures (int scale)
{
    const ScopedDrawingScale drawing (scale);
    return namedForScale (drawSharedPictures(), scale);
}

namespace
{
std::vector<Picture> drawModelPictures (const ModelLayout& layout)
{
    // The names made here carry no scale suffix at any scale. faceplatePreview relies on that when
    // it looks pictures up by name, and the public function adds the suffix afterwards.
    const juce::String p (layout.prefix);
    const auto accent = layout.accent;
    std::vector<Picture> pictures;
    pictures.push_back ({ p + "_background.png", background (layout), 1 });
    pictures.push_back ({ p + "_about.png", aboutPicture (layout), 1 });

    // Counts all knobs in layout order, the output knob too, so reordering the layout's knobs
    // shifts their pointer hues.
    int variant = 0;
    for (const auto& k : layout.knobs)
        pictures.push_back (gainStrip (layout, k, variant++));
    for (const auto& s : layout.selectors)
        pictures.push_back (selectorStrip (layout, s));

    // Frame 1 is the pressed look, with the caption moved down 1 pixel along with the sinking
    // button. The lambdas may capture locals and loop variables by reference because twoFrames
    // calls them before it returns.
    pictures.push_back (twoFrames (p + "_button_options.png", 77, 32, [&] (auto& g, auto r, int f) {
        drawPushButton (g, r.reduced (2.0f, 3.0f), f == 1);
        caption (g, "MENU", r.reduced (2.0f, 3.0f).translated (0.0f, f == 1 ? 1.0f : 0.0f), ink, 11.0f);
    }));
    for (const bool next : { false, true })
        pictures.push_back (twoFrames (p + (next ? "_button_next.png" : "_button_previous.png"), 32, 32, [&] (auto& g, auto r, int f) {
            drawPushButton (g, r.reduced (3.0f), f == 1);
            juce::Path arrow;
            const auto c = r.getCentre().translated (0.0f, f == 1 ? 1.0f : 0.0f);
            arrow.addTriangle (c.x - 4.0f, c.y - 6.0f, c.x - 4.0f, c.y + 6.0f, c.x + 6.0f, c.y);
            // The triangle spans c.x - 4 to c.x + 6, so its middle is at c.x + 1. Half a turn
            // about that point makes it face left while filling the same box.
            if (! next)
                arrow.applyTransform (juce::AffineTransform::rotation (pi, c.x + 1.0f, c.y));
            g.setColour (accent);
            g.fillPath (arrow);
        }));
    // Here the frame is the chosen side, not a pressed state: frame 0 lights A and frame 1 lights
    // B.
    pictures.push_back (twoFrames (p + "_switch_ab.png", 43, 21, [&] (auto& g, auto r, int f) {
        auto body = r.reduced (1.0f);
        g.setColour (juce::Colours::black);
        g.fillRoundedRectangle (body, 3.0f);
        for (int side = 0; side < 2; ++side)
        {
            auto half = side == 0 ? body.withWidth (body.getWidth() * 0.5f) : body.withLeft (body.getCentreX());
            half = half.reduced (1.5f);
            const bool active = side == f;
            g.setColour (active ? accent : juce::Colour (0xff2a2c30));
            g.fillRoundedRectangle (half, 2.5f);
            caption (g, side == 0 ? "A" : "B", half, active ? juce::Colours::black : dimInk, 12.0f);
        }
    }));
    // The file is named after the slot copied from, while the caption shows the direction.
    for (const bool fromB : { false, true })
        pictures.push_back (twoFrames (p + (fromB ? "_button_copy_b.png" : "_button_copy_a.png"), 66, 32, [&] (auto& g, auto r, int f) {
            drawPushButton (g, r.reduced (2.0f, 3.0f), f == 1);
            caption (g, fromB ? "COPY B>A" : "COPY A>B", r.reduced (4.0f, 3.0f).translated (0.0f, f == 1 ? 1.0f : 0.0f), ink, 9.5f);
        }));
    // The button itself looks the same in both frames; the lamp and the word carry the state. The
    // file name is fixed here, and the preview finds it through the layout's own picture name, so
    // the two must agree.
    pictures.push_back (twoFrames (p + "_switch_power.png", 51, 32, [&] (auto& g, auto r, int f) {
        drawPushButton (g, r.reduced (2.0f, 3.0f), false);
        drawLed (g, { r.getX() + 13.0f, r.getCentreY() }, 4.0f, juce::Colour (0xffff3b2f), f == 1);
        caption (g, f == 1 ? "ON" : "OFF", r.withTrimmedLeft (20.0f).withTrimmedRight (4.0f), f == 1 ? ink : dimInk, 10.0f);
    }));
    const auto& phase = layout.phase;
    pictures.push_back (twoFrames (p + "_" + phase.picture + ".png", phase.bounds.getWidth(), phase.bounds.getHeight(), [&] (auto& g, auto r, int f) {
        const auto c = r.getCentre();
        const float radius = juce::jmin (r.getWidth(), r.getHeight()) * 0.5f - 2.0f;
        g.setColour (f == 1 ? accent : juce::Colour (0xff34363b));
        g.drawEllipse (c.x - radius, c.y - radius, radius * 2, radius * 2, 2.0f);
        // The corner size is larger than half the button's side, and JUCE limits it to half, so
        // the rounded rectangle comes out as a disc inside the ring.
        drawPushButton (g, juce::Rectangle<float> (c.x - radius + 3.0f, c.y - radius + 3.0f, radius * 2 - 6.0f, radius * 2 - 6.0f), f == 1, radius);
        // The symbol is spelt as UTF-8 bytes, so it must go through fromUTF8; String's plain char
        // constructor expects ASCII.
        caption (g, juce::String::fromUTF8 ("\xc3\x98"), r, f == 1 ? accent.brighter (0.3f) : dimInk, radius * 0.95f);
    }));
    for (const auto& sw : layout.bandSwitches)
        pictures.push_back (twoFrames (p + "_" + sw.picture + ".png", sw.bounds.getWidth(), sw.bounds.getHeight(),
                                       [&] (auto& g, auto r, int f) { drawSlideSwitch (g, r, f, sw.off, sw.on, accent, sw.mark); }));
    return pictures;
}

std::vector<Picture> drawSharedPictures()
{
    std::vector<Picture> pictures;
    // Dialogs and the browser belong to no single model, so they use a fixed accent instead of a
    // layout's.
    const juce::Colour accent (0xffc9a24a);

    // A dark brushed panel in an accent frame: the dialogs and the browser.
    const auto framedPanel = [accent] (juce::Graphics& g, int w, int h) {
        fillBrushedMetal (g, { 0.0f, 0.0f, (float) w, (float) h }, juce::Colour (0xff2e3136));
        g.setColour (accent);
        g.drawRect (0, 0, w, h, 2);
    };

    {
        Canvas canvas (486, 200);
        auto& g = canvas.g;
        framedPanel (g, 486, 200);
        g.setColour (juce::Colour (0xffe9e4d4));
        g.fillRoundedRectangle (44.0f, 54.0f, 398.0f, 92.0f, 5.0f); // the message area, plain for black text
        pictures.push_back ({ "dialog_background.png", canvas.image, 1 });
    }

    // Calls the drawer at once on its own 50 x 50 transparent canvas, so the coordinates in the
    // drawers below are absolute within that square.
    const auto icon = [] (const juce::String& file, std::function<void (juce::Graphics&)> draw) {
        Canvas canvas (50, 50);
        auto& g = canvas.g;
        draw (g);
        return Picture { file, canvas.image, 1 };
    };
    pictures.push_back (icon ("icon_warning.png", [] (juce::Graphics& g) {
        juce::Path t;
        t.addTriangle (25.0f, 4.0f, 47.0f, 44.0f, 3.0f, 44.0f);
        g.setColour (juce::Colour (0xfff2c230));
        g.fillPath (t);
        g.setColour (juce::Colour (0xff6b5208));
        g.strokePath (t, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved));
        g.setColour (juce::Colours::black);
        g.fillRoundedRectangle (23.0f, 16.0f, 4.0f, 16.0f, 2.0f);
        g.fillEllipse (22.5f, 35.0f, 5.0f, 5.0f);
    }));
    for (const bool happy : { true, false })
        pictures.push_back (icon (happy ? "icon_success.png" : "icon_failure.png", [happy] (juce::Graphics& g) {
            g.setColour (happy ? juce::Colour (0xff5cc06a) : juce::Colour (0xffe0574a));
            g.fillEllipse (3.0f, 3.0f, 44.0f, 44.0f);
            g.setColour (juce::Colours::black.withAlpha (0.8f));
            g.drawEllipse (3.0f, 3.0f, 44.0f, 44.0f, 2.0f);
            g.fillEllipse (16.0f, 16.0f, 5.0f, 6.0f);
            g.fillEllipse (29.0f, 16.0f, 5.0f, 6.0f);
            juce::Path mouth;
            // Arc angles run clockwise from the top, so 0.6 pi to 1.4 pi passes through the bottom
            // and gives a smile. The other arc passes over the top and gives a frown; its centre
            // lies lower, at 39, so that the curve still falls in the mouth's place.
            if (happy)
                mouth.addCentredArc (25.0f, 27.0f, 11.0f, 9.0f, 0.0f, pi * 0.6f, pi * 1.4f, true);
            else
                mouth.addCentredArc (25.0f, 39.0f, 10.0f, 7.0f, 0.0f, -pi * 0.35f, pi * 0.35f, true);
            g.strokePath (mouth, juce::PathStrokeType (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }));

    const std::pair<const char*, const char*> buttons[] = { { "ok", "OK" },       { "cancel", "CANCEL" },     { "save", "SAVE" },          { "load", "LOAD" },
                                                            { "new_folder", "NEW FOLDER" }, { "download", "DOWNLOAD" }, { "overwrite", "OVERWRITE" } };
    // The caption is captured as text = text because a structured binding cannot be captured by
    // its bare name before C++20.
    for (const auto& [file, text] : buttons)
        pictures.push_back (twoFrames (juce::String ("button_") + file + ".png", 108, 30, [text = text, accent] (auto& g, auto r, int f) {
            drawPushButton (g, r.reduced (2.0f), f == 1, 5.0f);
            caption (g, text, r.reduced (6.0f, 3.0f).translated (0.0f, f == 1 ? 1.0f : 0.0f), f == 1 ? accent : ink, 12.0f);
        }));

    {
        Canvas canvas (518, 226);
        auto& g = canvas.g;
        framedPanel (g, 518, 226);
        // The panel scales this picture to 800 x 300: the framework's browser
        // sits at 13, 7, 560, 283 there (here 8, 5, 363, 214) on a plain
        // area; the buttons stack at the right from y 178 (here 134).
        g.setColour (juce::Colour (0xfff4f1e8));
        // One pixel wider and higher than the area noted above, so that stretching leaves no dark
        // edge. Horizontally 800 / 518 is about 1.544, which takes the right edge 372 to 574.5,
        // just past 573 where the browser ends.
        g.fillRect (8, 5, 364, 215);
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.fillRoundedRectangle (408.0f, 128.0f, 82.0f, 92.0f, 5.0f);
        g.setColour (accent.withAlpha (0.5f));
        g.drawHorizontalLine (40, 392.0f, 500.0f);
        pictures.push_back ({ "browser_background.png", canvas.image, 1 });
    }
    for (const auto& [file, text] : { std::pair { "title_save_as.png", "SAVE AS" }, std::pair { "title_load.png", "LOAD" } })
    {
        Canvas canvas (100, 20);
        auto& g = canvas.g;
        caption (g, text, { 0.0f, 0.0f, 100.0f, 20.0f }, accent, 14.0f);
        pictures.push_back ({ file, canvas.image, 1 });
    }
    return pictures;
}

} // namespace

juce::Image applicationIcon (const ModelLayout& layout, int size)
{
    // Does not go through Canvas, so the drawing scale has no effect: size is in real pixels and
    // the layout is given as fractions of it. At size 100 the plate runs from 4 to 96 and the knob
    // fills a 60 x 60 square. Line widths inside the knob are fixed, so its pointer looks heavier
    // on small icons.
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    const float s = (float) size;
    const auto plateArea = juce::Rectangle<float> (s * 0.04f, s * 0.04f, s * 0.92f, s * 0.92f);
    g.setGradientFill (juce::ColourGradient (plate.brighter (0.15f), 0.0f, plateArea.getY(), plateDark, 0.0f, plateArea.getBottom(), false));
    g.fillRoundedRectangle (plateArea, s * 0.12f);
    g.setColour (layout.accent);
    g.drawRoundedRectangle (plateArea.reduced (s * 0.01f), s * 0.11f, s * 0.02f);
    // Half of the leftmost angle, -67.5 degrees, where frame 25 of a gain strip stands.
    drawGainKnob (g, juce::Rectangle<float> (s * 0.2f, s * 0.1f, s * 0.6f, s * 0.6f), -0.75f * pi * 0.5f, layout.accent);
    g.setColour (ink);
    g.setFont (font (s * 0.15f));
    // Prints only what follows the first hyphen of the name, so AB-12 would show 12. A name
    // without a hyphen leaves the legend empty.
    g.drawText (juce::String (layout.name).fromFirstOccurrenceOf ("-", false, false),
                juce::Rectangle<float> (0.0f, s * 0.7f, s, s * 0.2f), juce::Justification::centred, false);
    return image;
}

juce::Image faceplatePreview (const ModelLayout& layout, int scale)
{
    const ScopedDrawingScale drawing (scale);
    // Calls the drawing function directly, not modelPictures, since names with a scale suffix
    // would not match the lookup below. The list stays unchanged from here on, so the pointers
    // that find returns remain valid.
    const auto pictures = drawModelPictures (layout);
    const auto find = [&] (const juce::String& suffix) -> const Picture* {
        for (const auto& p : pictures)
            if (p.file == juce::String (layout.prefix) + "_" + suffix + ".png")
                return &p;
        return nullptr;
    };
    // The background is dereferenced unchecked because drawModelPictures adds it for every layout.
    // The copy is needed: Image handles share pixels, so drawing into the original would alter the
    // picture in the list.
    auto composed = find ("background")->image.createCopy();
    juce::Graphics c (composed);
    // Lets the positions below stay in logical units, while the source rectangles in put are in
    // real pixels of the scaled strips.
    c.addTransform (juce::AffineTransform::scale ((float) scale));
    const auto put = [&] (const juce::String& suffix, juce::Rectangle<int> where, int frame) {
        // A name without a picture is skipped silently, so a control missing from the preview
        // points to a picture name that does not match.
        if (const auto* p = find (suffix))
        {
            const int fh = p->image.getHeight() / p->frames;
            c.drawImage (p->image, where.getX(), where.getY(), where.getWidth(), where.getHeight(), 0, frame * fh, p->image.getWidth(), fh);
        }
    };
    int n = 0;
    // Gives the knobs different positions: frames 30, 42, 54 and so on. Six knobs reach frame 90;
    // a seventh would ask for 102, beyond the last frame, 100.
    for (const auto& k : layout.knobs)
        put (k.picture, k.bounds, 30 + 12 * n++);
    // The knob area counts from the selector's corner, so its position is added. The middle step
    // is shown, frame 5 of 11 for example.
    for (const auto& s : layout.selectors)
        put (juce::String ("selector_") + s.picture, s.knobArea + s.bounds.getPosition(), (int) s.hotspots.size() / 2);
    const auto& bar = layout.topBar;
    put ("button_options", bar.options, 0);
    put ("button_previous", bar.previous, 0);
    put ("button_next", bar.next, 1);
    put ("switch_ab", bar.slotSwitch, 0);
    put ("button_copy_a", bar.slotCopy, 0);
    put (bar.power.picture, bar.power.bounds, 1);
    put (layout.phase.picture, layout.phase.bounds, 1);
    // Starts again at 0 so that the band switches alternate between off and on, beginning with
    // off.
    n = 0;
    for (const auto& sw : layout.bandSwitches)
        put (sw.picture, sw.bounds, n++ % 2);
    c.setColour (juce::Colours::black);
    c.setFont (font (11.0f, false));
    c.drawText ("Vocals\\Bright", 230, 6, 250, 18, juce::Justification::centred);
    return composed;
}

juce::Image contactSheet (const ModelLayout& layout, const std::vector<Picture>& shared)
{
    // At scale 1 logical and real pixels agree, so frames are placed at their true size. The
    // shared pictures are taken as handed in, at whatever size they have.
    auto pictures = modelPictures (layout, 1);
    pictures.insert (pictures.end(), shared.begin(), shared.end());

    const int width = 1240;
    // The height is a generous working limit that is trimmed at the end; rows below 2400 would not
    // appear.
    juce::Image sheet (juce::Image::RGB, width, 2400, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff5a5d63));
    int x = 10, y = 10, rowHeight = 0;
    const auto place = [&] (const juce::Image& image, juce::Rectangle<int> source, const juce::String& label) {
        // Starts a new row when the frame would cross the right margin. The 22 extra pixels hold
        // the label, which begins 2 below the image and is 12 high, and the space to the next row.
        // rowHeight tracks the tallest item, so mixed sizes do not overlap.
        if (x + source.getWidth() > width - 10)
        {
            x = 10;
            y += rowHeight + 22;
            rowHeight = 0;
        }
        g.drawImage (image, x, y, source.getWidth(), source.getHeight(), source.getX(), source.getY(), source.getWidth(), source.getHeight());
        g.setColour (juce::Colours::white);
        g.setFont (font (9.0f, false));
        g.drawText (label, x, y + source.getHeight() + 2, juce::jmax (60, source.getWidth()), 12, juce::Justification::centredLeft);
        x += source.getWidth() + 12;
        rowHeight = juce::jmax (rowHeight, source.getHeight());
    };

    for (const auto& p : pictures)
    {
        const int frameHeight = p.image.getHeight() / p.frames;
        if (p.frames == 1)
            place (p.image, p.image.getBounds(), p.file);
        else
        {
            // Strips of up to 12 frames are shown whole; longer ones get five samples with both
            // ends included. For 101 frames, k * 100 / 4 picks 0, 25, 50, 75 and 100.
            const int shown = p.frames > 12 ? 5 : p.frames;
            for (int k = 0; k < shown; ++k)
            {
                const int frame = shown == p.frames ? k : k * (p.frames - 1) / (shown - 1);
                place (p.image, { 0, frame * frameHeight, p.image.getWidth(), frameHeight }, p.file.upToFirstOccurrenceOf (".", false, false) + " " + juce::String (frame));
            }
        }
    }

    // The faceplate once more with every knob and switch in place.
    x = 10;
    // Moves below the last row by hand, as place only advances y when it wraps.
    y += rowHeight + 30;
    const auto composed = faceplatePreview (layout, 1);
    g.drawImageAt (composed, x, y);
    // 310 covers the 300 pixel faceplate and a margin of 10. The minimum keeps the cut inside the
    // sheet.
    return sheet.getClippedImage ({ 0, 0, width, juce::jmin (2400, y + 310) });
}

} // namespace oro::artwork
