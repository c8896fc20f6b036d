#pragma once

// Measures for how sharp a rendered picture is, and for how close two
// renderings are.

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace oro::test
{

inline double luma (juce::Colour c)
{
    return 0.299 * c.getRed() + 0.587 * c.getGreen() + 0.114 * c.getBlue();
}

// High-frequency energy: the mean squared difference of the luma of
// horizontally and vertically adjacent pixels. A blurred copy has less of it
// than the sharp original.
inline double edgeEnergy (const juce::Image& image)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    double sum = 0.0;
    long count = 0;
    for (int y = 0; y + 1 < image.getHeight(); ++y)
        for (int x = 0; x + 1 < image.getWidth(); ++x)
        {
            const double here = luma (data.getPixelColour (x, y));
            const double right = luma (data.getPixelColour (x + 1, y));
            const double below = luma (data.getPixelColour (x, y + 1));
            sum += (here - right) * (here - right) + (here - below) * (here - below);
            count += 2;
        }
    return count > 0 ? sum / (double) count : 0.0;
}

// The picture resampled to width x height with a triangle (bilinear) filter
// through pixel centres: what a host's plain upscaling of a 1x picture gives.
inline juce::Image upscaledWithTriangleFilter (const juce::Image& source, int width, int height)
{
    juce::Image result (juce::Image::RGB, width, height, false);
    const juce::Image::BitmapData in (source, juce::Image::BitmapData::readOnly);
    const double sx = (double) source.getWidth() / width, sy = (double) source.getHeight() / height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const double fx = std::clamp ((x + 0.5) * sx - 0.5, 0.0, source.getWidth() - 1.0);
            const double fy = std::clamp ((y + 0.5) * sy - 0.5, 0.0, source.getHeight() - 1.0);
            const int x0 = (int) fx, y0 = (int) fy;
            const int x1 = std::min (x0 + 1, source.getWidth() - 1), y1 = std::min (y0 + 1, source.getHeight() - 1);
            const double ax = fx - x0, ay = fy - y0;
            const auto mix = [&] (auto channel) {
                const double top = channel (in.getPixelColour (x0, y0)) * (1 - ax) + channel (in.getPixelColour (x1, y0)) * ax;
                const double bottom = channel (in.getPixelColour (x0, y1)) * (1 - ax) + channel (in.getPixelColour (x1, y1)) * ax;
                return (juce::uint8) std::lround (top * (1 - ay) + bottom * ay);
            };
            result.setPixelAt (x, y, juce::Colour (mix ([] (juce::Colour c) { return (double) c.getRed(); }),
                                                   mix ([] (juce::Colour c) { return (double) c.getGreen(); }),
                                                   mix ([] (juce::Colour c) { return (double) c.getBlue(); })));
        }
    return result;
}

// The largest difference of any colour channel between two pictures of the
// same size over an area (-1 when the sizes differ).
inline int largestChannelDifference (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    if (a.getBounds() != b.getBounds())
        return -1;
    area = area.getIntersection (a.getBounds());
    int largest = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            largest = std::max ({ largest, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                  std::abs (p.getBlue() - q.getBlue()) });
        }
    return largest;
}

} // namespace oro::test
