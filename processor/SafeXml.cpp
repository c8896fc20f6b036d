#include "SafeXml.h"

#include "ConfinedFiles.h"

#include <expat.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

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
    // Builds the framework's element tree from expat's events. Text between
    // markup is kept when it holds more than white space; a CDATA section is
    // kept as it is. Anything expat refuses, a document type declaration (no
    // entity definitions, so nothing can expand), nesting beyond the limit
    // and more elements or attributes than the limits give no tree.
    //
    // The framework's tree keeps children and attributes in singly linked
    // lists, so appending one walks the whole list. Children are therefore
    // collected per open element and attached when it closes, front to back
    // by prepending in reverse; text is gathered in a byte buffer and
    // converted once. Names go through a table of this document's own, so
    // the framework's global name pool is asked once per distinct name and
    // never for more than maximumDistinctNames of them.
    class TreeBuilder
    {
    public:
        TreeBuilder() : parser (XML_ParserCreate ("UTF-8"))
        {
            if (parser == nullptr)
                return;
            XML_SetUserData (parser, this);
            XML_SetElementHandler (parser, &TreeBuilder::start, &TreeBuilder::end);
            XML_SetCharacterDataHandler (parser, &TreeBuilder::characters);
            XML_SetCdataSectionHandler (parser, &TreeBuilder::cdataStart, &TreeBuilder::cdataEnd);
            XML_SetStartDoctypeDeclHandler (parser, &TreeBuilder::doctype);
            XML_SetParamEntityParsing (parser, XML_PARAM_ENTITY_PARSING_NEVER);
        }

        ~TreeBuilder()
        {
            if (parser != nullptr)
                XML_ParserFree (parser);
        }

        std::unique_ptr<juce::XmlElement> parse (const char* text, std::size_t size)
        {
            if (parser == nullptr || size > (std::size_t) INT32_MAX)
                return {};
            if (XML_Parse (parser, text, (int) size, XML_TRUE) != XML_STATUS_OK || failed || ! open.empty())
                return {};
            return std::move (root);
        }

    private:
        struct OpenElement
        {
            std::unique_ptr<juce::XmlElement> element;
            std::vector<std::unique_ptr<juce::XmlElement>> children;
        };

        static TreeBuilder& of (void* data) { return *static_cast<TreeBuilder*> (data); }

        // The framework's identifier for a name, made on its first use in
        // this document; nullptr once the document has too many names.
        const juce::Identifier* identifierOf (const XML_Char* name)
        {
            std::string key (name);
            const auto known = names.find (key);
            if (known != names.end())
                return &known->second;
            if ((int) names.size() >= SafeXml::maximumDistinctNames)
                return nullptr;
            const auto made = juce::Identifier (juce::String::fromUTF8 (name, (int) key.size()));
            return &names.emplace (std::move (key), made).first->second;
        }

        void stop()
        {
            failed = true;
            XML_StopParser (parser, XML_FALSE);
        }

        void flushText()
        {
            if (! open.empty() && ! pendingText.empty())
            {
                auto text = juce::String::fromUTF8 (pendingText.data(), (int) pendingText.size());
                if (inCdata || text.containsNonWhitespaceChars())
                    open.back().children.emplace_back (juce::XmlElement::createTextElement (text));
            }
            pendingText.clear();
        }

        static void XMLCALL start (void* data, const XML_Char* name, const XML_Char** attributes)
        {
            auto& self = of (data);
            if (self.failed)
                return;
            if ((int) self.open.size() > SafeXml::maximumDepth || ++self.elementCount > SafeXml::maximumElements)
                return self.stop();
            self.flushText();

            const auto* tag = self.identifierOf (name);
            if (tag == nullptr)
                return self.stop();
            auto element = std::make_unique<juce::XmlElement> (*tag);
            int count = 0;
            for (auto** a = attributes; a[0] != nullptr && a[1] != nullptr; a += 2)
            {
                if (++count > SafeXml::maximumAttributesPerElement)
                    return self.stop();
                const auto* attributeName = self.identifierOf (a[0]);
                if (attributeName == nullptr)
                    return self.stop();
                element->setAttribute (*attributeName, juce::String::fromUTF8 (a[1]));
            }
            self.open.push_back ({ std::move (element), {} });
        }

        static void XMLCALL end (void* data, const XML_Char*)
        {
            auto& self = of (data);
            if (self.failed || self.open.empty())
                return;
            self.flushText();

            auto closing = std::move (self.open.back());
            self.open.pop_back();
            for (auto child = closing.children.rbegin(); child != closing.children.rend(); ++child)
                closing.element->prependChildElement (child->release());

            if (self.open.empty())
                self.root = std::move (closing.element);
            else
                self.open.back().children.push_back (std::move (closing.element));
        }

        static void XMLCALL characters (void* data, const XML_Char* text, int length)
        {
            auto& self = of (data);
            if (self.failed || length <= 0)
                return;
            if (self.pendingText.size() + (std::size_t) length > SafeXml::maximumTextBytes)
                return self.stop();
            self.pendingText.append (text, (std::size_t) length);
        }

        static void XMLCALL cdataStart (void* data)
        {
            auto& self = of (data);
            self.flushText();
            self.inCdata = true;
        }

        static void XMLCALL cdataEnd (void* data)
        {
            auto& self = of (data);
            self.flushText();
            self.inCdata = false;
        }

        static void XMLCALL doctype (void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) { of (data).stop(); }

        XML_Parser parser = nullptr;
        std::unique_ptr<juce::XmlElement> root;
        std::vector<OpenElement> open;
        std::unordered_map<std::string, juce::Identifier> names;
        std::string pendingText;
        int elementCount = 0;
        bool inCdata = false;
        bool failed = false;
    };
} // namespace

