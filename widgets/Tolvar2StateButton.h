#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace oro
{

// Shared drawing of the two-frame button strips: frame 0 on top, frame 1
// below, each image height / 2 rows (an odd last row is never shown).
class TwoFrameStrip
{
public:
    void set (const juce::Image& image)
    {
        strip = image;
        if (image.isValid())
        {
            frameHeight = image.getHeight() / 2;
            frameWidth = image.getWidth();
        }
    }

    void draw (juce::Graphics& g, juce::Rectangle<int> bounds, int frame) const
    {
        if (! strip.isValid())
            return;
        g.drawImage (strip, bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), 0, frame * frameHeight, frameWidth, frameHeight);
    }

    const juce::Image& image() const { return strip; }

private:
    juce::Image strip;
    int frameWidth = 0;
    int frameHeight = 0;
};

// A toggle: a click flips its state; frame 1 shows "on".
class Tolvar2StateButton : public juce::Button
{
public:
    explicit Tolvar2StateButton (const juce::String& name);
    void setImage (const juce::Image& image);
    void paintButton (juce::Graphics& g, bool mouseOver, bool buttonDown) override;

private:
    TwoFrameStrip strip;
};

// A momentary button: frame 1 while held down. Without a picture it is an
// invisible click area.
class Tolvar2StateKickButton : public juce::Button
{
public:
    explicit Tolvar2StateKickButton (const juce::String& name);
    void setImage (const juce::Image& image);
    const juce::Image& getImage() const { return strip.image(); }
    void paintButton (juce::Graphics& g, bool mouseOver, bool buttonDown) override;

private:
    TwoFrameStrip strip;
};

} // namespace oro
