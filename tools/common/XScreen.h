#pragma once

// The X server as a user meets it: pictures of what is on the screen and
// real pointer events (XTest), for tools and tests that look at plug-in
// windows hosted on a (virtual) display.

#include <cstdint>
#include <vector>

namespace oro::xscreen
{

// The pixels of a screen area as 0xAARRGGBB, row by row; false without a display.
bool grab (int x, int y, int width, int height, std::vector<std::uint32_t>& pixels);

// Real pointer events, delivered by the X server to whatever window is there.
bool moveTo (int x, int y);
bool pressButton (bool down, int button = 1);

// A key pressed and released, by its X key symbol name ("Return", "a",
// "space"), with Shift held when asked; and plain text typed key by key.
bool tapKey (const char* keySymbolName, bool shift = false);
bool typeText (const char* text);
// A key held down or let go, by its X key symbol name ("Shift_L").
bool pressKey (const char* keySymbolName, bool down);

// Whether a client owns the selection of that name (an XSETTINGS manager
// owns "_XSETTINGS_S0").
bool selectionHasOwner (const char* selectionName);

// Publishes the screen's work area on the root window (_NET_WORKAREA), as a
// desktop's window manager does; JUCE looks at a display's scale only then.
bool publishWorkArea (int x, int y, int width, int height);

} // namespace oro::xscreen
