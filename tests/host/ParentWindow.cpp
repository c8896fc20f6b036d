/*
 * Opens the default X display and maps an 800 by 300 window on it, undone in reverse on
 * destruction; without a display the constructor stops early.
 */
#include "RecordingHost.h"

#include <X11/Xlib.h>

namespace oro::test::vst3host
{

ParentWindow::ParentWindow()
{
    auto* x = XOpenDisplay (nullptr);
    if (x == nullptr)
        return;
    display = x;
    window = XCreateSimpleWindow (x, DefaultRootWindow (x), 0, 0, 800, 300, 0, 0, 0);
    XMapWindow (x, window);
    XSync (x, False);
}

ParentWindow::~ParentWindow()
{
    if (display == nullptr)
        return;
    auto* x = static_cast<Display*> (display);
    XDestroyWindow (x, window);
    XCloseDisplay (x);
}

} // namespace oro::test::vst3host
