#pragma once

// Where each model's controls sit on its 800 x 300 faceplate, the pictures
// they need and the parameters they drive. One description serves both the
// artwork generator (step labels go into the hotspots of each selector,
// scales around the knobs) and the editor (bounds, knob areas, hotspots,
// bindings).

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace oro::layout
{

struct Selector
{
    const char* picture;             // file name stem
    juce::Rectangle<int> bounds;     // in the editor
    juce::Rectangle<int> knobArea;   // in the control
    std::vector<juce::Rectangle<int>> hotspots; // in the control, one per step
    std::vector<const char*> labels; // step labels, as the host displays them
    const char* member;              // the editor's component name
    int parameter;
    double step;                     // the knob's step, as the model states it
    double doubleClickValue;
};

struct GainKnob
{
    const char* picture;
    juce::Rectangle<int> bounds;
    bool output; // -20..+20 instead of -10..+10
    const char* member;
    int parameter;
};

struct Switch
{
    const char* picture;
    juce::Rectangle<int> bounds;
    const char* off; // legend for frame 0
    const char* on;  // legend for frame 1
    const char* member;
    int parameter;
    const char* mark = ""; // small band mark on the slider, so each strip is its own picture
};

struct Section
{
    const char* title;
    juce::Rectangle<int> area; // panel area in the editor
    const char* unit = "";     // of the step labels or scale inside
    bool titleBelow = false;   // where a scale fills the top of the panel
};

struct ModelLayout
{
    const char* name;       // "ORO-QL7"
    const char* prefix;     // "ql7"
    juce::Colour accent;
    int timerMilliseconds; // the editor's polling period
    std::vector<Selector> selectors;
    std::vector<GainKnob> knobs;
    Switch phase;
    std::vector<Switch> bandSwitches;
    std::vector<Section> sections;
};

const ModelLayout& ql7Layout();
const ModelLayout& ql3Layout();

} // namespace oro::layout
