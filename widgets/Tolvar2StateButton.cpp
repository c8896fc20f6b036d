/*
 * Paints two-frame buttons, one holding a toggle state and one following the press, through the
 * same strip helper. The toggle also filters its mouse events: a popup click goes to
 * onContextClick, and the base button sees none of that gesture, so its state cannot flip.
 */
#include "Tolvar2StateButton.h"

namespace oro
{

Tolvar2StateButton::Tolvar2StateButton (const juce::String& name) : juce::Button (name)
{
    setClickingTogglesState (true);
}

void Tolvar2StateButton::setImage (const ScaledImage& image)
{
    strip.set (image);
    repaint();
}

void Tolvar2StateButton::paintButton (juce::Graphics& g, bool, bool shownDown)
{
    // With toggling switched off by the owner, the frame follows the press instead.
    const int frame = getClickingTogglesState() ? (getToggleState() ? 1 : 0) : (shownDown ? 1 : 0);
    strip.draw (g, getLocalBounds(), frame);
}

Tolvar2StateKickButton::Tolvar2StateKickButton (const juce::String& name) : juce::Button (name)
{
    setClickingTogglesState (false);
}

void Tolvar2StateKickButton::setImage (const ScaledImage& image)
{
    strip.set (image);
    repaint();
}

void Tolvar2StateKickButton::paintButton (juce::Graphics& g, bool, bool shownDown)
{
    strip.draw (g, getLocalBounds(), shownDown ? 1 : 0);
}

void Tolvar2StateButton::mouseDown (const juce::MouseEvent& e)
{
    // Decided once at the press and kept until release, so drag and release follow the same path
    // even if the modifiers change meanwhile.
    contextClick = e.mods.isPopupMenu();
    if (! contextClick)
        juce::Button::mouseDown (e);
    else if (onContextClick)
        onContextClick();
}

void Tolvar2StateButton::mouseDrag (const juce::MouseEvent& e)
{
    if (! contextClick)
        juce::Button::mouseDrag (e);
}

void Tolvar2StateButton::mouseUp (const juce::MouseEvent& e)
{
    if (! contextClick)
        juce::Button::mouseUp (e);
    contextClick = false;
}

} // namespace oro
