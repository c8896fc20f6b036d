// Prints every model of the build as JSON, for the scripts that need their
// descriptions (the fuzz seed writer): identity, stored record sizes and
// the parameter table with each stepped parameter's labels.
//
//   oro_model_list

#include <models/ModelRegistry.h>

#include <cstdio>

namespace
{
const char* kindName (oro::ParameterKind kind)
{
    switch (kind)
    {
        case oro::ParameterKind::toggle: return "toggle";
        case oro::ParameterKind::stepped: return "stepped";
        case oro::ParameterKind::continuous: break;
    }
    return "continuous";
}
} // namespace

int main()
{
    auto* models = new juce::DynamicObject(); // owned by the var below
    juce::var root (models);
    for (const auto& model : oro::models::all())
    {
        const auto& d = model.description;
        auto* entry = new juce::DynamicObject();
        entry->setProperty ("name", model.name);
        entry->setProperty ("extension", model.presetExtension);
        entry->setProperty ("legacyMagic", d.legacyMagic);
        entry->setProperty ("legacyImageSize", d.legacyImageSize);
        juce::Array<juce::var> parameters;
        for (int i = 0; i < d.numParameters; ++i)
        {
            const auto& p = d.parameter (i);
            auto* parameter = new juce::DynamicObject();
            parameter->setProperty ("name", p.name);
            parameter->setProperty ("kind", kindName (p.kind));
            parameter->setProperty ("steps", p.steps);
            parameter->setProperty ("default", p.defaultValue);
            juce::Array<juce::var> labels;
            for (const auto& label : model.stepLabels (p.name))
                labels.add (label);
            parameter->setProperty ("labels", labels);
            parameters.add (juce::var (parameter));
        }
        entry->setProperty ("parameters", parameters);
        models->setProperty (model.id, juce::var (entry));
    }
    std::printf ("%s\n", juce::JSON::toString (root).toRawUTF8());
    return 0;
}
