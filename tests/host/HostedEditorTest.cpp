// Each built VST3 bundle's editor in a real X window of our own VST3 host, on
// the private Xvfb display: real pointer events from the X server click and
// turn its controls, and the host's own parameter values show the effect, at
// the host's content scales and the user's zooms too. Screenshots of the
// hosted window go to the artefacts folder.

#include <juce_audio_processors/juce_audio_processors.h>

#include "../common/Sharpness.h"
#include "../common/TestMain.h"
#include "../common/UiTest.h"
#include "PresetDocuments.h"

#include <tools/common/XScreen.h>

#include <AllModelFacts.h>
#include <BuiltPlugins.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace
{
using namespace oro::test;

using Point = juce::Point<int>;
using oro::test::ModelFacts;


// A top-level window at the screen's origin holding the hosted editor.
class HostWindow : public juce::Component
{
public:
    explicit HostWindow (juce::AudioProcessorEditor* e) : editor (e)
    {
        setBounds (0, 0, editor->getWidth(), editor->getHeight());
        addAndMakeVisible (*editor);
        editor->setTopLeftPosition (0, 0);
        addToDesktop (0);
        setVisible (true);
    }
    // The editor goes first: its embedded X window still talks to this
    // window's peer while it is taken down.
    ~HostWindow() override
    {
        editor.reset();
        removeFromDesktop();
    }
    // The window takes the size the plug-in's view asks for.
    void childBoundsChanged (juce::Component* child) override
    {
        if (child == editor.get())
            setSize (child->getWidth(), child->getHeight());
    }
    juce::AudioProcessorEditor& hostedEditor() { return *editor; }

private:
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

void clickAt (Point p)
{
    oro::xscreen::moveTo (p.x, p.y);
    pump (60);
    oro::xscreen::pressButton (true);
    pump (60);
    oro::xscreen::pressButton (false);
    pump (300);
}

void dragUp (Point from, int pixels)
{
    oro::xscreen::moveTo (from.x, from.y);
    pump (60);
    oro::xscreen::pressButton (true);
    pump (60);
    for (int i = 1; i <= 8; ++i)
    {
        oro::xscreen::moveTo (from.x, from.y - pixels * i / 8);
        pump (30);
    }
    oro::xscreen::pressButton (false);
    pump (300);
}

// The screen's top left width x height pixels (from left onwards).
juce::Image grabScreen (int width, int height, int left = 0)
{
    std::vector<std::uint32_t> pixels;
    if (! oro::xscreen::grab (left, 0, width, height, pixels))
        return {};
    juce::Image image (juce::Image::RGB, width, height, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt (x, y, juce::Colour (pixels[(size_t) y * (size_t) width + (size_t) x]));
    return image;
}

bool saveArtefact (const juce::Image& image, const juce::String& name)
{
    const auto file = artefactFolder().getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    return image.isValid() && juce::PNGImageFormat().writeImageToStream (image, out);
}

bool screenshot (const juce::String& name, int width = 800, int height = 300)
{
    return saveArtefact (grabScreen (width, height), name);
}

// How much of the screen differs from plain black: an editor was drawn.
int drawnPixels()
{
    std::vector<std::uint32_t> pixels;
    oro::xscreen::grab (0, 0, 800, 300, pixels);
    int count = 0;
    for (auto p : pixels)
        count += (p & 0xffffffu) != 0 ? 1 : 0;
    return count;
}

class HostedEditor : public ::testing::TestWithParam<const ModelFacts*>
{
protected:
    std::unique_ptr<juce::AudioPluginInstance> load()
    {
        juce::OwnedArray<juce::PluginDescription> types;
        format.findAllTypesForFile (types, builtPluginsOf (GetParam()->id).vst3);
        if (types.size() != 1)
            return {};
        juce::String error;
        auto instance = format.createInstanceFromDescription (*types[0], 48000.0, 512, error);
        if (instance != nullptr)
            instance->prepareToPlay (48000.0, 512);
        return instance;
    }

    float hostValue (juce::AudioPluginInstance& plugin, int index) { return plugin.getParameters()[index]->getValue(); }

    juce::VST3PluginFormat format;
};

TEST_P (HostedEditor, ControlsWorkInARealWindowAndReachTheHost)
{
    const auto& m = *GetParam();
    auto plugin = load();
    ASSERT_TRUE (plugin);
    ASSERT_TRUE (plugin->hasEditor());
    auto window = std::make_unique<HostWindow> (plugin->createEditorIfNeeded());
    pump (1500);
    EXPECT_GT (drawnPixels(), 800 * 300 / 2) << "the editor draws its faceplate";
    EXPECT_TRUE (screenshot (juce::String ("hosted-") + m.pluginCode + "-defaults"));

    const float phaseBefore = hostValue (*plugin, m.indexOfRole ("phaseOn"));
    clickAt (m.phaseCentre);
    EXPECT_EQ (hostValue (*plugin, m.indexOfRole ("phaseOn")), phaseBefore != 0.0f ? 0.0f : 1.0f) << "phase switch";

    clickAt (m.stepLabel);
    EXPECT_NEAR (hostValue (*plugin, m.indexOfRole (m.stepLabelSelector)), m.stepLabelValue, 1.0e-6) << "a printed label selects its step";

    const float gainBefore = hostValue (*plugin, m.indexOfRole (m.gainKnob));
    dragUp (m.gainKnobCentre, 60);
    EXPECT_GT (hostValue (*plugin, m.indexOfRole (m.gainKnob)), gainBefore + 0.05f) << "dragging the gain knob up";
    pump (500);
    EXPECT_TRUE (screenshot (juce::String ("hosted-") + m.pluginCode + "-changed"));

    // The option menu is open when the host closes the editor.
    clickAt ({ 86, 16 });
    EXPECT_TRUE (screenshot (juce::String ("hosted-") + m.pluginCode + "-option-menu"));
    window.reset();
    pump (300);
}

TEST_P (HostedEditor, OpensAndClosesManyTimesWithMenusAndDialogsOpen)
{
    auto plugin = load();
    ASSERT_TRUE (plugin);
    const Point openers[] = { { 86, 16 }, { 350, 15 }, { 21, 13 }, { 0, 0 } }; // option menu, preset menu, about, nothing
    for (int round = 0; round < 8; ++round)
    {
        auto window = std::make_unique<HostWindow> (plugin->createEditorIfNeeded());
        pump (400);
        const auto opener = openers[round % 4];
        if (opener.x > 0)
            clickAt (opener);
        window.reset();
        pump (200);
    }
    // Still a working plug-in afterwards.
    auto window = std::make_unique<HostWindow> (plugin->createEditorIfNeeded());
    pump (800);
    EXPECT_GT (drawnPixels(), 800 * 300 / 2);
    const float before = hostValue (*plugin, GetParam()->indexOfRole ("phaseOn"));
    clickAt (GetParam()->phaseCentre);
    EXPECT_NE (hostValue (*plugin, GetParam()->indexOfRole ("phaseOn")), before);
}

// The preset flows as a user meets them, with real pointer events and keys:
// the first Save As on an empty documents folder, Return in the name box, a
// double-click on a file, and stepping over a file that does not load.
namespace
{
void doubleClickAt (Point p)
{
    oro::xscreen::moveTo (p.x, p.y);
    pump (60);
    for (int i = 0; i < 2; ++i)
    {
        oro::xscreen::pressButton (true);
        pump (30);
        oro::xscreen::pressButton (false);
        pump (60);
    }
    pump (300);
}

void tap (const char* key)
{
    oro::xscreen::tapKey (key);
    pump (200);
}

} // namespace

TEST_P (HostedEditor, PresetFlowsWithRealPointerAndKeys)
{
    const auto& m = *GetParam();
    const char* product = m.name;
    const juce::String ext = m.extension;
    const int output = m.indexOfRole ("outputVol");
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    documents.getChildFile ("Tolvar").deleteRecursively();
    const auto root = documents.getChildFile ("Tolvar/Presets").getChildFile (product);

    auto plugin = load();
    ASSERT_TRUE (plugin);
    auto window = std::make_unique<HostWindow> (plugin->createEditorIfNeeded());
    pump (1200);

    // MENU, then "Save Preset As...", the second item.
    clickAt ({ 86, 16 });
    clickAt ({ 100, 64 });
    pump (500);
    EXPECT_TRUE (root.isDirectory()) << "made for the first Save As";
    EXPECT_TRUE (screenshot (juce::String ("hosted-") + m.pluginCode + "-first-save-as"));

    // Return in the name box saves at once.
    clickAt ({ 300, 273 });
    oro::xscreen::typeText ("First");
    pump (100);
    tap ("Return");
    pump (300);
    EXPECT_TRUE (root.getChildFile ("First" + ext).existsAsFile()) << "Return saved";
    EXPECT_TRUE (screenshot (juce::String ("hosted-") + m.pluginCode + "-return-saved"));

    // Presets that sort after it: Go, a file that does not load, Ice.
    root.getChildFile ("Go" + ext).replaceWithText (presetWithOutput (product, "0.20000"));
    root.getChildFile ("Hold Broken" + ext).replaceWithText ("<tolvarPatch/>");
    root.getChildFile ("Ice" + ext).replaceWithText (presetWithOutput (product, "0.70000"));

    // A double-click on the file (the first in the listing) asks before
    // overwriting it; OK saves.
    const auto savedAt = root.getChildFile ("First" + ext).getLastModificationTime();
    juce::Thread::sleep (1100); // a later modification time
    clickAt ({ 86, 16 });
    clickAt ({ 100, 64 });
    pump (600);
    doubleClickAt ({ 100, 56 });
    EXPECT_TRUE (screenshot (juce::String ("hosted-") + m.pluginCode + "-double-click"));
    clickAt ({ 339, 218 });
    EXPECT_GT (root.getChildFile ("First" + ext).getLastModificationTime(), savedAt) << "the double-click saved after the question";
    pump (400);

    // Stepping goes on past the file that does not load, both ways.
    const struct
    {
        Point button;
        float output;
    } presses[] = { { { 504, 16 }, 0.2f }, { { 504, 16 }, 0.2f }, { { 504, 16 }, 0.7f }, { { 206, 16 }, 0.7f }, { { 206, 16 }, 0.2f } };
    int n = 0;
    for (const auto& press : presses)
    {
        clickAt (press.button);
        pump (300);
        EXPECT_NEAR (hostValue (*plugin, output), press.output, 1.0e-5) << "press " << n;
        if (n++ == 1)
            EXPECT_TRUE (screenshot (juce::String ("hosted-") + m.pluginCode + "-stepped-on-broken"));
    }
    EXPECT_TRUE (screenshot (juce::String ("hosted-") + m.pluginCode + "-stepped-past-broken"));
    window.reset();
    pump (300);
}

// The keys a user reaches for, without touching the mouse in between: Save
// As takes typing at once and one Return saves (into a new sub-folder too,
// or asks before overwriting); Escape closes every dialog and the about
// screen.
namespace
{
// How many pixels of the area differ between two grabs of the screen.
int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return count;
}
} // namespace

TEST_P (HostedEditor, SaveAsReturnAndEscapeWithRealKeys)
{
    const auto& m = *GetParam();
    const juce::String ext = m.extension;
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    documents.getChildFile ("Tolvar").deleteRecursively();
    const auto root = documents.getChildFile ("Tolvar/Presets").getChildFile (m.name);

    auto plugin = load();
    ASSERT_TRUE (plugin);
    auto window = std::make_unique<HostWindow> (plugin->createEditorIfNeeded());
    pump (1200);
    // The knobs' corner, which the browser panel covers with its buttons, and
    // its CANCEL button, which looks the same whatever is typed.
    const juce::Rectangle<int> underButtons (639, 178, 108, 106);
    const juce::Rectangle<int> cancelButton (639, 254, 108, 30);
    const juce::Rectangle<int> dialogArea (200, 100, 400, 100);
    juce::Image browserShown, idle;
    const auto openSaveAs = [] {
        clickAt ({ 86, 16 });
        clickAt ({ 100, 64 });
        pump (500);
    };
    // Save As, a name typed without a click, Return: what the screen shows then.
    const auto returnAfterTyping = [&] (const std::string& name) {
        openSaveAs();
        if (browserShown.isNull())
            browserShown = grabScreen (800, 300);
        oro::xscreen::typeText (name.c_str());
        pump (100);
        tap ("Return");
        pump (300);
        return grabScreen (800, 300);
    };
    // Escape closes a dialog shown over the panel and leaves the panel.
    const auto escapeLeavesThePanel = [&] (const juce::Image& dialogShown, const char* dialog) {
        tap ("Escape");
        pump (300);
        const auto after = grabScreen (800, 300);
        EXPECT_GT (differingPixels (dialogShown, after, dialogArea), 1000) << dialog << " closed";
        EXPECT_EQ (differingPixels (browserShown, after, cancelButton), 0) << "the panel stays after " << dialog;
    };
    const auto escapeClosesThePanel = [&] {
        tap ("Escape");
        pump (300);
        EXPECT_EQ (differingPixels (idle, grabScreen (800, 300), underButtons), 0) << "Escape closed the panel";
    };

    idle = returnAfterTyping ("Typed");
    EXPECT_TRUE (root.getChildFile ("Typed" + ext).existsAsFile()) << "typed without a click, saved by one Return";
    EXPECT_GT (differingPixels (browserShown, idle, underButtons), 1000) << "the panel closed";

    returnAfterTyping ("Drums/My Kick");
    EXPECT_TRUE (root.getChildFile ("Drums/My Kick" + ext).existsAsFile()) << "one Return makes the sub-folder and saves";

    // An existing name: Return asks first; Escape answers the question with
    // CANCEL and keeps the panel, a second Escape closes the panel.
    const auto savedAt = root.getChildFile ("Typed" + ext).getLastModificationTime();
    const auto asking = returnAfterTyping ("Typed");
    EXPECT_TRUE (saveArtefact (asking, juce::String ("hosted-") + m.pluginCode + "-return-asks"));
    escapeLeavesThePanel (asking, "the overwrite question");
    escapeClosesThePanel();
    EXPECT_EQ (root.getChildFile ("Typed" + ext).getLastModificationTime(), savedAt) << "nothing was overwritten";

    // A name that the rules take but no file system holds (with its
    // extension it is longer than 255 bytes): Return reports the failure in
    // the alert, which Escape closes, leaving the panel for another name.
    const auto failureShown = returnAfterTyping (std::string (252, 'n'));
    EXPECT_TRUE (saveArtefact (failureShown, juce::String ("hosted-") + m.pluginCode + "-write-failed"));
    escapeLeavesThePanel (failureShown, "the failure alert");
    escapeClosesThePanel();

    // The new-folder dialog inside the panel.
    openSaveAs();
    clickAt ({ 693, 193 });
    const auto newFolderShown = grabScreen (800, 300);
    EXPECT_TRUE (saveArtefact (newFolderShown, juce::String ("hosted-") + m.pluginCode + "-new-folder"));
    escapeLeavesThePanel (newFolderShown, "the new-folder dialog");
    escapeClosesThePanel();

    // The about screen.
    clickAt ({ 21, 13 });
    const auto aboutShown = grabScreen (800, 300);
    EXPECT_GT (differingPixels (idle, aboutShown, { 186, 31, 430, 240 }), 10000) << "the about screen shows";
    tap ("Escape");
    pump (300);
    EXPECT_EQ (differingPixels (idle, grabScreen (800, 300), { 186, 31, 430, 240 }), 0) << "Escape closed the about screen";

    window.reset();
    pump (300);
}

// Fine moves as a mix engineer makes them: Shift slows a drag down tenfold,
// a wheel notch on a selector is one step, and a right-click opens a menu
// without moving the knob.
TEST_P (HostedEditor, FineMovesWheelStepsAndRightClicksWithRealEvents)
{
    const auto& m = *GetParam();
    auto plugin = load();
    ASSERT_TRUE (plugin);
    auto window = std::make_unique<HostWindow> (plugin->createEditorIfNeeded());
    pump (1200);

    const float start = hostValue (*plugin, m.indexOfRole (m.gainKnob));
    dragUp (m.gainKnobCentre, 40);
    const float plain = hostValue (*plugin, m.indexOfRole (m.gainKnob)) - start;
    EXPECT_GT (plain, 0.1f);
    oro::xscreen::pressKey ("Shift_L", true);
    pump (60);
    const float beforeFine = hostValue (*plugin, m.indexOfRole (m.gainKnob));
    dragUp (m.gainKnobCentre, 40);
    oro::xscreen::pressKey ("Shift_L", false);
    pump (60);
    const float fine = hostValue (*plugin, m.indexOfRole (m.gainKnob)) - beforeFine;
    EXPECT_NEAR (fine, plain / 10.0f, plain / 100.0f) << "a Shift-drag moves a tenth as far";

    // Wheel notches (X buttons 4 up, 5 down) over the selector.
    const auto notch = [&] (int button) {
        oro::xscreen::moveTo (m.stepLabel.x, m.stepLabel.y);
        pump (60);
        oro::xscreen::pressButton (true, button);
        oro::xscreen::pressButton (false, button);
        pump (200);
    };
    const float midBefore = hostValue (*plugin, m.indexOfRole (m.stepLabelSelector));
    notch (4);
    EXPECT_NEAR (hostValue (*plugin, m.indexOfRole (m.stepLabelSelector)) - midBefore, m.stepLabelStep, 1.0e-5) << "one notch up, one step";
    notch (4);
    notch (5);
    EXPECT_NEAR (hostValue (*plugin, m.indexOfRole (m.stepLabelSelector)) - midBefore, m.stepLabelStep, 1.0e-5) << "and one down";

    // A right-click (dragged, as a hand does) leaves the knob where it is and
    // opens the menu at the press, whose item resets the knob to its
    // double-click value.
    const float beforeRight = hostValue (*plugin, m.indexOfRole (m.gainKnob));
    oro::xscreen::moveTo (m.gainKnobCentre.x, m.gainKnobCentre.y);
    pump (60);
    oro::xscreen::pressButton (true, 3);
    pump (60);
    oro::xscreen::moveTo (m.gainKnobCentre.x, m.gainKnobCentre.y - 30);
    pump (60);
    oro::xscreen::pressButton (false, 3);
    pump (400);
    EXPECT_EQ (hostValue (*plugin, m.indexOfRole (m.gainKnob)), beforeRight) << "the right-click moved nothing";
    EXPECT_TRUE (screenshot (juce::String ("hosted-") + m.pluginCode + "-parameter-menu", 800, 300));
    clickAt ({ m.gainKnobCentre.x + 30, m.gainKnobCentre.y + 12 });
    EXPECT_EQ (hostValue (*plugin, m.indexOfRole (m.gainKnob)), 0.5f) << "Reset to default";

    window.reset();
    pump (300);
}

// The right-click menu opens at the pointer, as menus open, to its right and
// below it: not to its left over the neighbouring knob. Its "Enter value..."
// takes a value in the faceplate's words from the keys: Return sets it,
// Escape leaves it, a value out of range is told in the alert and changes
// nothing.
TEST_P (HostedEditor, TheParameterMenuOpensAtThePointerAndTakesTypedValues)
{
    const auto& m = *GetParam();
    auto plugin = load();
    ASSERT_TRUE (plugin);
    auto window = std::make_unique<HostWindow> (plugin->createEditorIfNeeded());
    // The window right of the middle of the screen, where the framework's
    // default places a menu left of the pointer.
    const int left = 1000;
    window->setTopLeftPosition (left, 0);
    pump (1200);
    const auto grabScreen = [left] (int width, int height) { return ::grabScreen (width, height, left); };
    const auto screenshot = [&grabScreen] (const juce::String& name) { return saveArtefact (grabScreen (800, 300), name); };

    // The screen until a condition holds of it, for at most five seconds: a
    // busy machine may show a window late.
    const auto waitForScreen = [&] (const std::function<bool (const juce::Image&)>& condition) {
        for (int i = 0; i < 100; ++i)
        {
            if (condition (grabScreen (800, 300)))
                return true;
            pump (50);
        }
        return false;
    };

    const Point knob = m.gainKnobCentre;
    const juce::Rectangle<int> leftBelow (knob.x - 120, knob.y + 4, 110, 30), rightBelow (knob.x + 4, knob.y + 4, 90, 30);
    const auto before = grabScreen (800, 300);
    // A right-click on the knob, until the menu shows right of and below the
    // pointer (compared with the screen as the pointer got there, before
    // the knob's readout shows).
    const auto openMenu = [&] {
        oro::xscreen::moveTo (knob.x + left, knob.y);
        pump (60);
        const auto closed = grabScreen (800, 300);
        oro::xscreen::pressButton (true, 3);
        pump (60);
        oro::xscreen::pressButton (false, 3);
        EXPECT_TRUE (waitForScreen ([&] (const juce::Image& now) { return differingPixels (closed, now, rightBelow) > 500; }))
            << "the menu opened right of and below the pointer";
        pump (100);
    };
    openMenu();
    const auto shown = grabScreen (800, 300);
    EXPECT_TRUE (saveArtefact (shown, juce::String ("hosted-") + m.pluginCode + "-parameter-menu-at-pointer"));
    EXPECT_EQ (differingPixels (before, shown, leftBelow), 0) << "nothing opened left of the pointer";
    tap ("Escape");
    EXPECT_TRUE (waitForScreen ([&] (const juce::Image& now) { return differingPixels (shown, now, rightBelow) > 500; })) << "Escape closed the menu";

    // Left of the knob's centre, where the entry box shows and the menu
    // (right of the pointer) does not.
    const juce::Rectangle<int> entryLeft (knob.x - 50, knob.y - 9, 44, 8);
    const auto enterValue = [&] (const char* text, const char* key) {
        const auto before = grabScreen (800, 300);
        openMenu();
        tap ("Down");
        tap ("Down"); // Reset to default, Enter value...
        tap ("Return");
        EXPECT_TRUE (waitForScreen ([&] (const juce::Image& now) { return differingPixels (before, now, entryLeft) > 100; }))
            << "the entry box shows";
        pump (100);
        oro::xscreen::typeText (text);
        pump (100);
        if (std::string (text) == "+3.5")
            EXPECT_TRUE (screenshot (juce::String ("hosted-") + m.pluginCode + "-value-entry"));
        tap (key);
        pump (400);
    };
    enterValue ("+3.5", "Return");
    for (int i = 0; i < 100 && hostValue (*plugin, m.indexOfRole (m.gainKnob)) != 0.675f; ++i)
        pump (50);
    EXPECT_EQ (hostValue (*plugin, m.indexOfRole (m.gainKnob)), 0.675f) << "+3.5 set by Return";
    EXPECT_TRUE (screenshot (juce::String ("hosted-") + m.pluginCode + "-value-entered"));

    enterValue ("", "Return");
    EXPECT_EQ (hostValue (*plugin, m.indexOfRole (m.gainKnob)), 0.675f) << "the box opens with the value as it is";

    enterValue ("-2", "Escape");
    EXPECT_EQ (hostValue (*plugin, m.indexOfRole (m.gainKnob)), 0.675f) << "Escape leaves the value";

    const auto idle = grabScreen (800, 300);
    enterValue ("+12", "Return");
    EXPECT_EQ (hostValue (*plugin, m.indexOfRole (m.gainKnob)), 0.675f) << "a value outside the marks changes nothing";
    // Above the knob's readout, which shows while the pointer rests there.
    const juce::Rectangle<int> alertArea (300, 60, 300, 60);
    EXPECT_TRUE (waitForScreen ([&] (const juce::Image& now) { return differingPixels (idle, now, alertArea) > 1000; })) << "the alert tells why";
    EXPECT_TRUE (saveArtefact (grabScreen (800, 300), juce::String ("hosted-") + m.pluginCode + "-value-out-of-range"));
    tap ("Return"); // its OK
    EXPECT_TRUE (waitForScreen ([&] (const juce::Image& now) { return differingPixels (idle, now, alertArea) == 0; }))
        << "Return closed the alert";

    window.reset();
    pump (300);
}

// A question opened from the option menu takes the keys, also after another
// window of the host had the keyboard focus: Return answers OK, Escape
// answers CANCEL, and none reaches the other window.
TEST_P (HostedEditor, AQuestionTakesTheKeysFromTheHostsWindow)
{
    const auto& m = *GetParam();
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    documents.getChildFile ("Tolvar").deleteRecursively();
    const auto preset = documents.getChildFile ("Tolvar/Presets").getChildFile (m.name).getChildFile (juce::String ("Typed") + m.extension);

    auto plugin = load();
    ASSERT_TRUE (plugin);
    auto window = std::make_unique<HostWindow> (plugin->createEditorIfNeeded());
    pump (1200);

    struct HostsMainWindow : juce::Component
    {
        int keys = 0;
        bool keyPressed (const juce::KeyPress&) override { ++keys; return true; }
    } hosts;
    hosts.setWantsKeyboardFocus (true);
    hosts.setBounds (0, 400, 300, 100);
    hosts.addToDesktop (0);
    hosts.setVisible (true);
    const auto hostTakesTheKeys = [&] {
        hosts.toFront (true);
        hosts.grabKeyboardFocus();
        pump (300);
    };
    const auto savePreset = [] {
        clickAt ({ 86, 16 });
        clickAt ({ 100, 42 }); // MENU, Save Preset
        pump (400);
    };

    // Saved as a preset of its own first (the browser's name box takes the
    // keys), so that Save Preset has a file to ask about.
    hostTakesTheKeys();
    clickAt ({ 86, 16 });
    clickAt ({ 100, 64 }); // MENU, Save Preset As...
    pump (500);
    oro::xscreen::typeText ("Typed");
    tap ("Return");
    pump (400);
    ASSERT_TRUE (preset.existsAsFile());
    const auto firstSaved = preset.getLastModificationTime();
    juce::Thread::sleep (1100); // a later modification time

    const auto idle = grabScreen (800, 300);
    const auto answer = [&] (const char* key) {
        hostTakesTheKeys();
        savePreset(); // asks before overwriting
        EXPECT_GT (differingPixels (idle, grabScreen (800, 300), { 200, 100, 400, 100 }), 1000) << "the question shows";
        tap (key);
        pump (400);
        EXPECT_EQ (differingPixels (idle, grabScreen (800, 300), { 200, 100, 400, 100 }), 0) << key << " answered the question";
    };
    answer ("Escape");
    EXPECT_EQ (preset.getLastModificationTime(), firstSaved) << "Escape: CANCEL";
    answer ("Return");
    EXPECT_GT (preset.getLastModificationTime(), firstSaved) << "Return: OK, overwritten";
    EXPECT_EQ (hosts.keys, 0) << "the host's window got the question's keys";

    hosts.removeFromDesktop();
    window.reset();
    pump (300);
}

// A DAW on a HiDPI screen sets the view's content scale; a user whose host
// does not scale picks a zoom. Either way the window gets the scaled size,
// the pictures are the sharp 2x set from 150 % on, and a click at the scaled
// place of a control hits it.
TEST_P (HostedEditor, FollowsTheHostsContentScaleAndTheUsersZoom)
{
    const auto& m = *GetParam();
    auto plugin = load();
    ASSERT_TRUE (plugin);
    const auto at = [] (Point p, float scale) { return Point { juce::roundToInt ((float) p.x * scale), juce::roundToInt ((float) p.y * scale) }; };

    juce::Image oneX;
    for (const float scale : { 1.0f, 1.5f, 2.0f })
    {
        SCOPED_TRACE (scale);
        const int width = juce::roundToInt (800 * scale), height = juce::roundToInt (300 * scale);
        auto window = std::make_unique<HostWindow> (plugin->createEditorIfNeeded());
        window->hostedEditor().setScaleFactor (scale); // the host's content scale, as a DAW sets it
        pump (1500);
        EXPECT_EQ (window->getWidth(), width);
        EXPECT_EQ (window->getHeight(), height);
        const auto shot = grabScreen (width, height);
        const auto percent = juce::String (juce::roundToInt (scale * 100));
        EXPECT_TRUE (saveArtefact (shot, juce::String ("hosted-") + m.pluginCode + "-host-scale-" + percent));
        if (scale == 1.0f)
            oneX = shot;
        else
        {
            const double ratio = oro::test::edgeEnergy (shot) / oro::test::edgeEnergy (oro::test::upscaledWithTriangleFilter (oneX, width, height));
            std::cout << m.pluginCode << " at host scale " << scale << ": edge energy " << ratio << " times the 1x screen upscaled\n";
            EXPECT_GT (ratio, 1.5);
        }

        const float phaseBefore = hostValue (*plugin, m.indexOfRole ("phaseOn"));
        clickAt (at (m.phaseCentre, scale));
        EXPECT_EQ (hostValue (*plugin, m.indexOfRole ("phaseOn")), phaseBefore != 0.0f ? 0.0f : 1.0f) << "phase switch";
        clickAt (at (m.phaseCentre, scale));
        plugin->getParameters()[m.indexOfRole (m.stepLabelSelector)]->setValueNotifyingHost (0.0f);
        pump (400);
        clickAt (at (m.stepLabel, scale));
        EXPECT_NEAR (hostValue (*plugin, m.indexOfRole (m.stepLabelSelector)), m.stepLabelValue, 1.0e-6) << "a printed label selects its step";
        const float gainBefore = hostValue (*plugin, m.indexOfRole (m.gainKnob));
        dragUp (at (m.gainKnobCentre, scale), juce::roundToInt (60 * scale));
        EXPECT_NEAR (hostValue (*plugin, m.indexOfRole (m.gainKnob)), gainBefore + 0.24f, 0.03f) << "60 logical pixels of the 250 the range takes";
        plugin->getParameters()[m.indexOfRole (m.gainKnob)]->setValueNotifyingHost (gainBefore);
        if (scale == 2.0f)
        {
            // The option menu and its zoom choices at the editor's scale.
            clickAt (at ({ 86, 16 }, scale));
            for (int i = 0; i < 6; ++i)
                tap ("Down"); // to Zoom
            tap ("Right");
            EXPECT_TRUE (screenshot (juce::String ("hosted-") + m.pluginCode + "-host-scale-200-zoom-menu", width, height + 200));
            juce::PopupMenu::dismissAllActiveMenus();
            pump (300);
        }
        window.reset();
        pump (300);
    }

    // Every zoom a user can choose, remembered in the settings file that new
    // editors read.
    const auto settings = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                              .getChildFile (".config/Tolvar")
                              .getChildFile (juce::String (m.name) + " editor.xml");
    ASSERT_TRUE (settings.getParentDirectory().createDirectory());
    for (const int zoom : { 75, 100, 125, 150, 200 })
    {
        SCOPED_TRACE (zoom);
        ASSERT_TRUE (settings.replaceWithText ("<ORO-EDITOR-SETTINGS zoom=\"" + juce::String (zoom) + "\"/>"));
        auto window = std::make_unique<HostWindow> (plugin->createEditorIfNeeded());
        pump (1200);
        const int width = 800 * zoom / 100, height = 300 * zoom / 100;
        EXPECT_EQ (window->getWidth(), width);
        EXPECT_EQ (window->getHeight(), height);
        EXPECT_TRUE (screenshot (juce::String ("hosted-") + m.pluginCode + "-zoom-" + juce::String (zoom), width, height));
        const float phaseBefore = hostValue (*plugin, m.indexOfRole ("phaseOn"));
        clickAt (at (m.phaseCentre, (float) zoom / 100.0f));
        EXPECT_NE (hostValue (*plugin, m.indexOfRole ("phaseOn")), phaseBefore) << "phase switch";
        window.reset();
        pump (300);
    }

    // Chosen live in the option menu, with the pointer and the keys: the
    // host's window takes the new size at once and the choice is written.
    ASSERT_TRUE (settings.replaceWithText ("<ORO-EDITOR-SETTINGS zoom=\"100\"/>"));
    auto window = std::make_unique<HostWindow> (plugin->createEditorIfNeeded());
    pump (1200);
    clickAt ({ 86, 16 });
    for (int i = 0; i < 6; ++i)
        tap ("Down"); // past Save Preset, Save Preset As..., Restore Factory Presets..., User Manual, Tolvar Website to Zoom
    tap ("Right");    // its first item, 75 %
    for (int i = 0; i < 3; ++i)
        tap ("Down");
    tap ("Return");   // 150 %
    pump (800);
    EXPECT_EQ (window->getWidth(), 1200);
    EXPECT_EQ (window->getHeight(), 450);
    EXPECT_TRUE (screenshot (juce::String ("hosted-") + m.pluginCode + "-zoomed-live-to-150", 1200, 450));
    EXPECT_TRUE (settings.loadFileAsString().contains ("zoom=\"150\""));
    pump (1300); // after the editor's check of the host's answer: still there
    EXPECT_EQ (window->getWidth(), 1200);
    const float phaseBefore = hostValue (*plugin, m.indexOfRole ("phaseOn"));
    clickAt (at (m.phaseCentre, 1.5f));
    EXPECT_NE (hostValue (*plugin, m.indexOfRole ("phaseOn")), phaseBefore);
    window.reset();
    pump (300);
    settings.deleteFile();
}

} // namespace

//==============================================================================
// The desktop's own scale, published by an XSETTINGS manager as GNOME's
// settings daemon does on a HiDPI screen.

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace
{
// xsettingsd on the test's display, publishing a window scale (and the
// matching font DPI) until it goes.
class DesktopScaleSettings
{
public:
    explicit DesktopScaleSettings (int scale)
    {
        // A desktop also has a window manager that publishes the work area;
        // the framework reads a display's scale only where there is one.
        oro::xscreen::publishWorkArea (0, 0, 1920, 1080);
        config.getFile().replaceWithText ("Gdk/WindowScalingFactor " + juce::String (scale) + "\nXft/DPI " + juce::String (96 * 1024 * scale) + "\n");
        const auto path = config.getFile().getFullPathName().toStdString();
        std::string program = "xsettingsd", flag = "-c", file = path;
        char* argv[] = { program.data(), flag.data(), file.data(), nullptr };
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init (&quiet);
        posix_spawn_file_actions_addopen (&quiet, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp (&pid, "xsettingsd", &quiet, nullptr, argv, environ) != 0)
            pid = 0;
        posix_spawn_file_actions_destroy (&quiet);
        for (int i = 0; i < 100 && pid > 0 && ! oro::xscreen::selectionHasOwner ("_XSETTINGS_S0"); ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (50));
    }
    ~DesktopScaleSettings()
    {
        if (pid > 0)
        {
            kill (pid, SIGTERM);
            waitpid (pid, nullptr, 0);
        }
    }
    bool isPublished() const { return pid > 0 && oro::xscreen::selectionHasOwner ("_XSETTINGS_S0"); }

private:
    juce::TemporaryFile config;
    pid_t pid = 0;
};

// Where the host gives no content scale, the editor in the host's window
// takes the desktop's; a host's own scale wins over it. Both plug-in formats.
TEST_P (HostedEditor, FollowsTheDesktopScaleWhereTheHostGivesNone)
{
    const auto& m = *GetParam();
    const DesktopScaleSettings desktop (2);
    ASSERT_TRUE (desktop.isPublished()) << "xsettingsd did not take the display's settings";

    juce::VST3PluginFormat vst3;
    juce::LV2PluginFormat lv2;
    for (auto* format : { static_cast<juce::AudioPluginFormat*> (&vst3), static_cast<juce::AudioPluginFormat*> (&lv2) })
    {
        SCOPED_TRACE (format->getName().toStdString());
        // JUCE's LV2 host finds a plug-in by its URI once it has searched the
        // bundle's folder.
        juce::String identifier = builtPluginsOf (m.id).vst3;
        if (format == &lv2)
        {
            format->searchPathsForPlugins (juce::FileSearchPath (juce::File (builtPluginsOf (m.id).lv2).getParentDirectory().getFullPathName()), true, false);
            identifier = m.lv2Uri;
        }
        juce::OwnedArray<juce::PluginDescription> types;
        format->findAllTypesForFile (types, identifier);
        ASSERT_EQ (types.size(), 1);
        juce::String error;
        auto plugin = format->createInstanceFromDescription (*types[0], 48000.0, 512, error);
        ASSERT_TRUE (plugin) << error;
        {
            HostWindow window (plugin->createEditorIfNeeded());
            pump (1500);
            EXPECT_EQ (window.getWidth(), 1600);
            EXPECT_EQ (window.getHeight(), 600);
            EXPECT_TRUE (screenshot (juce::String ("hosted-") + m.pluginCode + "-" + format->getName() + "-desktop-scale-200", 1600, 600));
            const float phaseBefore = hostValue (*plugin, m.indexOfRole ("phaseOn"));
            clickAt ({ m.phaseCentre.x * 2, m.phaseCentre.y * 2 });
            if (format == &vst3) // JUCE's LV2 host does not read our parameters back
                EXPECT_NE (hostValue (*plugin, m.indexOfRole ("phaseOn")), phaseBefore) << "phase switch";
        }
        pump (300);
        {
            HostWindow window (plugin->createEditorIfNeeded());
            window.hostedEditor().setScaleFactor (1.5f);
            pump (1500);
            EXPECT_EQ (window.getWidth(), 1200) << "the host's own scale wins";
            EXPECT_EQ (window.getHeight(), 450);
        }
        pump (300);
    }
}

INSTANTIATE_TEST_SUITE_P (BothModels, HostedEditor, ::testing::ValuesIn (oro::test::allModelFacts()),
                          [] (const ::testing::TestParamInfo<const ModelFacts*>& info) { return std::string (info.param->pluginCode); });

} // namespace

//==============================================================================
// The Standalone programs on the same display.

namespace
{
struct Program
{
    const char* path;
    const char* name;
};

class StandaloneProgram : public ::testing::TestWithParam<Program>
{
};

std::vector<Program> everyProgram()
{
    std::vector<Program> programs;
    for (const auto* f : oro::test::allModelFacts())
        programs.push_back ({ oro::test::builtPluginsOf (f->id).standalone, f->name });
    return programs;
}

void PrintTo (const Program& p, std::ostream* os)
{
    *os << p.name;
}

// What the whole screen shows: how many pixels are not black and the area
// they cover. The picture goes to the artefacts.
struct ScreenContent
{
    int drawnPixels = 0;
    juce::Rectangle<int> drawnArea;
};

ScreenContent screenContent (const juce::String& artefact)
{
    const int width = 1920, height = 1080; // the private display's screen
    const auto image = grabScreen (width, height);
    ScreenContent content;
    if (! image.isValid())
        return content;
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((image.getPixelAt (x, y).getARGB() & 0xffffffu) != 0)
            {
                ++content.drawnPixels;
                left = std::min (left, x);
                right = std::max (right, x);
                top = std::min (top, y);
                bottom = std::max (bottom, y);
            }
    if (right >= 0)
        content.drawnArea = { left, top, right - left + 1, bottom - top + 1 };
    saveArtefact (image, artefact);
    return content;
}

// Starts the program, lets it show its window, asks it to quit (Ctrl+C in its
// terminal) and expects it to close and exit with 0. What the screen showed
// meanwhile is returned, less what it showed before.
ScreenContent runAndQuit (const Program& program, const juce::String& artefact)
{
    const auto before = screenContent (artefact + "-empty");
    pid_t pid = 0;
    char* argv[] = { const_cast<char*> (program.path), nullptr };
    EXPECT_EQ (posix_spawn (&pid, program.path, nullptr, nullptr, argv, environ), 0);
    if (pid <= 0)
        return {};
    std::this_thread::sleep_for (std::chrono::milliseconds (4000));
    auto shown = screenContent (artefact);
    shown.drawnPixels -= before.drawnPixels;

    EXPECT_EQ (kill (pid, SIGINT), 0);
    int status = -1;
    pid_t done = 0;
    for (int i = 0; i < 100 && done == 0; ++i)
    {
        done = waitpid (pid, &status, WNOHANG);
        if (done == 0)
            std::this_thread::sleep_for (std::chrono::milliseconds (100));
    }
    if (done == 0)
    {
        kill (pid, SIGKILL);
        waitpid (pid, &status, 0);
        ADD_FAILURE() << "did not quit within 10 s";
    }
    else
        EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0) << "status " << status;
    return shown;
}
} // namespace

