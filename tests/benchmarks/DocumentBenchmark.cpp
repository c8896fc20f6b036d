// Reading 4 MB documents with the strict parser: the worst case of each kind
// a hostile file can be made of, against a well-formed document of the
// plug-ins' own shape of the same size. A reader whose cost grows faster than
// its input shows here as a ratio far above one.

#include "../processor/ModelUnderTest.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
constexpr std::size_t documentSize = oro::SafeXml::maximumBytes - 16;

std::string repeated (const std::string& head, const std::string& piece, const std::string& tail)
{
    std::string text = head;
    text.reserve (documentSize);
    while (text.size() + piece.size() + tail.size() <= documentSize)
        text += piece;
    return text + tail;
}

// The host state of all programs, its 24 preset paths long enough to make
// the document 4 MB: the plug-in's own elements and attributes.
std::string ownShape()
{
    juce::ScopedJuceInitialiser_GUI juce;
    Processor p;
    const auto small = p.createPatchDocument (oro::DocumentMode::wholeState)->toString (juce::XmlElement::TextFormat().singleLine());
    const auto pathLength = (int) ((documentSize - (std::size_t) small.getNumBytesAsUTF8()) / 24) - 16;
    for (int program = 0; program < 12; ++program)
    {
        p.setCurrentProgram (program);
        for (int slot = 0; slot < 2; ++slot)
        {
            p.setSelectedSlot (slot);
            p.setCurrentPresetPath (juce::String::repeatedString ("p", pathLength) + ".to7p");
        }
    }
    return p.createPatchDocument (oro::DocumentMode::wholeState)->toString (juce::XmlElement::TextFormat().singleLine()).toStdString();
}

std::string deepNesting()
{
    std::string open, close;
    for (int i = 0; i < oro::SafeXml::maximumDepth; ++i)
        open += "<a>", close += "</a>";
    return repeated ("<tolvarPatch>" + open, "text ", close + "</tolvarPatch>");
}

std::string attributes()
{
    std::string text = "<tolvarPatch";
    for (int i = 0; text.size() < documentSize - 16; ++i)
        text += " a" + std::to_string (i) + "=\"1\"";
    return text + "/>";
}

void Read (benchmark::State& state, const std::string& (*document)())
{
    const auto& text = document();
    state.counters["bytes"] = (double) text.size();
    for (auto _ : state)
        benchmark::DoNotOptimize (oro::SafeXml::parse (text.data(), text.size()));
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) text.size());
}

// Each made once, when its benchmark first runs.
const std::string& ownShapeDocument()
{
    static const auto text = ownShape();
    return text;
}
const std::string& textLines()
{
    static const auto text = repeated ("<tolvarPatch>", "a short line of text\n", "</tolvarPatch>");
    return text;
}
const std::string& emptyElements()
{
    static const auto text = repeated ("<tolvarPatch>", "<a/>", "</tolvarPatch>");
    return text;
}
const std::string& manyAttributes()
{
    static const auto text = attributes();
    return text;
}
const std::string& nested()
{
    static const auto text = deepNesting();
    return text;
}
} // namespace

BENCHMARK_CAPTURE (Read, OwnShape, ownShapeDocument)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (Read, TextLines, textLines)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (Read, EmptyElements, emptyElements)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (Read, Attributes, manyAttributes)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (Read, DeepNesting, nested)->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
