/*
 * Translates zoom percentages to menu ids and back, keeps the zoom and the readout choice in one
 * small XML file per product, and combines the scales into the one the editor is drawn at. Nothing
 * is cached: a read parses the file again, and a write reads both choices, changes one and stores
 * the pair. A file that cannot be read or parsed gives the defaults, not an error.
 */
#include "EditorZoom.h"

#include <processor/SettingsFolder.h>

#include <processor/ConfinedFiles.h>
#include <processor/SafeXml.h>

#include <algorithm>
#include <cmath>

namespace oro::editor
{

namespace
{
    // The five choices take the ids 101 to 105, so they never meet the option items' small
    // numbers.
    constexpr int zoomItemBase = 100;
    constexpr const char* documentTag = "ORO-EDITOR-SETTINGS";
    constexpr const char* zoomAttribute = "zoom";
    constexpr const char* readoutsAttribute = "readouts";

    bool isZoomChoice (int percent)
    {
        return std::find (zoomPercents.begin(), zoomPercents.end(), percent) != zoomPercents.end();
    }
} // namespace

int zoomItemId (int percent)
{
    const auto it = std::find (zoomPercents.begin(), zoomPercents.end(), percent);
    // 125 stands at index 2 and gets 103. A percentage that is not on the list gives 0, which a
    // menu never uses for an item.
    return it == zoomPercents.end() ? 0 : zoomItemBase + 1 + (int) (it - zoomPercents.begin());
}

std::optional<int> zoomForItem (int itemId)
{
    const int index = itemId - zoomItemBase - 1;
    // 103 gives index 2, so 125; a dismissed menu's 0 gives -101 and no zoom.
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
    return settingsFolder().getChildFile (productName + " editor.xml");
}

ZoomSetting::Choices ZoomSetting::readChoices() const
{
    Choices choices;
    const auto data = ConfinedFiles::readRegularFile (settingsFile, maximumBytes);
    if (! data.has_value())
        return choices;
    const auto xml = SafeXml::parse (data->getData(), data->getSize());
    if (xml == nullptr || ! xml->hasTagName (documentTag))
        return choices;
    // Exactly as written: one of the choices in plain digits.
    const auto text = xml->getStringAttribute (zoomAttribute);
    for (const int percent : zoomPercents)
        if (text == juce::String (percent))
            choices.zoom = percent;
    // A missing attribute reads as an empty text, which is not "off", so the readouts stay on.
    choices.readouts = xml->getStringAttribute (readoutsAttribute) != "off";
    return choices;
}

bool ZoomSetting::writeChoices (const Choices& choices) const
{
    // A folder at the file's place stays; anything else there (a link, a
    // device) is replaced by the rename, never written through.
    if ((settingsFile.exists() && ! settingsFile.existsAsFile()) || ! userFolders::makeFolder (settingsFile.getParentDirectory()))
        return false;
    juce::XmlElement xml (documentTag);
    xml.setAttribute (zoomAttribute, choices.zoom);
    if (! choices.readouts)
        xml.setAttribute (readoutsAttribute, "off");
    // The temporary file lies beside its target, and its destructor removes it if the rename did
    // not happen.
    juce::TemporaryFile temporary (settingsFile);
    return xml.writeTo (temporary.getFile()) && temporary.overwriteTargetFileWithTemporary();
}

int ZoomSetting::read() const
{
    return readChoices().zoom;
}

bool ZoomSetting::write (int percent) const
{
    if (! isZoomChoice (percent))
        return false;
    auto choices = readChoices();
    choices.zoom = percent;
    return writeChoices (choices);
}

bool ZoomSetting::readReadouts() const
{
    return readChoices().readouts;
}

bool ZoomSetting::writeReadouts (bool on) const
{
    auto choices = readChoices();
    choices.readouts = on;
    return writeChoices (choices);
}

float editorScale (float hostScale, float desktopScale, int zoomPercent)
{
    // Infinite, NaN or out-of-range scales count as 1. A host scale of 1 lets the desktop's 2
    // through, which at 150 % zoom gives 3; a host scale of 1.5 overrides the desktop's.
    const auto sane = [] (float s) { return std::isfinite (s) && s >= 0.25f && s <= 8.0f ? s : 1.0f; };
    const float base = sane (hostScale) != 1.0f ? sane (hostScale) : sane (desktopScale);
    return base * (float) (isZoomChoice (zoomPercent) ? zoomPercent : defaultZoom) / 100.0f;
}

} // namespace oro::editor
