#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace oro::NumberText
{

namespace
{
    bool isBlank (char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

    // Calls read (first, last) on the number's characters: white space and a
    // plus sign skipped, at most one character more than maximumLength kept,
    // so that a longer number shows as one that filled the window.
    template <class Result, class Read>
    std::optional<Result> readFront (const juce::String& text, Read read)
    {
        const char* s = text.toRawUTF8();
        while (isBlank (*s))
            ++s;
        if (*s == '+' && s[1] != '-' && s[1] != '+')
            ++s;
        const auto window = (std::size_t) maximumLength + 1;
        const auto length = strnlen (s, window);
        Result value {};
        const auto [end, error] = read (s, s + length, value);
        if (error != std::errc() || end == s || (std::size_t) (end - s) > (std::size_t) maximumLength)
            return std::nullopt;
        return value;
    }
} // namespace

std::optional<double> decimal (const juce::String& text)
{
    const auto value = readFront<double> (text, [] (const char* first, const char* last, double& v) {
        return std::from_chars (first, last, v, std::chars_format::general);
    });
    if (value && ! std::isfinite (*value))
        return std::nullopt;
    return value;
}

std::optional<int> integer (const juce::String& text)
{
    return readFront<int> (text, [] (const char* first, const char* last, int& v) {
        return std::from_chars (first, last, v, 10);
    });
}

} // namespace oro::NumberText
