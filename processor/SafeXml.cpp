#include "SafeXml.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace oro
{

bool SafeXml::isStrictUtf8 (const char* text, std::size_t size)
{
    const auto* s = reinterpret_cast<const std::uint8_t*> (text);
    std::size_t i = 0;
    while (i < size)
    {
        const auto c = s[i];
        if (c < 0x80)
        {
            ++i;
            continue;
        }

        int extra;
        std::uint32_t code;
        if ((c & 0xe0) == 0xc0)
            extra = 1, code = c & 0x1fu;
        else if ((c & 0xf0) == 0xe0)
            extra = 2, code = c & 0x0fu;
        else if ((c & 0xf8) == 0xf0)
            extra = 3, code = c & 0x07u;
        else
            return false;

        if (size - i <= (std::size_t) extra)
            return false; // the sequence would run past the end
        for (int k = 1; k <= extra; ++k)
        {
            const auto next = s[i + (std::size_t) k];
            if ((next & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3fu);
        }

        // No overlong forms, no surrogates, nothing beyond U+10FFFF.
        static constexpr std::uint32_t smallest[] = { 0, 0x80, 0x800, 0x10000 };
        if (code < smallest[extra] || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff)
            return false;
        i += (std::size_t) extra + 1;
    }
    return true;
}

namespace
{
    class Parser
    {
    public:
        Parser (const char* text, std::size_t size) : p (text), end (text + size) {}

        std::unique_ptr<juce::XmlElement> document()
        {
            if (end - p >= 3 && (std::uint8_t) p[0] == 0xef && (std::uint8_t) p[1] == 0xbb && (std::uint8_t) p[2] == 0xbf)
                p += 3;
            if (! skipMisc())
                return {};
            auto root = element (0);
            if (root == nullptr || ! skipMisc() || p != end)
                return {};
            return root;
        }

    private:
        bool atEnd() const { return p >= end; }
        bool startsWith (const char* s) const
        {
            const auto n = std::strlen (s);
            return (std::size_t) (end - p) >= n && std::memcmp (p, s, n) == 0;
        }
        static bool isSpace (char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
        void skipSpace()
        {
            while (! atEnd() && isSpace (*p))
                ++p;
        }
        static bool isNameStart (char c)
        {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || (std::uint8_t) c >= 0x80;
        }
        static bool isNameChar (char c) { return isNameStart (c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

        // Skips to just past terminator; false when it never comes.
        bool skipPast (const char* terminator)
        {
            const auto n = std::strlen (terminator);
            for (; (std::size_t) (end - p) >= n; ++p)
                if (std::memcmp (p, terminator, n) == 0)
                {
                    p += n;
                    return true;
                }
            return false;
        }

        // Whitespace, comments and processing instructions between elements.
        bool skipMisc()
        {
            for (;;)
            {
                skipSpace();
                if (startsWith ("<?"))
                {
                    if (! skipPast ("?>"))
                        return false;
                }
                else if (startsWith ("<!--"))
                {
                    if (! skipPast ("-->"))
                        return false;
                }
                else
                    return true;
            }
        }

        bool name (juce::String& result)
        {
            const char* start = p;
            if (atEnd() || ! isNameStart (*p))
                return false;
            while (! atEnd() && isNameChar (*p))
                ++p;
            result = juce::String::fromUTF8 (start, (int) (p - start));
            return true;
        }

        // Decodes text up to (not including) any of the stop characters.
        bool text (const char* stops, juce::String& result)
        {
            juce::MemoryOutputStream out;
            while (! atEnd() && std::strchr (stops, *p) == nullptr)
            {
                if (*p != '&')
                {
                    const char* start = p;
                    while (! atEnd() && *p != '&' && std::strchr (stops, *p) == nullptr)
                        ++p;
                    out.write (start, (std::size_t) (p - start));
                    continue;
                }
                ++p;
                const char* start = p;
                while (! atEnd() && *p != ';' && p - start < 12)
                    ++p;
                if (atEnd() || *p != ';')
                    return false;
                const std::string entity (start, (std::size_t) (p - start));
                ++p;
                juce::juce_wchar c = 0;
                if (entity == "lt") c = '<';
                else if (entity == "gt") c = '>';
                else if (entity == "amp") c = '&';
                else if (entity == "quot") c = '"';
                else if (entity == "apos") c = '\'';
                else if (entity.size() > 1 && entity[0] == '#')
                {
                    const bool hex = entity[1] == 'x' || entity[1] == 'X';
                    const auto digits = entity.substr (hex ? 2 : 1);
                    if (digits.empty() || digits.find_first_not_of (hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos)
                        return false;
                    const auto code = std::stoul (digits, nullptr, hex ? 16 : 10);
                    if (code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
                        return false;
                    c = (juce::juce_wchar) code;
                }
                else
                    return false;
                const auto utf8 = juce::String::charToString (c).toStdString();
                out.write (utf8.data(), utf8.size());
            }
            result = juce::String::fromUTF8 (static_cast<const char*> (out.getData()), (int) out.getDataSize());
            return true;
        }

        std::unique_ptr<juce::XmlElement> element (int depth)
        {
            if (depth > SafeXml::maximumDepth || atEnd() || *p != '<')
                return {};
            ++p;
            juce::String tag;
            if (! name (tag))
                return {};
            auto e = std::make_unique<juce::XmlElement> (tag);

            for (;;)
            {
                const bool spaced = ! atEnd() && isSpace (*p);
                skipSpace();
                if (atEnd())
                    return {};
                if (startsWith ("/>"))
                {
                    p += 2;
                    return e;
                }
                if (*p == '>')
                {
                    ++p;
                    break;
                }
                juce::String attribute, value;
                if (! spaced || ! name (attribute))
                    return {};
                skipSpace();
                if (atEnd() || *p != '=')
                    return {};
                ++p;
                skipSpace();
                if (atEnd() || (*p != '"' && *p != '\''))
                    return {};
                const char quote[] = { *p++, '<', 0 };
                if (! text (quote, value) || atEnd() || *p != quote[0])
                    return {};
                ++p;
                if (e->hasAttribute (attribute))
                    return {};
                e->setAttribute (attribute, value);
            }

            // Content up to the matching close tag.
            for (;;)
            {
                if (atEnd())
                    return {};
                if (startsWith ("</"))
                {
                    p += 2;
                    juce::String closing;
                    if (! name (closing) || closing != tag)
                        return {};
                    skipSpace();
                    if (atEnd() || *p != '>')
                        return {};
                    ++p;
                    return e;
                }
                if (startsWith ("<!--"))
                {
                    if (! skipPast ("-->"))
                        return {};
                }
                else if (startsWith ("<![CDATA["))
                {
                    p += 9;
                    const char* start = p;
                    if (! skipPast ("]]>"))
                        return {};
                    e->addChildElement (juce::XmlElement::createTextElement (juce::String::fromUTF8 (start, (int) (p - 3 - start))));
                }
                else if (startsWith ("<?"))
                {
                    if (! skipPast ("?>"))
                        return {};
                }
                else if (*p == '<')
                {
                    auto child = element (depth + 1);
                    if (child == nullptr)
                        return {};
                    e->addChildElement (child.release());
                }
                else
                {
                    juce::String content;
                    if (! text ("<", content))
                        return {};
                    if (content.containsNonWhitespaceChars())
                        e->addTextElement (content);
                }
            }
        }

        const char* p;
        const char* end;
    };
} // namespace

std::unique_ptr<juce::XmlElement> SafeXml::parse (const void* text, std::size_t size)
{
    const auto* chars = static_cast<const char*> (text);
    if (chars == nullptr || size == 0 || size > maximumBytes)
        return {};
    // Like the framework's strings, the text ends at its first zero byte.
    for (std::size_t i = 0; i < size; ++i)
        if (chars[i] == 0)
        {
            size = i;
            break;
        }
    if (! isStrictUtf8 (chars, size))
        return {};
    return Parser (chars, size).document();
}

std::unique_ptr<juce::XmlElement> SafeXml::parseFile (const juce::File& file)
{
    if (! file.existsAsFile() || file.getSize() > (juce::int64) maximumBytes)
        return {};
    juce::MemoryBlock content;
    if (! file.loadFileAsData (content))
        return {};
    return parse (content.getData(), content.getSize());
}

std::unique_ptr<juce::XmlElement> SafeXml::fromStateBlock (const void* data, int size)
{
    if (data == nullptr || size <= 8)
        return {};
    const auto* bytes = static_cast<const std::uint8_t*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != 0x21324356u)
        return {};
    const auto length = (std::size_t) juce::ByteOrder::littleEndianInt (bytes + 4);
    return parse (bytes + 8, std::min (length, (std::size_t) size - 8));
}

} // namespace oro
