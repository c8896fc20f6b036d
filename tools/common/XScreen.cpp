/*
 * Reads the screen's pixels, sends pointer and key events through XTest, and handles selections
 * and properties on an X server. Apart from typeText, which goes through tapKey for each
 * character, the public functions hand their work to withDisplay, which opens a connection for
 * that one call. No connection or other state is kept here between calls, and failure comes back
 * as false.
 */
#include "XScreen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace oro::xscreen
{

namespace
{
    // The action must not keep the display, which is closed before this returns. Without a display
    // the action is not run.
    template <class Action>
    bool withDisplay (Action&& action)
    {
        ::Display* display = XOpenDisplay (nullptr);
        if (display == nullptr)
            return false;
        const bool ok = action (display);
        // Waits until the server has processed what the action queued, so the requests are done
        // when the caller goes on.
        XSync (display, False);
        XCloseDisplay (display);
        return ok;
    }
} // namespace

bool grab (int x, int y, int width, int height, std::vector<std::uint32_t>& pixels)
{
    return withDisplay ([&] (::Display* display) {
        XImage* image = XGetImage (display, DefaultRootWindow (display), x, y, (unsigned) width, (unsigned) height, AllPlanes, ZPixmap);
        if (image == nullptr)
            return false;
        pixels.resize ((size_t) width * (size_t) height);
        // The mask keeps the 24 colour bits and the alpha is forced to opaque: 0x00102030 is
        // stored as 0xff102030.
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                pixels[(size_t) row * (size_t) width + (size_t) column] = 0xff000000u | (std::uint32_t) (XGetPixel (image, column, row) & 0xffffffu);
        XDestroyImage (image);
        return true;
    });
}

bool moveTo (int x, int y)
{
    // Screen -1 stands for the screen the pointer is already on.
    return withDisplay ([&] (::Display* display) { return XTestFakeMotionEvent (display, -1, x, y, CurrentTime) != 0; });
}

bool pressButton (bool down, int button)
{
    return withDisplay ([&] (::Display* display) { return XTestFakeButtonEvent (display, (unsigned) button, down ? True : False, CurrentTime) != 0; });
}

bool tapKey (const char* keySymbolName, bool shift)
{
    return withDisplay ([&] (::Display* display) {
        const KeySym symbol = XStringToKeysym (keySymbolName);
        const KeyCode code = symbol != NoSymbol ? XKeysymToKeycode (display, symbol) : 0;
        const KeyCode shiftCode = XKeysymToKeycode (display, XK_Shift_L);
        // Code 0 covers both an unknown name and a symbol without a key; nothing has been sent by
        // then.
        if (code == 0)
            return false;
        if (shift)
            XTestFakeKeyEvent (display, shiftCode, True, CurrentTime);
        XTestFakeKeyEvent (display, code, True, CurrentTime);
        XTestFakeKeyEvent (display, code, False, CurrentTime);
        if (shift)
            XTestFakeKeyEvent (display, shiftCode, False, CurrentTime);
        return true;
    });
}

// Sends one edge only, so a caller that holds a key down must let it go with a second call.
bool pressKey (const char* keySymbolName, bool down)
{
    return withDisplay ([&] (::Display* display) {
        const KeySym symbol = XStringToKeysym (keySymbolName);
        const KeyCode code = symbol != NoSymbol ? XKeysymToKeycode (display, symbol) : 0;
        return code != 0 && XTestFakeKeyEvent (display, code, down ? True : False, CurrentTime) != 0;
    });
}

bool typeText (const char* text)
{
    // "A+" becomes Shift with "a", then Shift with "equal". A character whose name finds no key
    // stops the typing, with the earlier ones already sent.
    for (const char* c = text; *c != 0; ++c)
    {
        const char single[2] = { *c, 0 };
        const bool upper = *c >= 'A' && *c <= 'Z';
        const char lower[2] = { (char) (upper ? *c - 'A' + 'a' : *c), 0 };
        // Punctuation goes by its key symbol's name; "+" is Shift and "=" on
        // the keyboards X servers start with.
        const char* name = *c == ' ' ? "space" : *c == '/' ? "slash" : *c == '.' ? "period" : *c == '-' ? "minus" : *c == '+' ? "equal"
                           : upper ? lower : single;
        if (! tapKey (name, upper || *c == '+'))
            return false;
    }
    return true;
}

bool selectionHasOwner (const char* selectionName)
{
    return withDisplay ([&] (::Display* display) { return XGetSelectionOwner (display, XInternAtom (display, selectionName, False)) != None; });
}

bool publishWorkArea (int x, int y, int width, int height)
{
    return withDisplay ([&] (::Display* display) {
        // Xlib takes format 32 data as an array of long, even where long has 64 bits.
        const long area[] = { x, y, width, height };
        XChangeProperty (display, DefaultRootWindow (display), XInternAtom (display, "_NET_WORKAREA", False), XA_CARDINAL, 32, PropModeReplace,
                         reinterpret_cast<const unsigned char*> (area), 4);
        return true;
    });
}

} // namespace oro::xscreen
