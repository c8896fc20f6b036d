#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace oro::pictures
{

// The embedded picture named like its generated resource ("button_ok_png"),
// decoded once through the image cache; an invalid image when there is none.
juce::Image get (const juce::String& resourceName);

// A picture of this plug-in's own model: "background" gives "ql7_background_png".
juce::Image ofModel (const juce::String& stem);

// Dialog button strips by picture kind: 3 and 4 CANCEL, 5 SAVE, 6 LOAD,
// 8 NEW FOLDER, 9 DOWNLOAD, 10 OVERWRITE, every other kind OK.
juce::Image dialogButton (int kind);

// Dialog icons by kind: 3 success, 4 failure, every other kind the warning.
juce::Image dialogIcon (int kind);

// Each plug-in links its own table of embedded pictures (plugins/*/Pictures.cpp).
const char* findResource (const char* resourceName, int& sizeInBytes);
const char* modelPrefix();

} // namespace oro::pictures
