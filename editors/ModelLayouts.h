#pragma once

// Where each model's controls sit on its 800 x 300 faceplate, the pictures
// they need and the parameters they drive. One description serves both the
// artwork generator (step labels go into the hotspots of each selector,
// scales around the knobs) and the editor (bounds, knob areas, hotspots,
// bindings). Controls name their parameter; the editor resolves each name to
// the model's index once, when it builds its controls.

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace oro::layout
{

// A stepped rotary switch.
struct Selector
{
    const char* picture = "";        // file name stem
    const char* parameter = "";      // the parameter's name in the model's table
    const char* member = "";         // the editor's component name
    juce::Rectangle<int> bounds;     // in the editor
    juce::Rectangle<int> knobArea;   // in the control
    std::vector<juce::Rectangle<int>> hotspots; // in the control, one per step
    std::vector<juce::String> labels; // the legend of each step: its label without the unit
    double step = 0.0;               // the knob's step, as the model states it
    double doubleClickValue = 0.0;

    Selector (const char* pictureStem, const char* parameterName, const char* memberName)
        : picture (pictureStem), parameter (parameterName), member (memberName) {}
    Selector& at (juce::Rectangle<int> r) { bounds = r; return *this; }
    Selector& knobIn (juce::Rectangle<int> r) { knobArea = r; return *this; }
    // The next step's hotspot (its legend comes from the parameter's step
    // labels, see labelSelectors).
    Selector& position (juce::Rectangle<int> hotspot)
    {
        hotspots.push_back (hotspot);
        return *this;
    }
    Selector& stepOf (double s) { step = s; return *this; }
    Selector& doubleClickTo (double v) { doubleClickValue = v; return *this; }
};

// A continuous gain knob (a 101-frame filmstrip).
struct GainKnob
{
    const char* picture = "";
    const char* parameter = "";
    const char* member = "";
    juce::Rectangle<int> bounds;
    bool output = false; // -20..+20 instead of -10..+10

    GainKnob (const char* pictureStem, const char* parameterName, const char* memberName)
        : picture (pictureStem), parameter (parameterName), member (memberName) {}
    GainKnob& at (juce::Rectangle<int> r) { bounds = r; return *this; }
    GainKnob& asOutput() { output = true; return *this; }
};

// A two-state switch.
struct Switch
{
    const char* picture = "";
    const char* parameter = "";
    const char* member = "";
    juce::Rectangle<int> bounds;
    const char* off = ""; // legend for frame 0
    const char* on = "";  // legend for frame 1
    const char* mark = ""; // small band mark on the slider, so each strip is its own picture

    Switch (const char* pictureStem, const char* parameterName, const char* memberName)
        : picture (pictureStem), parameter (parameterName), member (memberName) {}
    Switch& at (juce::Rectangle<int> r) { bounds = r; return *this; }
    Switch& legends (const char* offLegend, const char* onLegend) { off = offLegend; on = onLegend; return *this; }
    Switch& marked (const char* bandMark) { mark = bandMark; return *this; }
};

// A titled panel of the faceplate.
struct Section
{
    const char* title = "";
    juce::Rectangle<int> area; // panel area in the editor
    const char* unit = "";     // of the step labels or scale inside
    bool titleBelow = false;   // where a scale fills the top of the panel

    Section (const char* sectionTitle, juce::Rectangle<int> panel, const char* unitText = "")
        : title (sectionTitle), area (panel), unit (unitText) {}
    Section& withTitleBelow() { titleBelow = true; return *this; }
};

// The strip along the top, the same on both models.
struct TopBar
{
    juce::Rectangle<int> about, options, previous, presetMenu, next, slotSwitch, slotCopy;
    Switch power { "switch_power", "bypass", "bypassButton_" };
};

// Where the editor's dialogs open.
struct DialogPlaces
{
    juce::Rectangle<int> about, presetBrowser, overwriteQuestion, alert;
};

// A model's faceplate (models/<id>/): its name, picture prefix and accent
// come from the model's identity.
struct ModelLayout
{
    const char* name = "";   // the product name
    const char* prefix = ""; // of its pictures' names
    juce::Colour accent;
    int timerMilliseconds = 50; // the editor's polling period
    TopBar topBar;
    DialogPlaces dialogs;
    std::vector<Selector> selectors;
    std::vector<GainKnob> knobs;
    Switch phase { "switch_phase", "phaseOn", "phaseButton_" };
    std::vector<Switch> bandSwitches;
    std::vector<Section> sections;
};

// The strip and the dialog places every model shares.
TopBar standardTopBar();
DialogPlaces standardDialogPlaces();

// Every parameter name the layout binds, top bar included.
std::vector<const char*> boundParameters (const ModelLayout& layout);

} // namespace oro::layout
