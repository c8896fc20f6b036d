#pragma once

// Each of the editor's controls bound to its parameter: the control shows
// the parameter's value, and what the user does with it reaches the host
// inside a change gesture, so that hosts in touch or latch mode record it.

#include <widgets/TolvarKnob.h>

#include <juce_audio_processors/juce_audio_processors.h>

namespace oro
{

class ControlAttachment
{
public:
    virtual ~ControlAttachment() = default;

    // Shows the parameter's value, unless the user is moving the control.
    virtual void refresh() = 0;
    // Writes the control's default (its double-click value) as a change of
    // its own.
    virtual void resetToDefault() = 0;
    // Writes a typed value (0 to 1, snapped to the control's steps) as a
    // change of its own.
    virtual void setTypedValue (double value) = 0;
    virtual juce::AudioProcessorParameter& getParameter() = 0;
    // A drag or a wheel burst is under way.
    virtual bool isMoving() const { return false; }
};

// A two-state switch: each click writes 0 or 1 in a gesture of its own.
class SwitchAttachment : public ControlAttachment,
                         private juce::Button::Listener
{
public:
    SwitchAttachment (juce::Button& button, juce::AudioProcessorParameter& parameter);
    ~SwitchAttachment() override;

    void refresh() override;
    void resetToDefault() override;
    void setTypedValue (double value) override;
    juce::AudioProcessorParameter& getParameter() override { return parameter; }

private:
    void buttonClicked (juce::Button*) override;

    juce::Button& button;
    juce::AudioProcessorParameter& parameter;
};

// A knob or stepped selector. A drag, or a burst of wheel moves, is one
// gesture: it opens with the first change (a press that changes nothing
// tells the host nothing) and closes on release, or once the wheel has
// rested for wheelRestMilliseconds. A press on a selector's printed label is
// a change, and a gesture, of its own. An attachment destroyed mid-drag
// still closes its gesture.
class KnobAttachment : public ControlAttachment,
                       private juce::Slider::Listener,
                       private juce::Timer
{
public:
    static constexpr int wheelRestMilliseconds = 300;

    KnobAttachment (TolvarKnob& knob, juce::AudioProcessorParameter& parameter);
    ~KnobAttachment() override;

    void refresh() override;
    void resetToDefault() override;
    void setTypedValue (double value) override;
    juce::AudioProcessorParameter& getParameter() override { return parameter; }

    bool isMoving() const override { return dragging || wheelMoving; }

private:
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;
    void timerCallback() override;

    void wheelMoved();
    void labelPressed();
    void writeAlone (float value);
    void closeGestureWhenStill();

    TolvarKnob& knob;
    juce::AudioProcessorParameter& parameter;
    bool dragging = false;
    bool wheelMoving = false;
    bool gestureOpen = false;
};

} // namespace oro
