#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace oro
{

// The parser for documents from outside (host state, preset files). The
// framework's own XML parser reads past the end of text that stops inside a
// multi-byte sequence and can loop forever on a stray "<?", so outside text
// never reaches it: this one reads strict UTF-8 only, with a bounded nesting
// depth, and builds the same XmlElement trees (elements, attributes in their
// order, non-blank text, CDATA; declarations, comments and processing
// instructions are skipped). Anything malformed, or beyond the bounds below,
// yields no element.
//
// Its cost grows linearly with the input: text is collected in one buffer
// per element, children are attached once their element closes, and the
// counts that would make the framework's list-based tree slow are bounded.
// The plug-ins' own documents hold about 450 elements with at most four
// attributes each; a document with ten times that is refused.
struct SafeXml
{
    static constexpr std::size_t maximumBytes = 4 * 1024 * 1024;
    static constexpr int maximumDepth = 64;
    static constexpr int maximumElements = 4500;
    static constexpr int maximumAttributesPerElement = 40;
    // Their texts are a few bytes (a value, a name): one text of more is not
    // theirs either.
    static constexpr std::size_t maximumTextBytes = 64 * 1024;
    // Different tag and attribute names in one document. The plug-ins' own
    // documents use 17, the editor's settings 2. The framework keeps every
    // name in one process-wide sorted pool and inserts a new one by shifting
    // it, so a document of ever new names would cost the square of its size
    // and fill the pool for every later reader; names are therefore counted
    // before the framework sees any, and each reaches it once per document.
    static constexpr int maximumDistinctNames = 64;

    // A quick look over the raw text before it is parsed: false when it holds
    // more elements or more attributes in one element than the bounds allow
    // (the parser would otherwise work through all of one huge tag before
    // its count could be checked). Exact for well-formed documents; what it
    // lets through the parser still checks.
    static bool withinCounts (const char* text, std::size_t size);

    static bool isStrictUtf8 (const char* text, std::size_t size);

    static std::unique_ptr<juce::XmlElement> parse (const void* text, std::size_t size);
    // A regular file only (never a pipe or a device), at most maximumBytes.
    static std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file);

    // The framework's XML-to-binary block: magic, length, UTF-8 text.
    static std::unique_ptr<juce::XmlElement> fromStateBlock (const void* data, int size);
};

} // namespace oro
