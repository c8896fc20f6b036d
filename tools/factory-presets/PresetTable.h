#pragma once

// The factory preset tables (presets/*.presets): one preset a line,
//   Folder/Name | parameter = text | ...
// with the texts a host shows for each parameter.

#include <juce_core/juce_core.h>

#include <vector>

namespace oro::factory
{

struct Entry
{
    juce::String parameter, text;
};

struct Preset
{
    juce::String path; // "Folder/Name", without extension
    std::vector<Entry> entries;
};

inline std::vector<Preset> readTable (const juce::File& table)
{
    std::vector<Preset> presets;
    juce::StringArray lines;
    lines.addLines (table.loadFileAsString());
    for (auto line : lines)
    {
        line = line.trim();
        if (line.isEmpty() || line.startsWithChar ('#'))
            continue;
        auto fields = juce::StringArray::fromTokens (line, "|", "");
        Preset preset { fields[0].trim(), {} };
        for (int i = 1; i < fields.size(); ++i)
            preset.entries.push_back ({ fields[i].upToFirstOccurrenceOf ("=", false, false).trim(),
                                        fields[i].fromFirstOccurrenceOf ("=", false, false).trim() });
        presets.push_back (std::move (preset));
    }
    return presets;
}

// Sets every named parameter from its text; false when a name or text is
// not one of the model's.
template <class Processor>
bool apply (Processor& p, const Preset& preset, juce::String& problem)
{
    for (int i = 0; i < Processor::numParameters; ++i)
        p.setParameter (i, p.getParameterDefaultValue (i));
    for (const auto& e : preset.entries)
    {
        int index = -1;
        for (int i = 0; i < Processor::numParameters; ++i)
            if (p.getParameterName (i) == e.parameter)
                index = i;
        if (index < 0)
        {
            problem = preset.path + ": no parameter " + e.parameter;
            return false;
        }
        const float value = Processor::valueForText (index, e.text);
        if (Processor::textForValue (index, value) != e.text && Processor::textForValue (index, value) != e.text + "0")
        {
            problem = preset.path + ": " + e.parameter + " cannot show " + e.text + " (it would show " + Processor::textForValue (index, value) + ")";
            return false;
        }
        p.setParameter (index, value);
    }
    return true;
}

} // namespace oro::factory
