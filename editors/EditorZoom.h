#pragma once

// How large the editor is drawn: the host's or the desktop's scale times the
// zoom the user chose. The faceplate keeps its logical 800 x 300 coordinates
// at every size; only the transform changes.

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <optional>

namespace oro::editor
{

// The user's zoom choices in percent, in the order the menu lists them.
inline constexpr std::array<int, 5> zoomPercents { 75, 100, 125, 150, 200 };
inline constexpr int defaultZoom = 100;
inline constexpr const char* zoomMenuTitle = "Zoom";

// Menu ids of the zoom items, clear of the option items (1 to 4).
int zoomItemId (int percent);
std::optional<int> zoomForItem (int itemId);
juce::String zoomItemText (int percent);

// The zoom a user chose for one model, remembered in a small settings file
// in the user's config folder (one per model, so each keeps its own). A file
// that is missing, damaged or holds no valid choice reads as 100 %; writing
// replaces the file whole (a temporary file renamed over it), so a reader
// never sees half of it.
class ZoomSetting
{
public:
    explicit ZoomSetting (const juce::String& productName);

    static juce::File fileFor (const juce::String& productName);
    const juce::File& file() const { return settingsFile; }

    int read() const;
    bool write (int percent) const;

    // Whether the user wants the controls' value readouts (on unless turned
    // off), kept in the same file; each write keeps the other choice.
    bool readReadouts() const;
    bool writeReadouts (bool on) const;

    // The settings document's bounds: anything larger is not ours.
    static constexpr std::size_t maximumBytes = 4096;

private:
    struct Choices
    {
        int zoom = defaultZoom;
        bool readouts = true;
    };
    Choices readChoices() const;
    bool writeChoices (const Choices& choices) const;

    juce::File settingsFile;
};

// The desktop's scale as the X settings publish it (GDK's window scale, or
// the font DPI over 96 in quarter steps), 1 when there is none. JUCE itself
// applies it to top-level windows of a program; a plug-in's editor, which
// lives in the host's window, applies it itself.
float desktopScaleFromXSettings();

// The editor's scale: the host's content scale where the host gives one
// (anything but 1), otherwise the desktop's, times the user's zoom.
float editorScale (float hostScale, float desktopScale, int zoomPercent);

} // namespace oro::editor
