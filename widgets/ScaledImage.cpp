/*
 * Draws a picture, whole or in part, choosing at each draw between its 1x pixels and a double-size
 * copy. The whole-picture calls only work out rectangles; drawSection makes the choice and the
 * scaling. Drawing is const, yet may fill the mutable twoX and empty the loader.
 */
#include "ScaledImage.h"

namespace oro
{

ScaledImage::ScaledImage (const juce::Image& image) : oneX (image) {}

ScaledImage::ScaledImage (const juce::Image& image, Loader loadTwoX) : oneX (image), loader (std::move (loadTwoX)) {}

bool ScaledImage::paintsAtTwoX (const juce::Graphics& g)
{
    return g.getInternalContext().getPhysicalPixelScaleFactor() >= twoXFrom;
}

const juce::Image& ScaledImage::twoXPicture() const
{
    if (loader != nullptr)
    {
        auto loaded = loader();
        loader = nullptr; // asked once, whatever the answer
        // The exact match keeps drawSection's factor a whole 2: a 64 x 64 picture accepts only 128
        // x 128.
        if (loaded.getWidth() == oneX.getWidth() * 2 && loaded.getHeight() == oneX.getHeight() * 2)
            twoX = loaded;
    }
    return twoX;
}

void ScaledImage::drawSection (juce::Graphics& g, juce::Rectangle<float> destination, juce::Rectangle<int> source) const
{
    // Leaving here keeps the divisions below from zero and spares a clipped-out picture the 2x
    // fetch.
    if (! oneX.isValid() || source.isEmpty() || ! g.clipRegionIntersects (destination.getSmallestIntegerContainer()))
        return;

    // The order matters: twoXPicture() runs only for a dense context, and has filled twoX before
    // it is read.
    const auto& picture = paintsAtTwoX (g) && twoXPicture().isValid() ? twoX : oneX;
    const int factor = picture.getWidth() / oneX.getWidth();
    const auto from = source * factor;

    // As the framework's own drawImage: the section, scaled from its origin.
    g.drawImageTransformed (picture.getClippedImage (from),
                            juce::AffineTransform::scale (destination.getWidth() / (float) from.getWidth(), destination.getHeight() / (float) from.getHeight())
                                .translated (destination.getX(), destination.getY()));
}

void ScaledImage::drawInto (juce::Graphics& g, juce::Rectangle<float> destination) const
{
    drawSection (g, destination, oneX.getBounds());
}

void ScaledImage::drawAt (juce::Graphics& g, int x, int y) const
{
    drawSection (g, oneX.getBounds().toFloat().withPosition ((float) x, (float) y), oneX.getBounds());
}

} // namespace oro
