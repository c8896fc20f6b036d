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

private:
    static juce::Font font();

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
    // at (the marks are nominal, as on the hardware) and what the band set
    // to its frequency really does at its strongest ("+3.0 → +5.6 dB at
    // 100 Hz"), or that the band is off.
    struct BandAt
    {
        bool off = false;
        juce::String frequency; // "100 Hz"
        std::optional<double> gainDb;
    };
    juce::String gainText (const layout::GainKnob& knob, double value, const std::optional<BandAt>& band);

} // namespace readout

} // namespace oro
