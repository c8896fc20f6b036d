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

juce::Image dialogButton (ButtonPicture kind)
{
    switch (kind)
    {
        case ButtonPicture::cancel: return get ("button_cancel_png");
        case ButtonPicture::save: return get ("button_save_png");
        case ButtonPicture::load: return get ("button_load_png");
        case ButtonPicture::newFolder: return get ("button_new_folder_png");
        case ButtonPicture::download: return get ("button_download_png");
        case ButtonPicture::overwrite: return get ("button_overwrite_png");
        case ButtonPicture::ok: break;
    }
    return get ("button_ok_png");
}

juce::Image dialogIcon (DialogIcon kind)
{
    switch (kind)
    {
        case DialogIcon::success: return get ("icon_success_png");
        case DialogIcon::failure: return get ("icon_failure_png");
        case DialogIcon::warning: break;
    }
    return get ("icon_warning_png");
}

} // namespace oro::pictures
