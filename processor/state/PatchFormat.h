#pragma once

#include "../ParameterModel.h"
#include "NumberText.h"

#include <juce_core/juce_core.h>

namespace oro
{

// Value conversions of the patch document's "Value" elements.
struct PatchValueFormat
{
    // "true"/"false" for switches, the position at or below the value for
    // stepped switches, five decimals for continuous values.
    static juce::String write (ParameterKind kind, int steps, float value);

    // The inverse, as stored files have always been read: exact "true" for
    // switches, position / steps for stepped switches, the number itself for
    // continuous values. Text that is no number reads as 0. The result is not
    // yet sanitised.
    static float read (ParameterKind kind, int steps, const juce::String& text);

    static const char* typeName (ParameterKind kind) { return kind == ParameterKind::toggle ? "boolean" : "number"; }
};

// Reading helpers for documents whose readers take attributes by position.
inline juce::String attributeAt (const juce::XmlElement& e, int position)
{
    return position < e.getNumAttributes() ? e.getAttributeValue (position) : juce::String();
}

// An attribute that holds no integer reads as 0, as a missing one does.
inline int integerAttributeAt (const juce::XmlElement& e, int position)
{
    return NumberText::integer (attributeAt (e, position)).value_or (0);
}

} // namespace oro
