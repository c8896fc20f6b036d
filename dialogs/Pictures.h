#pragma once

#include "DialogKinds.h"

#include <widgets/ScaledImage.h>

namespace oro::pictures
{

// A table of embedded pictures with the interface of JUCE's binary data:
// the bytes of a resource by its name ("button_ok_png"), or null.
using ResourceFinder = const char* (*) (const char* resourceName, int& sizeInBytes);

// The pictures of one model, as its description carries them: the prefix of
// their names (the model's id) and the table that holds them. A table without a finder
// (the sanitizer trees draw no artwork) gives invalid images.
struct ModelPictures
{
    const char* prefix = "";
    ResourceFinder find = nullptr;
    int count = 0; // of resources in the table, 1x and 2x

    // The picture named like its generated resource ("<id>_background_png").
    juce::Image get (const juce::String& resourceName) const;

    // A picture of this model by its stem: "background" gives
    // "<id>_background", with its 2x version fetched when a 2x context first
    // paints it.
    ScaledImage ofModel (const juce::String& stem) const;
};

// The pictures every model shares (dialogs, buttons, icons), from one table
// linked into the UI library.

// The shared picture named like its generated resource ("button_ok_png"),
// decoded once through the image cache; an invalid image when there is none.
juce::Image get (const juce::String& resourceName);

// A shared picture by its stem ("button_ok" gives "button_ok_png"), with its
// 2x version ("button_ok_2x_png") fetched when a 2x context first paints it.
ScaledImage scaled (const juce::String& stem);

// Dialog button strips by caption.
ScaledImage dialogButton (ButtonPicture kind);

// Dialog icons by kind.
ScaledImage dialogIcon (DialogIcon kind);

// The shared table (dialogs/SharedPictures.cpp, linked as its own library).
const char* findSharedResource (const char* resourceName, int& sizeInBytes);

} // namespace oro::pictures
