#pragma once

#include "ScaledImage.h"

namespace oro
{

// Shared drawing of the two-frame button strips: frame 0 on top, frame 1
// below, each image height / 2 rows (an odd last row is never shown).
class TwoFrameStrip
{
public:
    void set (const ScaledImage& image)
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
        strip.drawSection (g, bounds.toFloat(), { 0, frame * frameHeight, frameWidth, frameHeight });
    }

    const ScaledImage& image() const { return strip; }

private:
    ScaledImage strip;
    int frameWidth = 0;
    int frameHeight = 0;
};

// A toggle: a click flips its state; frame 1 shows "on". A right-click (or
// the platform's context click) never flips it: it calls onContextClick.
class Tolvar2StateButton : public juce::Button
{
public:
    explicit Tolvar2StateButton (const juce::String& name);
    void setImage (const ScaledImage& image);
    void paintButton (juce::Graphics& g, bool mouseOver, bool buttonDown) override;

    std::function<void()> onContextClick;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    TwoFrameStrip strip;
    bool contextClick = false;
};

// A momentary button: frame 1 while held down. Without a picture it is an
// invisible click area.
class Tolvar2StateKickButton : public juce::Button
{
public:
    explicit Tolvar2StateKickButton (const juce::String& name);
    void setImage (const ScaledImage& image);
    const juce::Image& getImage() const { return strip.image().base(); }
    void paintButton (juce::Graphics& g, bool mouseOver, bool buttonDown) override;

private:
    TwoFrameStrip strip;
};

} // namespace oro
