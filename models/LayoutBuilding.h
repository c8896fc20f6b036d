#pragma once

// The helpers a model's layout (models/<id>/<Id>Layout.cpp) is written with.

#include <editors/ModelLayouts.h>
#include <processor/ParameterModel.h>

namespace oro::layout
{

// A layout with the model's identity and the strip and dialog places every
// model shares; the model adds its controls and panels.
template <class Model>
ModelLayout startLayout (int timerMilliseconds)
{
    ModelLayout m;
    m.name = Model::name;
    m.prefix = Model::id;
    m.accent = juce::Colour ((juce::uint32) Model::accent);
    m.timerMilliseconds = timerMilliseconds;
    m.topBar = standardTopBar();
    m.dialogs = standardDialogPlaces();
    return m;
}

// The faceplate's legend of a step label: the number without its unit
// ("1.6 kHz" gives "1.6"), as the panel prints the unit once.
inline juce::String legendOf (const char* label)
{
    return juce::String (label).upToFirstOccurrenceOf (" ", false, false);
}

// Every selector's legends from its parameter's step labels, one a hotspot.
// A selector whose hotspots and labels do not pair gets none, which the
// layout tests report.
template <class Model>
void labelSelectors (ModelLayout& m)
{
    for (auto& selector : m.selectors)
    {
        selector.labels.clear();
        const auto* entry = parameterNamed (Model::parameters(), selector.parameter);
        if (entry != nullptr && entry->numLabels == selector.hotspots.size())
            for (std::size_t i = 0; i < entry->numLabels; ++i)
                selector.labels.push_back (legendOf (entry->labels[i].text));
    }
}

} // namespace oro::layout
