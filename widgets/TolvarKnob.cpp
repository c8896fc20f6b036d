/*
 * Turns slider values into filmstrip frames and mouse gestures into values, for a continuous knob
 * and for a stepped selector built on it. The base knob does its own drag arithmetic: the press
 * stores a start, and each drag event adds to it. The selector decides at the press whether a drag
 * may begin and forwards later events only then. It keeps a separate strip and frame count, so the
 * base's frame fields play no part in its painting.
 */
#include "TolvarKnob.h"

#include <cmath>

namespace oro
{

TolvarKnob::TolvarKnob()
{
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    // An interval of 0 makes the knob continuous, which also selects the proportional branch in
    // mouseWheelMove.
    setRange (0.0, 1.0, 0.0);
}

void TolvarKnob::setFilmstrip (const ScaledImage& image, int frames)
{
    filmstrip = image;
    if (image.isValid() && frames > 0)
    {
        frameCount = frames;
        // Whole rows only: 1000 rows in 30 frames give 33 each, and the last 10 are never drawn.
        frameHeight = image.getHeight() / frames;
        frameWidth = image.getWidth();
    }
    else
    {
        frameCount = 0;
    }
    repaint();
}

double TolvarKnob::proportionOfValue() const
{
    const auto range = getMaximum() - getMinimum();
    // Linear in the value, ignoring any skew; an empty range counts as 0 rather than dividing by
    // zero.
    return range > 0.0 ? (getValue() - getMinimum()) / range : 0.0;
}

int TolvarKnob::frameForValue() const
{
    // Rounding up keeps frame 0 for the minimum alone: with 101 frames, 0.501 gives 50.1 and so
    // frame 51. Callers need frameCount above 0, or the limits below would cross; paint checks
    // that first.
    const int frame = (int) std::ceil (proportionOfValue() * (frameCount - 1));
    return juce::jlimit (0, frameCount - 1, frame);
}

void TolvarKnob::paint (juce::Graphics& g)
{
    if (! filmstrip.isValid() || frameCount <= 0)
        return;
    filmstrip.drawSection (g, getLocalBounds().toFloat(), { 0, frameForValue() * frameHeight, frameWidth, frameHeight });
}

void TolvarKnob::mouseDown (const juce::MouseEvent& e)
{
    contextClick = e.mods.isPopupMenu();
    if (contextClick)
    {
        if (onContextClick)
            onContextClick();
        return;
    }
    // The drag starts from the current value, in slider length, so any skew is respected.
    dragProportion = valueToProportionOfLength (getValue());
    lastDragY = e.position.y;
    juce::Slider::mouseDown (e);
}

// Each step of the pointer moves the knob by its own height, scaled down
// while Shift is held: the speed changes, the knob never jumps.
void TolvarKnob::mouseDrag (const juce::MouseEvent& e)
{
    if (contextClick || ! isEnabled())
        return;
    // y grows downwards, so moving up gives a positive rise.
    const double rise = (double) (lastDragY - e.position.y);
    lastDragY = e.position.y;
    // The sum stays unclamped and unrounded, so small moves on a stepped knob add up instead of
    // being lost to snapping. A rise of 25 pixels adds 0.1, or 0.01 with Shift.
    dragProportion += rise / dragPixels * (e.mods.isShiftDown() ? fineDragFactor : 1.0);
    setValue (proportionOfLengthToValue (juce::jlimit (0.0, 1.0, dragProportion)), juce::sendNotificationSync);
}

void TolvarKnob::mouseUp (const juce::MouseEvent& e)
{
    if (contextClick)
    {
        contextClick = false;
        return;
    }
    juce::Slider::mouseUp (e);
}

void TolvarKnob::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Horizontal movement wins over vertical when both are present, with its sign turned.
    const float delta = (wheel.deltaX != 0.0f ? -wheel.deltaX : wheel.deltaY) * (wheel.isReversed ? -1.0f : 1.0f);
    // Leaving before onWheelMove means that callback is not made for events that are ignored here.
    if (! isEnabled() || delta == 0.0f || wheel.isInertial)
        return;
    if (onWheelMove)
        onWheelMove();
    const double direction = delta > 0.0f ? 1.0 : -1.0;
    if (const double interval = getInterval(); interval > 0.0)
    {
        // One notch, one step, whatever the wheel's delta.
        setValue (getValue() + direction * interval, juce::sendNotificationSync);
        return;
    }
    // The framework slider's amount for a notch, or a small step with Shift.
    const double move = e.mods.isShiftDown() ? direction * fineWheelStep : (double) delta * 0.15;
    // Stepping in proportion of length follows the skew; a delta of 0.2 without Shift moves 0.03
    // of the travel.
    setValue (proportionOfLengthToValue (juce::jlimit (0.0, 1.0, valueToProportionOfLength (getValue()) + move)), juce::sendNotificationSync);
}

