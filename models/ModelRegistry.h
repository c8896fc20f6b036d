#pragma once

// Every model the build knows (models/models.txt), for the tools and tests
// that work on all of them in one program: the artwork generator, the
// response plotter, the demo host, the model list.

#include "ModelScenes.h"

#include <editors/ModelLayouts.h>
#include <processor/state/ModelDescription.h>

#include <vector>

namespace oro::models
{

struct RegisteredModel
{
    const char* id;   // its folder name, its pictures' prefix
    const char* name; // the product name
    const char* presetExtension;
    juce::Colour accent;
    const ModelDescription& description; // identity and parameter table
    const layout::ModelLayout& layout;
    const scenes::ModelScenes& scenes;
    // The step labels of a stepped parameter, as the host shows them; none
    // for another parameter.
    juce::StringArray (*stepLabels) (const char* parameter);
};

template <class Model>
juce::StringArray stepLabelsOf (const char* parameter)
{
    juce::StringArray labels;
    if (const auto* entry = parameterNamed (Model::parameters(), parameter))
        for (std::size_t i = 0; i < entry->numLabels; ++i)
            labels.add (entry->labels[i].text);
    return labels;
}

template <class Model>
RegisteredModel registered()
{
    return { Model::id, Model::name, Model::presetExtension, juce::Colour ((juce::uint32) Model::accent),
             describeModel<Model>(), Model::layout(), Model::scenes(), &stepLabelsOf<Model> };
}

// In the order of the list (generated from models/AllModels.cpp.in).
const std::vector<RegisteredModel>& all();

// The model with this product name or id, or null.
inline const RegisteredModel* find (const juce::String& nameOrId)
{
    for (const auto& model : all())
        if (nameOrId == model.name || nameOrId == model.id)
            return &model;
    return nullptr;
}

} // namespace oro::models
