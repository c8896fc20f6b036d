#include "EditorZoom.h"

#include <processor/ConfinedFiles.h>
#include <processor/SafeXml.h>

#include <algorithm>
#include <cmath>

namespace oro::editor
{

namespace
{
    constexpr int zoomItemBase = 100;
    constexpr const char* documentTag = "ORO-EDITOR-SETTINGS";
    constexpr const char* zoomAttribute = "zoom";

    bool isZoomChoice (int percent)
    {
        return std::find (zoomPercents.begin(), zoomPercents.end(), percent) != zoomPercents.end();
    }
} // namespace

int zoomItemId (int percent)
{
    const auto it = std::find (zoomPercents.begin(), zoomPercents.end(), percent);
    return it == zoomPercents.end() ? 0 : zoomItemBase + 1 + (int) (it - zoomPercents.begin());
}

std::optional<int> zoomForItem (int itemId)
{
    const int index = itemId - zoomItemBase - 1;
    if (index < 0 || index >= (int) zoomPercents.size())
        return std::nullopt;
    return zoomPercents[(size_t) index];
}

juce::String zoomItemText (int percent)
{
    return juce::String (percent) + " %";
}

ZoomSetting::ZoomSetting (const juce::String& productName) : settingsFile (fileFor (productName)) {}

juce::File ZoomSetting::fileFor (const juce::String& productName)
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("Tolvar").getChildFile (productName + " editor.xml");
}

int ZoomSetting::read() const
{
    const auto data = ConfinedFiles::readRegularFile (settingsFile, maximumBytes);
    if (! data.has_value())
        return defaultZoom;
    const auto xml = SafeXml::parse (data->getData(), data->getSize());
    if (xml == nullptr || ! xml->hasTagName (documentTag))
        return defaultZoom;
    const auto text = xml->getStringAttribute (zoomAttribute);
    if (text.isEmpty() || text.length() > 3 || ! text.containsOnly ("0123456789"))
        return defaultZoom;
    const int percent = text.getIntValue();
    return isZoomChoice (percent) ? percent : defaultZoom;
}

bool ZoomSetting::write (int percent) const
{
    if (! isZoomChoice (percent) || ! settingsFile.getParentDirectory().createDirectory())
        return false;
    juce::XmlElement xml (documentTag);
    xml.setAttribute (zoomAttribute, percent);
    juce::TemporaryFile temporary (settingsFile);
    return xml.writeTo (temporary.getFile()) && temporary.overwriteTargetFileWithTemporary();
}

float editorScale (float hostScale, float desktopScale, int zoomPercent)
{
    const auto sane = [] (float s) { return std::isfinite (s) && s >= 0.25f && s <= 8.0f ? s : 1.0f; };
    const float base = sane (hostScale) != 1.0f ? sane (hostScale) : sane (desktopScale);
    return base * (float) (isZoomChoice (zoomPercent) ? zoomPercent : defaultZoom) / 100.0f;
}

} // namespace oro::editor