TEST_P (StandaloneProgram, ShowsItsEditorAndQuitsCleanlyWhenAsked)
{
    const auto& program = GetParam();
    ASSERT_TRUE (juce::File (program.path).existsAsFile()) << program.path;
    const auto shown = runAndQuit (program, juce::String ("standalone-") + program.name);
    EXPECT_GT (shown.drawnPixels, 800 * 300 / 2) << "the window shows the faceplate";
}

// On a desktop scaled to 2 the program's window and its faceplate are twice
// the size (the framework scales the program's own windows).
TEST_P (StandaloneProgram, FollowsTheDesktopScale)
{
    const auto& program = GetParam();
    const DesktopScaleSettings desktop (2);
    ASSERT_TRUE (desktop.isPublished());
    const auto shown = runAndQuit (program, juce::String ("standalone-") + program.name + "-desktop-scale-200");
    EXPECT_GE (shown.drawnArea.getWidth(), 1600);
    EXPECT_GE (shown.drawnArea.getHeight(), 600);
    EXPECT_GT (shown.drawnPixels, 1600 * 600 / 2) << "the window shows the faceplate at twice the size";
}

INSTANTIATE_TEST_SUITE_P (BothModels, StandaloneProgram,
                          ::testing::ValuesIn (everyProgram()),
                          [] (const ::testing::TestParamInfo<Program>& info) { return std::string (info.param.name).substr (4); });

int main (int argc, char** argv)
{
    return oro::test::runAllTests (argc, argv);
}
