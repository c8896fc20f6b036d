#pragma once

// What the tests expect of a model, written by hand from its manual, its
// faceplate and the hardware's measurements, one file a model
// (models/<id>/tests/ModelFacts.h). The facts are kept apart from the
// model's code on purpose: the tests check the code against them, so a
// change to a model's table, layout or identity shows up as a failure
// instead of passing on its own output.

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace oro::test
{

struct ParameterFact
{
    const char* name;
    float defaultValue;
};

// What the host shows for a value.
struct TextFact
{
    const char* parameter;
    float value;
    const char* text;
};

// Which control drives which parameter.
struct ControlFact
{
    const char* control;
    const char* parameter;
};

struct BoundsFact
{
    const char* control;
    juce::Rectangle<int> bounds;
};

struct IntervalFact
{
    const char* control;
    double interval;
};

// A click (or double click) on a control's printed label, and the value it leaves.
struct LabelClick
{
    const char* control;
    juce::Point<int> at;
    bool doubleClick;
    double value;
};

struct PictureFact
{
    const char* resource;
    int width, height, frames;
};

// The readout's words for a selector or switch value.
struct ReadoutFact
{
    const char* parameter;
    double value;
    const char* text;
};

struct NamedValue
{
    const char* parameter;
    float value;
};

// A stepped selector: its parameter, how many steps it has above its first
// position, its default, and a tone whose level changes when it moves from
// its default to the far end of its travel, with the other parameters at
// their defaults except those heardWith sets.
struct SelectorFact
{
    const char* parameter = "";
    int steps = 0;
    float defaultValue = 0.0f;
    double toneHz = 0.0;
    std::vector<NamedValue> heardWith;
};

// A band's strongest boost or cut at a setting, as measured on the hardware.
struct MeasuredGain
{
    std::vector<NamedValue> settings;
    const char* gain;
    double db, tolerance;
};

// A value set through a host, by the parameter's host index.
struct HostSetting
{
    int index;
    float value;
};

// Processes a stereo (or mono) buffer with modules built and designed
// directly from the settings, in the model's chain order.
using ReferenceChain = std::function<void (float rate, const std::vector<HostSetting>&, float* const* channels, int numChannels, int numSamples)>;

struct ModelFacts
{
    // Identity.
    const char* id = "";
    const char* name = "";
    const char* pluginCode = "";
    const char* lv2Uri = "";
    const char* extension = "";
    const char* legacyMagic = "";
    int legacyImageSize = 0;

    // Parameters, in host order, and what the host shows.
    std::vector<ParameterFact> parameters;
    std::vector<TextFact> texts;

    // Roles: the parameters the shared tests work with, named here so that
    // no shared test names a parameter of a particular model. The product's
    // own "bypass", "phaseOn" and "outputVol" are every model's and need no
    // role.
    //
    // A band's stepped frequency selector and that band's continuous gain,
    // the fields they drive given by bandSelectorField() and bandGainField()
    // in the model's ModuleFields.h.
    const char* bandSelector = "";
    const char* bandGain = "";
    float bandSelectorFrom049 = 0.0f; // a stored 0.49 on that selector, on its position
    // A stepped selector whose walk the tests follow position by position
    // (the field it drives: stepSelectorField()).
    SelectorFact stepSelector;

    // The faceplate.
    int timerPeriod = 0;
    std::vector<ControlFact> toggles; // in creation order
    std::vector<ControlFact> knobs;   // gain knobs, then selectors, in creation order
    std::vector<BoundsFact> bounds;
    std::vector<IntervalFact> intervals;
    std::vector<LabelClick> labelClicks;
    std::vector<ReadoutFact> readouts;
    std::vector<PictureFact> pictures; // the model's own, at 1x
    std::vector<MeasuredGain> measuredGains;

    // In a host's window, in editor pixels.
    juce::Point<int> phaseCentre;
    juce::Point<int> stepLabel;   // a printed step label of a selector
    const char* stepLabelSelector = "";
    float stepLabelValue = 0.0f;  // the step it selects
    float stepLabelStep = 0.0f;   // one step of that selector
    juce::Point<int> gainKnobCentre;
    const char* gainKnob = "";

    // Through a host: settings and the chain that must sound the same.
    std::vector<HostSetting> hostSettings;
    ReferenceChain reference;

    int indexOf (const char* parameter) const
    {
        for (std::size_t i = 0; i < parameters.size(); ++i)
            if (std::string (parameters[i].name) == parameter)
                return (int) i;
        return -1;
    }

    // The parameter a role names; the tests fail rather than index -1.
    int indexOfRole (const char* parameter) const
    {
        const int index = indexOf (parameter);
        if (index < 0)
            throw std::logic_error (std::string ("the facts name no parameter ") + parameter);
        return index;
    }

    // The faceplate control that drives a parameter, or "".
    const char* controlOf (const char* parameter) const
    {
        for (const auto* controls : { &knobs, &toggles })
            for (const auto& c : *controls)
                if (std::string (c.parameter) == parameter)
                    return c.control;
        return "";
    }

    std::vector<const char*> parameterNames() const
    {
        std::vector<const char*> names;
        for (const auto& p : parameters)
            names.push_back (p.name);
        return names;
    }

    std::vector<float> defaults() const
    {
        std::vector<float> values;
        for (const auto& p : parameters)
            values.push_back (p.defaultValue);
        return values;
    }
};

// A model prints as its name in test names.
inline void PrintTo (const ModelFacts* facts, std::ostream* os)
{
    *os << facts->name;
}

} // namespace oro::test
