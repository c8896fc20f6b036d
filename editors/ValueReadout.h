#pragma once

// The small readout that shows a control's value in the words of the
// faceplate while the control is moved or the pointer rests on it.

#include "ModelLayouts.h"

#include <processor/BandResponse.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace oro
{

// The editor draws it over its controls (it is not a child of its own, so
// the editor's children stay as they are); its place is in the editor's
// coordinates.
class ValueReadout
{
public:
    explicit ValueReadout (juce::Colour accent);

    // Shows text next to the control: above it, or below where there is no
    // room above, never over it, always inside area. Returns the part of
    // the editor to repaint (empty when nothing changed).
    juce::Rectangle<int> showBeside (juce::Rectangle<int> area, juce::Rectangle<int> control, const juce::String& text);
    juce::Rectangle<int> hide();

    bool isVisible() const { return visible; }
    juce::Rectangle<int> getBounds() const { return bounds; }
    juce::String getText() const { return text; }

    void paint (juce::Graphics& g) const;

    // The readouts' lettering, which the value entry shares.
    static juce::Font font();

private:

    juce::Colour accent;
    juce::String text;
    juce::Rectangle<int> bounds;
    bool visible = false;
};

namespace readout
{
    // The panel of the faceplate that holds a control, if any.
    const layout::Section* sectionOf (const layout::ModelLayout& model, juce::Rectangle<int> control);

    // "8.2 kHz", "Off": the step label the selector points at, with its
    // panel's unit.
    juce::String selectorText (const layout::Selector& selector, const layout::Section* section, double value);

    // "Shelf", "LO Q", "On": the switch's legend for its state.
    juce::String switchText (const layout::Switch& sw, bool on);

    // "+3.0 dB" for the output. For a band gain, the mark the knob points
    // at (the marks are nominal, as on the hardware) and what the band
    // really does at its strongest, and where: "+2.9 → peak +5.5 dB near
    // 49 Hz", "-3.0 → dip -4.1 dB near 1.6 kHz" (a bell with the network
    // around it peaks off its printed frequency), or that the band is off.
    struct BandAt
    {
        bool off = false;
        std::optional<BandResponse::Strongest> strongest;
    };
    juce::String gainText (const layout::GainKnob& knob, double value, const std::optional<BandAt>& band);

    // A frequency to two significant figures, as a readout names it: "49 Hz",
    // "150 Hz", "1.6 kHz", "12 kHz".
    juce::String frequencyText (double hz);

    // A value typed in the faceplate's words, as the control's value (0 to
    // 1), or what is wrong with it, in words to show the user.
    struct Typed
    {
        std::optional<double> value;
        juce::String problem;
    };
    // The longest text read; the entry box takes no more.
    constexpr int maximumTypedLength = 32;

    // A gain mark ("+3.5", "-2", "3.5 dB"); for the output its level in dB.
    Typed typedGain (const layout::GainKnob& knob, const juce::String& text);

    // A step by its label, with or without the panel's unit ("1.6",
    // "1.6k", "1.6 kHz", "1600 Hz", "Off").
    Typed typedStep (const layout::Selector& selector, const layout::Section* section, const juce::String& text);

    // A legend of the switch ("Shelf", "LO Q"), or On / Off.
    Typed typedSwitch (const layout::Switch& sw, const juce::String& text);

} // namespace readout

} // namespace oro
