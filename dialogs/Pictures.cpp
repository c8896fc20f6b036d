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

ScaledImage scaled (const juce::String& stem)
{
    return { get (stem + "_png"), [stem] { return get (stem + "_2x_png"); } };
}

ScaledImage ofModel (const juce::String& stem)
{
    return scaled (juce::String (modelPrefix()) + "_" + stem);
}

ScaledImage dialogButton (ButtonPicture kind)
{
    switch (kind)
    {
        case ButtonPicture::cancel: return scaled ("button_cancel");
        case ButtonPicture::save: return scaled ("button_save");
        case ButtonPicture::load: return scaled ("button_load");
        case ButtonPicture::newFolder: return scaled ("button_new_folder");
        case ButtonPicture::download: return scaled ("button_download");
        case ButtonPicture::overwrite: return scaled ("button_overwrite");
        case ButtonPicture::ok: break;
    }
    return scaled ("button_ok");
}

ScaledImage dialogIcon (DialogIcon kind)
{
    switch (kind)
    {
        case DialogIcon::success: return scaled ("icon_success");
        case DialogIcon::failure: return scaled ("icon_failure");
        case DialogIcon::warning: break;
    }
    return scaled ("icon_warning");
}

} // namespace oro::pictures
