/*
 * Chooses on each tick which control's text the box shows. A moving control wins at once,
 * otherwise one the pointer has rested on, and the last text lingers before it hides. Ticks are
 * the only clock, so both waits are counted in periods.
 */
#include "ControlReadouts.h"

namespace oro
{

// The lower bound of 1 keeps the division by period in tick valid.
ControlReadouts::ControlReadouts (juce::Colour accent, int tickMilliseconds)
    : box (accent), period (juce::jmax (1, tickMilliseconds))
{
}

void ControlReadouts::add (Source source)
{
    // Added while the editor is built, before the first tick keeps
    // pointers into the list.
    sources.push_back (std::move (source));
}

const ControlReadouts::Source* ControlReadouts::sourceOf (const ControlAttachment& attachment) const
{
    for (const auto& source : sources)
        if (source.attachment == &attachment)
            return &source;
    return nullptr;
}

void ControlReadouts::pointerLeft (const juce::Component* control)
{
    // A leave that arrives after another control was entered must not clear the newer one.
    if (control == underPointer)
        underPointer = nullptr;
}

juce::Rectangle<int> ControlReadouts::hide()
{
    return box.hide();
}

juce::Rectangle<int> ControlReadouts::tick (bool valuesChanged, bool shown, juce::Rectangle<int> area)
{
    if (! shown)
    {
        hovered = nullptr;
        return box.hide();
    }

    const Source* active = nullptr;
    // Without a break, the last moving source in list order wins.
    for (const auto& source : sources)
        if (source.attachment->isMoving())
            active = &source;

    if (active == nullptr)
    {
        const Source* under = nullptr;
        for (const auto& source : sources)
            if (source.control == underPointer)
                under = &source;
        if (under != hovered)
        {
            // A new control starts its rest from zero; this first tick does not count towards it.
            hovered = under;
            hoverTicks = 0;
        }
        else if (under != nullptr && ++hoverTicks * period >= restMilliseconds)
        {
            active = under;
        }
    }

    if (active != nullptr)
    {
        // The text (a gain's band designed anew) only when a value changed
        // or another control is shown.
        juce::Rectangle<int> dirty;
        if (valuesChanged || active != shownSource || ! box.isVisible())
            dirty = box.showBeside (area, active->control->getBoundsInParent(), active->text());
        shownSource = active;
        // Reloaded on every active tick, so the countdown starts only once no control is active:
        // with 3 ticks left, the third idle tick hides the box.
        ticksLeft = lingerMilliseconds / period;
        return dirty;
    }
    if (box.isVisible() && --ticksLeft <= 0)
        return box.hide();
    return {};
}

} // namespace oro
