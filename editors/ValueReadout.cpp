#include "ValueReadout.h"

#include <cmath>

namespace oro
{

ValueReadout::ValueReadout (juce::Colour a) : accent (a) {}

juce::Font ValueReadout::font()
{
    return juce::Font (12.5f, juce::Font::bold);
}

juce::Rectangle<int> ValueReadout::showBeside (juce::Rectangle<int> area, juce::Rectangle<int> control, const juce::String& newText)
{
    const int width = juce::roundToInt (font().getStringWidthFloat (newText)) + 16;
    const int height = 20;
    area = area.reduced (2);
    int y = control.getY() - height - 3;
    if (y < area.getY())
        y = control.getBottom() + 3;
    const int x = juce::jlimit (area.getX(), juce::jmax (area.getX(), area.getRight() - width), control.getCentreX() - width / 2);
    y = juce::jlimit (area.getY(), juce::jmax (area.getY(), area.getBottom() - height), y);
    const juce::Rectangle<int> place (x, y, width, height);
    if (visible && place == bounds && newText == text)
        return {};
    const auto dirty = visible ? bounds.getUnion (place) : place;
    bounds = place;
    text = newText;
    visible = true;
    return dirty;
}

juce::Rectangle<int> ValueReadout::hide()
{
    if (! visible)
        return {};
    visible = false;
    return bounds;
}

void ValueReadout::paint (juce::Graphics& g) const
{
    if (! visible)
        return;
    const auto r = bounds.toFloat().reduced (0.5f);
    g.setColour (juce::Colour (0xf0111315));
    g.fillRoundedRectangle (r, 4.0f);
    g.setColour (accent);
    g.drawRoundedRectangle (r, 4.0f, 1.0f);
    g.setColour (juce::Colour (0xffe8e4da));
    g.setFont (font());
    g.drawText (text, bounds, juce::Justification::centred, false);
}

namespace readout
{
    const layout::Section* sectionOf (const layout::ModelLayout& model, juce::Rectangle<int> control)
    {
        for (const auto& section : model.sections)
            if (section.area.contains (control.getCentre()))
                return &section;
        return nullptr;
    }

    juce::String selectorText (const layout::Selector& selector, const layout::Section* section, double value)
    {
        const int count = (int) selector.labels.size();
        if (count == 0)
            return {};
        // The nearest step, halves away from zero, as the processor finds it.
        const int step = juce::jlimit (0, count - 1, (int) std::floor (value * (count - 1) + 0.5));
        const juce::String label (selector.labels[(size_t) step]);
        if (label == "Off" || section == nullptr || juce::String (section->unit).isEmpty())
            return label;
        return label + " " + section->unit;
    }

    juce::String switchText (const layout::Switch& sw, bool on)
    {
        const juce::String legend (on ? sw.on : sw.off);
        if (legend.isEmpty())
            return on ? "On" : "Off";
        // One printed word reads as a word ("SHELF" is "Shelf"); a legend of
        // several parts ("LO Q") as printed.
        if (legend.containsChar (' '))
            return legend;
        return legend.substring (0, 1) + legend.substring (1).toLowerCase();
    }

    namespace
    {
        juce::String signedDb (double db)
        {
            const auto rounded = std::round (db * 10.0) / 10.0;
            return (rounded > 0.0 ? "+" : rounded < 0.0 ? "-" : "") + juce::String (std::abs (rounded), 1);
        }
    } // namespace

    juce::String gainText (const layout::GainKnob& knob, double value, const std::optional<BandAt>& band)
    {
        const double range = knob.output ? 20.0 : 10.0;
        const auto mark = signedDb ((value * 2.0 - 1.0) * range);
        if (knob.output || ! band.has_value())
            return mark + " dB";
        if (band->off)
            return mark + juce::String::fromUTF8 (" \xe2\x80\x94 the band is off");
        if (! band->gainDb.has_value())
            return mark;
        return mark + juce::String::fromUTF8 (" \xe2\x86\x92 ") + signedDb (*band->gainDb) + " dB at " + band->frequency;
    }

} // namespace readout

} // namespace oro
