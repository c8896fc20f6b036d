#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace oro
{

// A picture in the editor's own (logical) pixels and, where the artwork has
// one, the same drawing at twice the pixel density. Painting chooses by the
// physical pixel scale of the context it paints into: below 1.5 the 1x
// picture, from 1.5 the 2x one, so the same component is sharp at 100 %,
// 150 % and 200 % of a host's or the desktop's scale. Geometry (frames,
// source rectangles, sizes) is always in 1x pixels.
//
// The 2x picture is fetched only when a 2x context first paints; the loader
// goes through the framework's image cache, so every instance in the process
// shares one decoded copy.
class ScaledImage
{
public:
    using Loader = std::function<juce::Image()>;

    ScaledImage() = default;
    ScaledImage (const juce::Image& oneX); // a picture without a 2x version
    ScaledImage (const juce::Image& oneX, Loader loadTwoX);

    // The scale from which painting uses the 2x picture.
    static constexpr float twoXFrom = 1.5f;

    const juce::Image& base() const { return oneX; }
    bool isValid() const { return oneX.isValid(); }
    int getWidth() const { return oneX.getWidth(); }
    int getHeight() const { return oneX.getHeight(); }

    // Draws source (in 1x pixels of the picture) scaled into destination (in
    // the context's logical coordinates).
    void drawSection (juce::Graphics& g, juce::Rectangle<float> destination, juce::Rectangle<int> source) const;

    // The whole picture scaled into destination, and unscaled at a point.
    void drawInto (juce::Graphics& g, juce::Rectangle<float> destination) const;
    void drawAt (juce::Graphics& g, int x, int y) const;

    static bool paintsAtTwoX (const juce::Graphics& g);

private:
    // The 2x picture, fetched on first use; invalid when there is none or it
    // does not have exactly twice the 1x picture's size.
    const juce::Image& twoXPicture() const;

    juce::Image oneX;
    mutable juce::Image twoX;
    mutable Loader loader;
};

} // namespace oro
