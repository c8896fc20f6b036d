// The desktop scale from the X settings. The only file that needs JUCE's X11
// declarations, kept apart so that no other code sees Xlib's macros.

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "EditorZoom.h"

#include <cmath>

namespace oro::editor
{

float desktopScaleFromXSettings()
{
    auto* windowSystem = juce::XWindowSystem::getInstance();
    auto* settings = windowSystem != nullptr ? windowSystem->getXSettings() : nullptr;
    if (settings == nullptr)
        return 1.0f;

    // GDK's integer window scale (GNOME and the desktops that follow it).
    const auto windowScale = settings->getSetting (juce::XWindowSystem::getWindowScalingFactorSettingName());
    if (windowScale.isValid() && windowScale.integerValue >= 1 && windowScale.integerValue <= 4)
        return (float) windowScale.integerValue;

    // The font DPI in 1024ths (KDE, Xfce and others scale through it).
    const auto dpi = settings->getSetting ("Xft/DPI");
    if (dpi.isValid() && dpi.integerValue > 0)
    {
        const double scale = std::round ((double) dpi.integerValue / 1024.0 / 96.0 * 4.0) / 4.0;
        if (scale >= 1.0 && scale <= 4.0)
            return (float) scale;
    }
    return 1.0f;
}

} // namespace oro::editor
