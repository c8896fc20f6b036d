// Reading 4 MB documents with the strict parser: the worst case of each kind
// a hostile file can be made of, against a well-formed document of the
// plug-ins' own shape of the same size. A reader whose cost grows faster than
// its input shows here as a ratio far above one.
//
// The framework keeps tag and attribute names in a process-wide pool for
// about 30 s, so a document of names read once before costs less the second
// time: the name cases make a document of names never seen before for every
// iteration (outside the timing).

#include "../processor/ModelUnderTest.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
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
    const auto small = Probe::createPatchDocument (p, oro::DocumentMode::wholeState)->toString (juce::XmlElement::TextFormat().singleLine());
    const auto pathLength = (int) ((documentSize - (std::size_t) small.getNumBytesAsUTF8()) / 24) - 16;
    for (int program = 0; program < 12; ++program)
    {
        p.setCurrentProgram (program);
        for (int slot = 0; slot < 2; ++slot)
        {
            Probe::setSelectedSlot (p, slot);
            Probe::setCurrentPresetPath (p, juce::String::repeatedString ("p", pathLength) + ".to7p");
        }
    }
    return Probe::createPatchDocument (p, oro::DocumentMode::wholeState)->toString (juce::XmlElement::TextFormat().singleLine()).toStdString();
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

// A prefix no earlier iteration, run or process has used.
std::string freshPrefix()
{
    static std::atomic<unsigned> counter { 0 };
    static const auto process = (unsigned) std::chrono::steady_clock::now().time_since_epoch().count();
    return "n" + std::to_string (process % 100000) + "_" + std::to_string (counter++) + "_";
}

// Elements of 40 attributes each, as many as the element bound allows, whose
// names are all different and arrive in descending order (each new name goes
// to the front of a sorted pool); padded with text to the document size.
std::string distinctNames()
{
    const auto prefix = freshPrefix();
    std::string text = "<tolvarPatch version=\"1.0\">";
    int name = oro::SafeXml::maximumElements * oro::SafeXml::maximumAttributesPerElement;
    for (int e = 0; e < oro::SafeXml::maximumElements - 10; ++e)
    {
        text += "<e";
        for (int a = 0; a < oro::SafeXml::maximumAttributesPerElement; ++a)
            text += " " + prefix + std::to_string (name--) + "=\"1\"";
        text += "/>";
    }
    return text + "</tolvarPatch>";
}

// As many different names as a document may hold, each new, repeated over
// elements of 40 attributes up to the document size: the most a document
// within the bounds asks of the name pool. The same document with names
// already pooled shows what the names themselves cost (the rest is the
// framework's allocation of 180,000 attributes).
std::string namesToTheBound (const std::string& prefix)
{
    const int attributeNames = oro::SafeXml::maximumDistinctNames - 2; // besides the two tags
    std::string text = "<tolvarPatch>";
    const auto perElement = documentSize / (std::size_t) (oro::SafeXml::maximumElements - 10);
    int next = 0;
    for (int e = 0; e < oro::SafeXml::maximumElements - 10; ++e)
    {
        std::string element = "<e";
        for (int a = 0; a < oro::SafeXml::maximumAttributesPerElement; ++a)
            element += " " + prefix + std::to_string ((next + a) % attributeNames) + "=\"1\"";
        next = (next + 1) % attributeNames;
        element += ">";
        if (element.size() + 4 < perElement)
            element += std::string (perElement - element.size() - 4, 'x');
        text += element + "</e>";
    }
    return text + "</tolvarPatch>";
}
std::string freshNamesToTheBound() { return namesToTheBound (freshPrefix()); }
std::string pooledNamesToTheBound()
{
    static const auto prefix = freshPrefix();
    return namesToTheBound (prefix);
}

void ReadFresh (benchmark::State& state, std::string (*document)(), bool accepted)
{
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const auto text = document();
        bytes += text.size();
        state.ResumeTiming();
        auto parsed = oro::SafeXml::parse (text.data(), text.size());
        if ((parsed != nullptr) != accepted)
            state.SkipWithError ("read otherwise than expected");
        benchmark::DoNotOptimize (parsed);
    }
    state.counters["bytes"] = (double) bytes / (double) std::max<benchmark::IterationCount> (1, state.iterations());
    state.SetBytesProcessed ((int64_t) bytes);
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
BENCHMARK_CAPTURE (ReadFresh, DistinctNames, distinctNames, false)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (ReadFresh, NamesToTheBound, freshNamesToTheBound, true)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (ReadFresh, NamesToTheBoundAlreadyPooled, pooledNamesToTheBound, true)->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
