#pragma once

#include "../ParameterModel.h"

#include <ProductIdentity.h>

#include <juce_core/juce_core.h>

#include <array>

namespace oro
{

// What the state code needs to know of one parameter: no module, no text.
struct ParameterInfo
{
    const char* name;
    ParameterKind kind;
    int steps;
    float defaultValue;
    ParameterRole role;
};

// A model as the state code sees it: its name, its parameter table and the
// sizes of its stored records. Plain data, so that the readers and writers
// of stored state compile once for both models and run without a processor.
struct ModelDescription
{
    const char* name;                // the product name, also the product id's tail
    const ParameterInfo* parameters; // numParameters entries, in index order
    int numParameters;
    const char* defaultPresetPath;
    const char* legacyMagic;         // five characters
    int legacyImageSize;             // bytes of one old binary preset image

    const ParameterInfo& parameter (int index) const { return parameters[index]; }

    // The index of the parameter with this name, or -1.
    int parameterNamed (const juce::String& parameterName) const
    {
        for (int i = 0; i < numParameters; ++i)
            if (parameterName == parameters[i].name)
                return i;
        return -1;
    }

    juce::String productId() const { return juce::String (productRecord::idPrefix) + "." + name; }
};

// The description of a model (see EqualiserProcessor for what a Model
// supplies), made once from its parameter table.
template <class Model>
const ModelDescription& describeModel()
{
    static const auto infos = [] {
        std::array<ParameterInfo, (std::size_t) Model::numParameters> table {};
        for (std::size_t i = 0; i < table.size(); ++i)
        {
            const auto& entry = Model::parameters()[i];
            table[i] = { entry.name, entry.kind, entry.steps, entry.defaultValue, entry.role };
        }
        return table;
    }();
    static const ModelDescription description { Model::name, infos.data(), Model::numParameters,
                                                Model::defaultPresetPath, Model::legacyMagic, Model::legacyImageSize };
    return description;
}

} // namespace oro
