/*
 * Turns control values into the faceplate's words and typed words back into control values, and
 * places and draws the small box that shows such text. The box keeps its last place and text, and
 * showBeside() and hide() return the area to repaint instead of repainting themselves. The readout
 * functions keep no state: those that format take a value from 0 to 1 or an on/off state, and
 * those that parse return either a value from 0 to 1 or a problem to show. Both directions use the
 * same ranges and step spacing, so a change to one needs the matching change in the other.
 */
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
    // Three pixels separate the box from the control. If that would put its top above the area, it
    // goes below the control instead.
    int y = control.getY() - height - 3;
    if (y < area.getY())
        y = control.getBottom() + 3;
    // The inner jmax keeps the upper limit from falling under the lower one when the text is wider
    // than the area; the box then starts at the left edge and runs over on the right.
    const int x = juce::jlimit (area.getX(), juce::jmax (area.getX(), area.getRight() - width), control.getCentreX() - width / 2);
    y = juce::jlimit (area.getY(), juce::jmax (area.getY(), area.getBottom() - height), y);
    const juce::Rectangle<int> place (x, y, width, height);
    if (visible && place == bounds && newText == text)
        return {};
    // The union covers the old place as well as the new one; without it a moved box would leave
    // its former image behind.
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
    // The half-pixel inset keeps the one-pixel outline inside bounds, which is the area given out
    // for repainting.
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
        // The control's centre decides, so a control may overhang its panel. Where panels overlap
        // the first one listed wins. The result points into the model's vector and must not
        // outlive it or a change to it.
        for (const auto& section : model.sections)
            if (section.area.contains (control.getCentre()))
                return &section;
        return nullptr;
    }

    juce::String selectorText (const layout::Selector& selector, const layout::Section* section, double value)
    {
        // Steps are spread evenly over 0 to 1. With five labels, 0.6 gives floor (2.4 + 0.5) = 2
        // and 0.625 gives floor (2.5 + 0.5) = 3; values beyond the ends are held to the first or
        // last label.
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
            // Rounding comes before the sign is chosen, so -0.04 reads "0.0" and not "-0.0".
            // gainText() relies on this: a text without a sign means flat to a tenth.
            const auto rounded = std::round (db * 10.0) / 10.0;
            return (rounded > 0.0 ? "+" : rounded < 0.0 ? "-" : "") + juce::String (std::abs (rounded), 1);
        }
    } // namespace

    juce::String gainText (const layout::GainKnob& knob, double value, const std::optional<BandAt>& band)
    {
        const double range = knob.output ? 20.0 : 10.0;
        // The middle of the travel is 0 dB: for a band knob 0.65 gives (1.3 - 1) * 10, shown as
        // "+3.0", and for the output the same value gives "+6.0".
        const auto mark = signedDb ((value * 2.0 - 1.0) * range);
        if (knob.output || ! band.has_value())
            return mark + " dB";
        if (band->off)
            return mark + juce::String::fromUTF8 (" \xe2\x80\x94 the band is off");
        if (! band->strongest.has_value())
            return mark;
        const auto arrow = juce::String::fromUTF8 (" \xe2\x86\x92 ");
        const auto db = signedDb (band->strongest->gainDb);
        // Flat to a tenth of a dB: no place is stronger than another.
        if (! db.startsWithChar ('+') && ! db.startsWithChar ('-'))
            return mark + arrow + db + " dB";
        return mark + arrow + (db.startsWithChar ('+') ? "peak " : "dip ") + db + " dB near " + frequencyText (band->strongest->hz);
    }

    juce::String frequencyText (double hz)
    {
        // Written as a negation so that NaN is turned away along with zero and negative values,
        // none of which has a usable logarithm.
        if (! (hz > 0.0))
            return {};
        const auto twoFigures = [] (double x) {
            // The scale is the place of the second figure: 1587 has a scale of 100, so 15.87
            // rounds to 16 and gives 1600.
            const double scale = std::pow (10.0, std::floor (std::log10 (x)) - 1.0);
            return std::round (x / scale) * scale;
        };
        const double rounded = twoFigures (hz);
        // The unit is chosen from the rounded value, so 996 becomes 1000 and reads "1.0 kHz", not
        // "1000 Hz".
        if (rounded < 1000.0)
            return juce::String (juce::roundToInt (rounded)) + " Hz";
        const double khz = rounded / 1000.0;
        return (khz < 10.0 ? juce::String (khz, 1) : juce::String (juce::roundToInt (khz))) + " kHz";
    }

    namespace
    {
        // A decimal number at the front of text ("+3.5", "-2", "1.6"; the
        // minus sign as printed too) and what follows it, without spaces
        // and in lower case; nothing when text does not start with one.
        struct NumberAndUnit
        {
            double number = 0.0;
            juce::String unit;
        };

        std::optional<NumberAndUnit> numberAndUnit (const juce::String& typed)
        {
            const auto text = typed.replace (juce::String::fromUTF8 ("\xe2\x88\x92"), "-").removeCharacters (" \t").toLowerCase();
            int i = 0;
            const int length = text.length();
            if (i < length && (text[i] == '+' || text[i] == '-'))
                ++i;
            const int digitsStart = i;
            while (i < length && juce::CharacterFunctions::isDigit (text[i]))
                ++i;
            // A digit on either side of the point is enough: ".5" and "5." are numbers, while "+"
            // and "." alone are not.
            bool anyDigit = i > digitsStart;
            if (i < length && text[i] == '.')
            {
                ++i;
                const int fractionStart = i;
                while (i < length && juce::CharacterFunctions::isDigit (text[i]))
                    ++i;
                anyDigit = anyDigit || i > fractionStart;
            }
            if (! anyDigit)
                return std::nullopt;
            // Whatever follows the number is kept as the unit without being checked, so "1.6 kHz"
            // gives 1.6 and "khz"; the callers decide which units they accept.
            return NumberAndUnit { text.substring (0, i).getDoubleValue(), text.substring (i) };
        }

        juce::String quoted (const juce::String& text) { return "\"" + text.trim() + "\""; }

        // A step label's frequency in Hz, from its legend and its panel's unit.
        std::optional<double> hertzOf (const juce::String& legend, const juce::String& unit)
        {
            // Legends such as "Off", or with text after the number, have no frequency and can be
            // matched only by their label. A panel unit other than kHz leaves the number as it is.
            const auto read = numberAndUnit (legend);
            if (! read || read->unit.isNotEmpty())
                return std::nullopt;
            return read->number * (unit.equalsIgnoreCase ("kHz") ? 1000.0 : 1.0);
        }
    } // namespace

    Typed typedGain (const layout::GainKnob& knob, const juce::String& text)
    {
        const double range = knob.output ? 20.0 : 10.0;
        const auto rangeText = "-" + juce::String ((int) range) + " to +" + juce::String ((int) range);
        const auto read = numberAndUnit (text);
        if (! read || (read->unit.isNotEmpty() && read->unit != "db"))
            return { std::nullopt, quoted (text) + (knob.output ? " is not an output level.\nType a level in dB, " : " is not a gain mark.\nType a mark, ")
                                       + rangeText + (knob.output ? " (for example -3.5)." : " (for example +3.5).") };
        if (std::abs (read->number) > range)
            return { std::nullopt, signedDb (read->number) + (knob.output ? " dB" : "") + " is outside "
                                       + (knob.output ? "the output's range, " : "the gain marks, ") + rangeText + (knob.output ? " dB." : ".") };
        // The reverse of the mapping in gainText(): a mark of +3.5 on a band knob gives (0.35 + 1)
        // / 2 = 0.675, and the ends of the range give exactly 0 and 1.
        return { (read->number / range + 1.0) / 2.0, {} };
    }

    Typed typedStep (const layout::Selector& selector, const layout::Section* section, const juce::String& text)
    {
        const juce::String unit (section != nullptr ? section->unit : "");
        const int count = (int) selector.labels.size();
        // The even spacing that selectorText() reads back. A selector with a single step gets 0,
        // which avoids dividing by zero.
        const auto stepValue = [count] (int k) { return count > 1 ? (double) k / (count - 1) : 0.0; };

        const auto typed = text.trim();
        // Labels are compared first, so words such as "Off" are found and a number typed as
        // printed takes its own step before any conversion to Hz.
        for (int k = 0; k < count; ++k)
            if (typed.equalsIgnoreCase (selector.labels[(size_t) k]))
                return { stepValue (k), {} };

        // A frequency: with its unit ("1.6 kHz", "1.6k", "1600 Hz"), or bare
        // as the legend prints it in its panel's unit ("1.6"), else in Hz.
        if (const auto read = numberAndUnit (typed); read && read->number > 0.0)
        {
            // A bare number can have two readings, the panel's unit first. In a kHz panel "1.6" is
            // tried as 1600 Hz; "1600" is tried as 1600000 Hz, and when no step fits, as 1600 Hz.
            std::vector<double> candidates;
            if (read->unit == "k" || read->unit == "khz")
                candidates = { read->number * 1000.0 };
            else if (read->unit == "hz")
                candidates = { read->number };
            else if (read->unit.isEmpty())
                candidates = { read->number * (unit.equalsIgnoreCase ("kHz") ? 1000.0 : 1.0), read->number };
            // Each reading is tried against all the steps before the next one, which keeps the
            // panel's unit ahead. The tolerance is relative, one part in a million, because
            // decimal fractions multiplied by 1000 need not come out exactly equal.
            for (const auto hz : candidates)
                for (int k = 0; k < count; ++k)
                    if (const auto step = hertzOf (selector.labels[(size_t) k], unit); step && std::abs (*step - hz) <= 1.0e-6 * *step)
                        return { stepValue (k), {} };
        }

        juce::StringArray steps;
        for (const auto& label : selector.labels)
            steps.add (label);
        return { std::nullopt, quoted (text) + " is not a step of this selector.\nIts steps: " + steps.joinIntoString (", ")
                                   + (unit.isNotEmpty() ? " " + unit : juce::String()) + "." };
    }

    Typed typedSwitch (const layout::Switch& sw, const juce::String& text)
    {
        const auto typed = text.trim();
        const juce::String off (sw.off), on (sw.on);
        // The printed words are used only when both are present, and then they replace On and Off
        // as the accepted answers. With either one missing, both states are typed as On or Off.
        const bool legends = off.isNotEmpty() && on.isNotEmpty();
        if (legends ? typed.equalsIgnoreCase (off) : typed.equalsIgnoreCase ("Off"))
            return { 0.0, {} };
        if (legends ? typed.equalsIgnoreCase (on) : typed.equalsIgnoreCase ("On"))
            return { 1.0, {} };
        return { std::nullopt, quoted (text) + " is not a setting of this switch.\nType " + (legends ? switchText (sw, false) + " or " + switchText (sw, true) : juce::String ("On or Off")) + "." };
    }

} // namespace readout

} // namespace oro