//==============================================================================
TolvarOroKnob::TolvarOroKnob()
{
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
}

void TolvarOroKnob::setFilmstrip (const ScaledImage& image, int frames, juce::Rectangle<int> area)
{
    stepFilmstrip = image;
    if (image.isValid() && frames > 0)
    {
        stepFrameCount = frames;
        stepFrameHeight = image.getHeight() / frames;
        stepFrameWidth = image.getWidth();
        knobArea = area;
    }
    else
    {
        stepFrameCount = 0;
    }
    repaint();
}

void TolvarOroKnob::setHotspot (int index, juce::Rectangle<int> area)
{
    // Called for 0, 1, ... in order; an index above the frame count is ignored.
    if (index >= 0 && index <= stepFrameCount)
        hotspots.add (area);
}

void TolvarOroKnob::paint (juce::Graphics& g)
{
    if (! stepFilmstrip.isValid() || stepFrameCount <= 0)
        return;
    // Rounds down, unlike the base knob: with 5 frames, a proportion of 0.6 gives 2.4 and so frame
    // 2.
    const int frame = juce::jlimit (0, stepFrameCount - 1, (int) std::floor (proportionOfValue() * (stepFrameCount - 1)));
    stepFilmstrip.drawSection (g, knobArea.toFloat(), { 0, frame * stepFrameHeight, stepFrameWidth, stepFrameHeight });
}

void TolvarOroKnob::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
    {
        // Cleared so that the drag and release of a context click are not forwarded.
        dragging = false;
        TolvarKnob::mouseDown (e);
        return;
    }
    const auto p = e.position.roundToInt();

    // Hotspots past the last frame have no step to select, so the loop stops at the smaller count.
    for (int i = 0; i < juce::jmin (stepFrameCount, hotspots.size()); ++i)
    {
        if (containsWithEdges (hotspots.getReference (i), p))
        {
            // At least 1, so a single frame does not divide by zero. With 5 frames over 0 to 4,
            // hotspot 2 sets 4 * 2 / 4 = 2.
            const auto steps = juce::jmax (1, stepFrameCount - 1);
            // The value changes at once but listeners hear of it later, so onLabelPressed runs
            // before them.
            setValue (getMinimum() + (getMaximum() - getMinimum()) * i / steps, juce::sendNotificationAsync);
            repaint();
            if (onLabelPressed)
                onLabelPressed();
            // Where hotspots overlap or share an edge, the lowest index wins.
            break;
        }
    }

    // Only the knob itself starts a drag; a press on a label just selects.
    dragging = containsWithEdges (knobArea, p);
    // Runs after the label's setValue, so a press in both areas starts its drag from the selected
    // step.
    if (dragging)
        TolvarKnob::mouseDown (e);
}

void TolvarOroKnob::mouseDrag (const juce::MouseEvent& e)
{
    if (dragging)
        TolvarKnob::mouseDrag (e);
}

void TolvarOroKnob::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (containsWithEdges (knobArea, e.position.roundToInt()))
        juce::Slider::mouseDoubleClick (e);
}

void TolvarOroKnob::mouseUp (const juce::MouseEvent& e)
{
    // Only a press that was passed on gets its release, keeping the base slider's calls paired.
    if (dragging)
        TolvarKnob::mouseUp (e);
    dragging = false;
}

} // namespace oro
