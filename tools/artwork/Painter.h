#pragma once

#include <editors/ModelLayouts.h>

#include <juce_graphics/juce_graphics.h>

namespace oro::artwork
{
using namespace oro::layout;

// One picture of the set: a file name and the image.
struct Picture
{
    juce::String file;
    juce::Image image;
    int frames;
};

// Every picture of one model (faceplate, knob and switch strips, about).
std::vector<Picture> modelPictures (const ModelLayout& layout);

// The pictures both models share (dialogs, icons, dialog buttons, browser).
std::vector<Picture> sharedPictures();

// The faceplate with every control drawn in place, as the editor will show it.
juce::Image faceplatePreview (const ModelLayout& layout);

// All pictures of a model and each knob at a few frames on one sheet.
juce::Image contactSheet (const ModelLayout& layout, const std::vector<Picture>& shared);

} // namespace oro::artwork
