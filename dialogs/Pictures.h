#pragma once

#include "DialogKinds.h"

#include <widgets/ScaledImage.h>

namespace oro::pictures
{

// The embedded picture named like its generated resource ("button_ok_png"),
// decoded once through the image cache; an invalid image when there is none.
juce::Image get (const juce::String& resourceName);

// A picture by its stem ("button_ok" gives "button_ok_png"), with its 2x
// version ("button_ok_2x_png") fetched when a 2x context first paints it.
ScaledImage scaled (const juce::String& stem);

// A picture of this plug-in's own model: "background" gives "ql7_background".
ScaledImage ofModel (const juce::String& stem);

// Dialog button strips by caption.
ScaledImage dialogButton (ButtonPicture kind);

// Dialog icons by kind.
ScaledImage dialogIcon (DialogIcon kind);

// Each plug-in links its own table of embedded pictures (plugins/*/Pictures.cpp).
const char* findResource (const char* resourceName, int& sizeInBytes);
const char* modelPrefix();

} // namespace oro::pictures
