#pragma once

#include <editors/ModelLayouts.h>

#include <juce_graphics/juce_graphics.h>

namespace oro::artwork
{
using namespace oro::layout;

// Every set is drawn at a scale: 1 gives the pictures in the editor's own
// pixels, 2 the same drawing at twice the pixel density for HiDPI screens
// (files named "..._2x.png").

// One picture of the set: a file name and the image.
struct Picture
{
    juce::String file;
    juce::Image image;
    int frames;
};

// Every picture of one model (faceplate, knob and switch strips, about).
std::vector<Picture> modelPictures (const ModelLayout& layout, int scale);

// The pictures both models share (dialogs, icons, dialog buttons, browser).
std::vector<Picture> sharedPictures (int scale);

// The faceplate with every control drawn in place, as the editor will show it.
juce::Image faceplatePreview (const ModelLayout& layout, int scale);

// The Standalone program's icon for the desktop's menu: a square of size
// pixels with the model's knob and name.
juce::Image applicationIcon (const ModelLayout& layout, int size);

// All pictures of a model and each knob at a few frames on one sheet.
juce::Image contactSheet (const ModelLayout& layout, const std::vector<Picture>& shared);

} // namespace oro::artwork
