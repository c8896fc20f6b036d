#include "Pictures.h"

namespace oro::pictures
{

juce::Image get (const juce::String& resourceName)
{
    int size = 0;
    const auto* data = findResource (resourceName.toRawUTF8(), size);
    if (data == nullptr || size <= 0)
        return {};
    return juce::ImageCache::getFromMemory (data, size);
}

juce::Image ofModel (const juce::String& stem)
{
    return get (juce::String (modelPrefix()) + "_" + stem + "_png");
}

juce::Image dialogButton (int kind)
{
    switch (kind)
    {
        case 3:
        case 4: return get ("button_cancel_png");
        case 5: return get ("button_save_png");
        case 6: return get ("button_load_png");
        case 8: return get ("button_new_folder_png");
        case 9: return get ("button_download_png");
        case 10: return get ("button_overwrite_png");
        default: return get ("button_ok_png");
    }
}

juce::Image dialogIcon (int kind)
{
    switch (kind)
    {
        case 3: return get ("icon_success_png");
        case 4: return get ("icon_failure_png");
        default: return get ("icon_warning_png");
    }
}

} // namespace oro::pictures
