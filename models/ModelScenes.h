#pragma once

// What a model shows of itself in the tools: the settings the demo host
// measures tones at, and the band responses the response plotter draws.
// Both name parameters and take their labels from the model's table.

#include <dsp/FrequencyResponse.h>
#include <processor/ParameterModel.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace oro::scenes
{

struct Setting
{
    const char* parameter; // by name, as the host lists it
    float value;           // normalised
};

// One setting of the whole plug-in, measured by the demo host.
struct Scene
{
    const char* title;
    std::vector<Setting> settings;
};

// One curve of a response plot: designs its module at a rate and returns
// its magnitude response.
struct Curve
{
    std::string label; // empty: belongs to the labelled curve before it
    std::function<std::function<double (double)> (float)> design;
};

struct Panel
{
    std::string title;
    std::vector<Curve> curves;
};

struct ModelScenes
{
    std::vector<Scene> demo;
    std::function<std::vector<Panel>()> responsePanels;
};

// A curve of one module, prepared as the processor prepares it (rate, reset,
// fields, design) and kept alive inside the returned response function.
template <class Module, class Setup>
Curve curve (std::string label, Setup setup)
{
    return { std::move (label), [setup] (float rate) {
                auto module = std::make_shared<Module>();
                module->setSampleRate (rate);
                module->reset();
                setup (*module);
                module->updateCoefficients();
                return std::function<double (double)> ([module] (double hz) { return oro::moduleMagnitudeAt (*module, hz); });
            } };
}

// The step label of a stepped parameter at a position ("1.6 kHz"), from the
// model's table; empty when there is none.
template <class Model>
std::string stepLabel (const char* parameter, int position)
{
    const auto* entry = parameterNamed (Model::parameters(), parameter);
    if (entry != nullptr && position >= 0 && (std::size_t) position < entry->numLabels)
        return entry->labels[position].text;
    return {};
}

} // namespace oro::scenes
