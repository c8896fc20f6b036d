/*
 * Turns resource names into images: a stem gets "_png" or "_2x_png" appended, a finder looks the
 * name up, and JUCE's image cache decodes the bytes. ModelPictures and the shared functions both
 * go through decode with a finder of their own. The 1x picture is fetched at once, while the 2x
 * one is handed on as a function to call later.
 */
#include "Pictures.h"

namespace oro::pictures
{

namespace
{
    juce::Image decode (ResourceFinder find, const juce::String& resourceName)
    {
        if (find == nullptr)
            return {};
        int size = 0;
        const auto* data = find (resourceName.toRawUTF8(), size);
        if (data == nullptr || size <= 0)
            return {};
        return juce::ImageCache::getFromMemory (data, size);
    }
} // namespace

juce::Image ModelPictures::get (const juce::String& resourceName) const
{
    return decode (find, resourceName);
}

ScaledImage ModelPictures::ofModel (const juce::String& stem) const
{
    const auto name = juce::String (prefix) + "_" + stem;
    // The lambda captures copies of the finder and the name, not this, so it still works after the
    // ModelPictures is gone.
    const auto finder = find;
    return { decode (finder, name + "_png"), [finder, name] { return decode (finder, name + "_2x_png"); } };
}

juce::Image get (const juce::String& resourceName)
{
    return decode (&findSharedResource, resourceName);
}

ScaledImage scaled (const juce::String& stem)
{
    return { get (stem + "_png"), [stem] { return get (stem + "_2x_png"); } };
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
    // ButtonPicture::ok and values outside the enum both end here.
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
