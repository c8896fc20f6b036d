/*
 * Converts one parameter value to and from its stored text, with the parameter's kind choosing the
 * form in both directions.
 */
#include "PatchFormat.h"

#include <cmath>
#include <cstdio>

namespace oro
{

juce::String PatchValueFormat::write (ParameterKind kind, int steps, float value)
{
    switch (kind)
    {
        case ParameterKind::toggle:
            return value > 0.0f ? "true" : "false";
        // With 4 steps, 0.6 gives 2.4 and is written as 2, which read turns back into 0.5.
        case ParameterKind::stepped:
            // Single precision, then down to the position at or below.
            return juce::String ((int) std::floor (value * (float) steps));
        case ParameterKind::continuous:
            break;
    }
    // The largest float has 39 digits before the point; with sign, point, five decimals and
    // terminator it needs 47 bytes.
    char text[64];
    std::snprintf (text, sizeof (text), "%.5f", (double) value);
    return text;
}

float PatchValueFormat::read (ParameterKind kind, int steps, const juce::String& text)
{
    switch (kind)
    {
        case ParameterKind::toggle:
            return text == "true" ? 1.0f : 0.0f;
        case ParameterKind::stepped:
            return (float) NumberText::decimal (text).value_or (0.0) / (float) steps;
        case ParameterKind::continuous:
            break;
    }
    return (float) NumberText::decimal (text).value_or (0.0);
}

} // namespace oro
