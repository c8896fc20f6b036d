#pragma once

#include "DialogKinds.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace oro::pictures
{

// The embedded picture named like its generated resource ("button_ok_png"),
// decoded once through the image cache; an invalid image when there is none.
juce::Image get (const juce::String& resourceName);

// A picture of this plug-in's own model: "background" gives "ql7_background_png".
juce::Image ofModel (const juce::String& stem);

// Dialog button strips by caption.
juce::Image dialogButton (ButtonPicture kind);

// Dialog icons by kind.
juce::Image dialogIcon (DialogIcon kind);

// Each plug-in links its own table of embedded pictures (plugins/*/Pictures.cpp).
const char* findResource (const char* resourceName, int& sizeInBytes);
const char* modelPrefix();

} // namespace oro::pictures
