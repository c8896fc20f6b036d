#pragma once

// Which control's value the readout shows, and when: the control being moved
// (a drag or a wheel burst), else the one the pointer has rested on for half
// a second; it goes a little after both have ended. The editor feeds it the
// pointer's place and its ticks, and repaints what it returns.

#include "ControlAttachments.h"
#include "ValueReadout.h"

#include <functional>
#include <vector>

namespace oro
{

class ControlReadouts
{
public:
    // What a control's readout says, and how a value typed for it reads.
    struct Source
    {
        juce::Component* control;
        ControlAttachment* attachment;
        std::function<juce::String()> text;
        std::function<readout::Typed (const juce::String&)> typed;
    };

    ControlReadouts (juce::Colour accent, int tickMilliseconds);

    void add (Source source);
    const Source* sourceOf (const ControlAttachment& attachment) const;

    // Where the pointer is, from the controls' pointer events.
    void pointerOver (const juce::Component* control) { underPointer = control; }
    void pointerLeft (const juce::Component* control);

    // One tick of the editor's timer. shown: whether a readout may show now
    // (readouts on, no dialog or menu open); area: the editor's bounds.
    // Returns the part of the editor to repaint.
    juce::Rectangle<int> tick (bool valuesChanged, bool shown, juce::Rectangle<int> area);
    juce::Rectangle<int> hide();

    const ValueReadout& readout() const { return box; }
    void paint (juce::Graphics& g) const { box.paint (g); }

private:
    static constexpr int restMilliseconds = 500, lingerMilliseconds = 600;

    std::vector<Source> sources;
    ValueReadout box;
    const int period;
    const Source* hovered = nullptr;
    const juce::Component* underPointer = nullptr;
    const Source* shownSource = nullptr;
    int hoverTicks = 0;
    int ticksLeft = 0;
};

} // namespace oro
