#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace oro
{

// Numbers written as decimal text, read the way stored files and host texts
// have always been read: leading white space and a sign, then the longest
// number at the front ("12abc" is 12, "0.5 dB" is 0.5). The framework's own
// conversions overflow inside on texts such as "-2147483648" or
// "1e99999999999"; these use the standard library's checked ones instead.
// A text that holds no number at its front, a number of more than
// maximumLength characters, one beyond the type's range and, for decimals,
// infinities and NaN read as nothing.
namespace NumberText
{
    constexpr int maximumLength = 64;

    std::optional<double> decimal (const juce::String& text);
    std::optional<int> integer (const juce::String& text);
} // namespace NumberText

} // namespace oro