bool SafeXml::withinCounts (const char* text, std::size_t size)
{
    const auto startsWith = [&] (std::size_t at, const char* prefix) {
        const auto length = std::strlen (prefix);
        return size - at >= length && std::memcmp (text + at, prefix, length) == 0;
    };
    // The position just after the first occurrence of end at or after from.
    const auto skipPast = [&] (std::size_t from, const char* end) {
        const auto length = std::strlen (end);
        for (auto i = from; i + length <= size; ++i)
            if (std::memcmp (text + i, end, length) == 0)
                return i + length;
        return size;
    };

    int elements = 0;
    std::size_t i = 0;
    while (i < size)
    {
        if (text[i] != '<')
        {
            ++i;
            continue;
        }
        if (startsWith (i, "<!--"))
            i = skipPast (i + 4, "-->");
        else if (startsWith (i, "<![CDATA["))
            i = skipPast (i + 9, "]]>");
        else if (startsWith (i, "<?"))
            i = skipPast (i + 2, "?>");
        else if (startsWith (i, "<!") || startsWith (i, "</"))
            i = skipPast (i + 2, ">");
        else
        {
            // A start tag: its attributes are the "=" signs outside quotes.
            if (++elements > maximumElements)
                return false;
            int attributes = 0;
            char quote = 0;
            for (++i; i < size && (quote != 0 || text[i] != '>'); ++i)
            {
                const char c = text[i];
                if (quote != 0)
                    quote = c == quote ? 0 : quote;
                else if (c == '"' || c == '\'')
                    quote = c;
                else if (c == '=' && ++attributes > maximumAttributesPerElement)
                    return false;
            }
        }
    }
    return true;
}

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
    if (size == 0 || ! isStrictUtf8 (chars, size) || ! withinCounts (chars, size))
        return {};
    return TreeBuilder().parse (chars, size);
}

std::unique_ptr<juce::XmlElement> SafeXml::parseFile (const juce::File& file)
{
    const auto content = ConfinedFiles::readRegularFile (file, maximumBytes);
    if (! content)
        return {};
    return parse (content->getData(), content->getSize());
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
