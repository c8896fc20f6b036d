#pragma once

#include "ScaledImage.h"

namespace oro
{

// A continuous knob drawn from a filmstrip: all positions stacked as frames
// of equal height, frame 0 on top. A vertical drag over dragPixels pixels
// sweeps the whole range; with Shift held it moves ten times more slowly,
// and pressing or releasing Shift mid-drag goes on from where the knob is.
// A wheel notch moves a stepped knob by exactly one step, a continuous one
// by the framework's amount, or by fineWheelStep with Shift. A right-click
// (or the platform's context click) never moves the knob: it calls
// onContextClick.
class TolvarKnob : public juce::Slider
{
public:
    static constexpr double dragPixels = 250.0;
    static constexpr double fineDragFactor = 0.1;
    static constexpr double fineWheelStep = 0.005;

    TolvarKnob();

    // frameCount frames of (image height / frameCount) rows each.
    void setFilmstrip (const ScaledImage& image, int frameCount);

    void paint (juce::Graphics& g) override;

    // Called before the wheel moves the knob, so that whoever binds it knows
    // the change that follows comes from the wheel.
    std::function<void()> onWheelMove;
    std::function<void()> onContextClick;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

protected:
    // The frame whose index is the next whole frame at or above the value.
    int frameForValue() const;
    double proportionOfValue() const;

    ScaledImage filmstrip;
    int frameCount = 0;
    int frameWidth = 0;
    int frameHeight = 0;

private:
    // The drag, as a proportion of the range that may run past either end
    // (as the framework's absolute drag does), and the last pointer height.
    double dragProportion = 0.0;
    float lastDragY = 0.0f;
    bool contextClick = false;
};

// A stepped selector: its filmstrip has one frame per step and is drawn into
// the knob area; printed labels around it have hotspots that select a step
// when pressed. Only presses inside the knob area start a drag.
class TolvarOroKnob : public TolvarKnob
{
public:
    TolvarOroKnob();

    void setFilmstrip (const ScaledImage& image, int frameCount, juce::Rectangle<int> knobArea);

    // Appends hotspot index (the editor adds 0, 1, ... in order).
    void setHotspot (int index, juce::Rectangle<int> area);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    // Only the knob area takes double-clicks: one on a printed label selects
    // that label's step and must not return the knob to its default.
    void mouseDoubleClick (const juce::MouseEvent& e) override;

    // Called when a press on a printed label has selected its step (the
    // knob's own notification of the change comes later).
    std::function<void()> onLabelPressed;

    juce::Rectangle<int> getKnobArea() const { return knobArea; }
    const juce::Array<juce::Rectangle<int>>& getHotspots() const { return hotspots; }

private:
    static bool containsWithEdges (juce::Rectangle<int> r, juce::Point<int> p)
    {
        return p.x >= r.getX() && p.x <= r.getRight() && p.y >= r.getY() && p.y <= r.getBottom();
    }

    ScaledImage stepFilmstrip;
    int stepFrameCount = 0;
    int stepFrameWidth = 0;
    int stepFrameHeight = 0;
    juce::Rectangle<int> knobArea;
    juce::Array<juce::Rectangle<int>> hotspots;
    bool dragging = false;
};

} // namespace oro
