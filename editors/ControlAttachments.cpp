#include "ControlAttachments.h"

namespace oro
{

SwitchAttachment::SwitchAttachment (juce::Button& b, juce::AudioProcessorParameter& p) : button (b), parameter (p)
{
    refresh();
    button.addListener (this);
}

SwitchAttachment::~SwitchAttachment()
{
    button.removeListener (this);
}

void SwitchAttachment::refresh()
{
    button.setToggleState (parameter.getValue() != 0.0f, juce::dontSendNotification);
}

void SwitchAttachment::resetToDefault()
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (parameter.getDefaultValue());
    parameter.endChangeGesture();
    refresh();
}

void SwitchAttachment::setTypedValue (double value)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (value >= 0.5 ? 1.0f : 0.0f);
    parameter.endChangeGesture();
    refresh();
}

void SwitchAttachment::buttonClicked (juce::Button*)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (button.getToggleState() ? 1.0f : 0.0f);
    parameter.endChangeGesture();
}

//==============================================================================
KnobAttachment::KnobAttachment (TolvarKnob& k, juce::AudioProcessorParameter& p) : knob (k), parameter (p)
{
    refresh();
    knob.addListener (this);
    knob.onWheelMove = [this] { wheelMoved(); };
    if (auto* selector = dynamic_cast<TolvarOroKnob*> (&knob))
        selector->onLabelPressed = [this] { labelPressed(); };
}

KnobAttachment::~KnobAttachment()
{
    stopTimer();
    knob.onWheelMove = nullptr;
    if (auto* selector = dynamic_cast<TolvarOroKnob*> (&knob))
        selector->onLabelPressed = nullptr;
    knob.removeListener (this);
    if (gestureOpen)
        parameter.endChangeGesture();
}

void KnobAttachment::refresh()
{
    if (! isMoving())
        knob.setValue (parameter.getValue(), juce::dontSendNotification);
}

void KnobAttachment::resetToDefault()
{
    if (isMoving())
        return;
    writeAlone ((float) knob.getDoubleClickReturnValue());
    refresh();
}

void KnobAttachment::setTypedValue (double value)
{
    if (isMoving())
        return;
    // Through the knob, so that a selector's value is its step's exactly as
    // a click on the step's label writes it.
    knob.setValue (value, juce::dontSendNotification);
    writeAlone ((float) knob.getValue());
    refresh();
}

void KnobAttachment::sliderValueChanged (juce::Slider*)
{
    const auto value = (float) knob.getValue();
    if (! isMoving())
    {
        // A press on a printed label has written its value already (see
        // labelPressed); the selector's later notification of the same
        // value is not a second change.
        if (value != parameter.getValue())
            writeAlone (value);
        return;
    }
    if (! gestureOpen)
    {
        parameter.beginChangeGesture();
        gestureOpen = true;
    }
    parameter.setValueNotifyingHost (value);
}

void KnobAttachment::sliderDragStarted (juce::Slider*)
{
    dragging = true;
}

void KnobAttachment::sliderDragEnded (juce::Slider*)
{
    dragging = false;
    closeGestureWhenStill();
}

// A press on a printed label has already moved the selector, whose own
// notification comes later. The value is written now, so that a timer tick
// in between cannot put the old value back.
void KnobAttachment::labelPressed()
{
    const auto value = (float) knob.getValue();
    if (! isMoving() && value != parameter.getValue())
        writeAlone (value);
}

void KnobAttachment::wheelMoved()
{
    wheelMoving = true;
    startTimer (wheelRestMilliseconds);
}

void KnobAttachment::timerCallback()
{
    stopTimer();
    wheelMoving = false;
    closeGestureWhenStill();
}

void KnobAttachment::writeAlone (float value)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (value);
    parameter.endChangeGesture();
}

void KnobAttachment::closeGestureWhenStill()
{
    if (gestureOpen && ! isMoving())
    {
        gestureOpen = false;
        parameter.endChangeGesture();
    }
}

} // namespace oro
