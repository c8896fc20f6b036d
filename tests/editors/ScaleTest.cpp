// The editor at a host's content scales and at the user's zooms: the 2x
// artwork on screen, clicks at scaled coordinates landing on the same
// hotspots, the zoom choice with its settings file, and the memory the
// picture sets take.

#include "../common/Sharpness.h"
#include "../common/UiTest.h"
#include "../processor/ModelUnderTest.h"

#include <ProductIdentity.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

namespace
{
using namespace oro;
using namespace oro::test;

// Bounds and hotspots come in the editor's unscaled coordinates, 800 by 300 for the whole
// faceplate, so a test that clicks has to multiply them by the effective scale first.
const auto& modelLayout()
{
    return oro::plugin::Model::layout();
}

// Starts the names of the model's own pictures as well as those of the saved artefacts.
const juce::String modelName = modelFacts().id;

// Writes the raw text past ZoomSetting::write, so a test decides exactly what the file holds. Call
// it before constructing an Editor: the editor opens at the zoom it finds stored, and a choice
// left by an earlier test would otherwise change the sizes expected here.
void writeZoomSetting (const juce::String& content)
{
    const auto file = editor::ZoomSetting::fileFor (Processor::productName());
    file.getParentDirectory().createDirectory();
    file.replaceWithText (content);
}

void saveArtefact (const juce::Image& image, const juce::String& name)
{
    const auto file = artefactFolder().getChildFile (name + ".png");
    // A FileOutputStream on an existing file continues at its end, so without this a second run
    // would append its picture to the old one.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}

// The second field of /proc/self/statm is the resident set in pages, so 25600 pages of 4096 bytes
// give 100 MB. If the file can't be read, both counts stay 0 and so does the result.
long residentBytes()
{
    std::ifstream statm ("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf (_SC_PAGESIZE);
}
} // namespace

TEST (EditorScale, AtTwoXTheFaceplateIsTheTwoXArtworkAndSharperThanTheOneXUpscaled)
{
    Processor processor;
    Editor editor (processor);
    const auto art = oro::plugin::Model::pictures().get (modelName + "_background_2x_png");
    // The editor is 800 logical pixels wide, so its 2x picture has to be 1600. Any other width
    // would make the pixel comparison below meaningless.
    ASSERT_EQ (art.getWidth(), 1600);

    // The faceplate alone is the 2x picture, pixel for pixel.
    std::vector<juce::Component*> shown;
    // Only children that were visible are remembered, so showing them again later doesn't reveal
    // panels that were hidden to begin with.
    for (auto* child : editor.getChildren())
        if (child->isVisible())
        {
            shown.push_back (child);
            child->setVisible (false);
        }
    // The last argument scales the rendering itself, so this gives a 1600 pixel wide image without
    // a window or a host scale.
    const auto plate = editor.createComponentSnapshot (editor.getLocalBounds(), true, 2.0f);
    // One level of difference per channel leaves room for rounding while drawing; anything beyond
    // that means the picture was resampled or another one was used.
    EXPECT_LE (largestChannelDifference (plate, art, art.getBounds()), 1);
    for (auto* child : shown)
        child->setVisible (true);

    // With every control: sharper than the 1x editor upscaled, at 2x and 1.5x.
    const auto oneX = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    for (const float scale : { 1.5f, 2.0f })
    {
        const auto rendered = editor.createComponentSnapshot (editor.getLocalBounds(), true, scale);
        // The 1x rendering is brought to the same pixel size as the scaled one, so that the two
        // edge energies can be compared directly.
        const auto upscaled = upscaledWithTriangleFilter (oneX, rendered.getWidth(), rendered.getHeight());
        const double ratio = edgeEnergy (rendered) / edgeEnergy (upscaled);
        std::cout << "edge energy at " << scale << "x against the 1x editor upscaled: " << ratio << "\n";
        // An editor that merely stretched its 1x artwork would come out near 1, so the bound of
        // 1.5 demands detail that only larger artwork can supply.
        EXPECT_GT (ratio, 1.5) << scale;
        const auto percent = juce::String (juce::roundToInt (scale * 100));
        saveArtefact (rendered, modelName + "-editor-at-" + percent);
        saveArtefact (upscaled, modelName + "-editor-1x-upscaled-to-" + percent);
    }
}

TEST (EditorScale, DialogsAndTheAboutScreenAreDrawnFromTheTwoXSet)
{
    // The effective scale is the host's scale times the zoom. Fixing the zoom at 100 makes the
    // host's 2.0 below the whole scale, whatever an earlier test stored.
    writeZoomSetting ("<ORO-EDITOR-SETTINGS zoom=\"100\"/>");
    Processor processor;
    Editor editor (processor);
    TestWindow frame (editor);
    frame.followContent();
    editor.setScaleFactor (2.0f);
    pump (300);

    // Where a panel shows nothing but its own picture (above the icon, the
    // buttons and the version text), the screen is its 2x picture.
    struct Panel
    {
        const char* name;
        juce::Component* component;
        juce::String picture;
        // Counted in logical pixels from the panel's top edge; the comparison doubles it, so the
        // alert's 10 rows become 20 rows of the 2x picture.
        int plainRows;
    };
    const Panel panels[] = { { "alert", &editor.getAlert(), "dialog_background_2x_png", 10 },
                             { "about", &editor.getAboutScreen(), modelName + "_about_2x_png", 17 } };
    editor.getAlert().setMessage ("A message at twice the pixels");
    editor.getAlert().show (AlertButtons::okAndCancel, DialogIcon::warning);
    editor.getAboutScreen().setVersionText (juce::String (oro::productRecord::version) + " (64bit)");
    for (const auto& panel : panels)
    {
        // Exactly one of the two panels is visible in each pass, so neither can cover the other in
        // the snapshot.
        editor.getAlert().setVisible (panel.component == &editor.getAlert());
        editor.getAboutScreen().setVisible (panel.component == &editor.getAboutScreen());
        const auto shot = editor.createComponentSnapshot (editor.getLocalBounds(), true, 2.0f);
        saveArtefact (shot, modelName + "-editor-at-200-" + panel.name);
        // Multiplying a rectangle scales its position as well as its size, which turns the panel's
        // logical bounds into pixel bounds within the 2x snapshot.
        const auto bounds = panel.component->getBounds() * 2;
        // The about picture carries the model's name and comes from the model's own set; the
        // dialog background is looked up in the shared one.
        const auto picture = panel.picture.startsWith (modelName) ? oro::plugin::Model::pictures().get (panel.picture) : pictures::get (panel.picture);
        ASSERT_EQ (picture.getWidth(), bounds.getWidth()) << panel.name;
        // A clipped image still refers to the pixels of the image it was cut from; the copy gives
        // the comparison an image of its own that starts at 0, 0.
        const auto onScreen = shot.getClippedImage (bounds.withHeight (panel.plainRows * 2)).createCopy();
        const auto drawn = picture.getClippedImage ({ 0, 0, bounds.getWidth(), panel.plainRows * 2 }).createCopy();
        // Both sides are converted to RGB, so a difference in alpha format alone doesn't count as
        // a difference in the picture.
        EXPECT_LE (largestChannelDifference (onScreen.convertedToFormat (juce::Image::RGB), drawn.convertedToFormat (juce::Image::RGB),
                                             onScreen.getBounds()),
                   1)
            << panel.name;
    }
    // Both panels are put away first, so that the next snapshot shows the save browser without
    // them.
    editor.getAlert().hide();
    editor.getAboutScreen().hide();

    editor.savePresetAs();
    pump (300); // the listing is read on the browser's own thread
    saveArtefact (editor.createComponentSnapshot (editor.getLocalBounds(), true, 2.0f), modelName + "-editor-at-200-save-browser");
    editor.getSaveBrowser().hide();
}

TEST (EditorScale, ClicksAtScaledCoordinatesHitTheSameControlsAsAtOneX)
{
    struct Case
    {
        float hostScale;
        int zoom;
    };
    // The pairs give effective scales of 0.75, 1.5, 2 and 1.25, so both the host's scale and the
    // user's zoom are exercised, below and above 1x.
    for (const auto [hostScale, zoom] : { Case { 1.0f, 75 }, Case { 1.5f, 100 }, Case { 2.0f, 100 }, Case { 1.0f, 125 } })
    {
        const float scale = hostScale * (float) zoom / 100.0f;
        SCOPED_TRACE (juce::String (scale).toStdString());
        // Has to be stored before the editor is constructed in this pass, since the editor takes
        // its zoom from the file when it opens.
        writeZoomSetting ("<ORO-EDITOR-SETTINGS zoom=\"" + juce::String (zoom) + "\"/>");
        Processor processor;
        Editor editor (processor);
        editor.setScaleFactor (hostScale); // as a host's content scale arrives
        TestWindow frame (editor);
        frame.followContent();
        pump (250);
        // At 0.75 the window should be 600 by 225 pixels, at 1.25 it should be 1000 by 375.
        EXPECT_EQ (frame.getWidth(), juce::roundToInt (800 * scale));
        EXPECT_EQ (frame.getHeight(), juce::roundToInt (300 * scale));
        EXPECT_FLOAT_EQ (editor.getEffectiveScale(), scale);
        // Turns a logical point into the window's pixels: at scale 1.5 the point 100, 40 becomes
        // 150, 60.
        const auto at = [&] (juce::Point<int> p) { return (p.toFloat() * scale).roundToInt(); };

        // Every printed step label of every selector.
        for (const auto& s : modelLayout().selectors)
        {
            const int parameter = Processor::model().parameterNamed (s.parameter);
            // The first hotspot stands for 0 and the last for 1, so five hotspots make four steps
            // and the second label means 0.25.
            const int steps = (int) s.hotspots.size() - 1;
            for (int i = 0; i <= steps; ++i)
            {
                // Starts from the far end of the range, 1 for the first label and 0 for the
                // others, so that a click which misses can't pass because the value was already
                // right.
                processor.setParameter (parameter, i == 0 ? 1.0f : 0.0f);
                // Runs the editor's periodic update at once, so the control has caught up with the
                // value set directly on the processor before the click arrives.
                editor.timerCallback();
                // Hotspots are relative to their selector, so its position in the editor is added
                // before scaling.
                click (frame, at (s.bounds.getPosition() + s.hotspots[(size_t) i].getCentre()));
                pump (30);
                EXPECT_NEAR (processor.getParameter (parameter), (double) i / steps, 1.0e-6) << s.member << " step " << i;
            }
        }
        // Every switch, and a drag on every gain knob.
        std::vector<layout::Switch> switches = modelLayout().bandSwitches;
        // The phase and power switches are stored apart from the band switches; they are added to
        // a local copy, which leaves the layout itself unchanged.
        switches.push_back (modelLayout().phase);
        switches.push_back (modelLayout().topBar.power);
        for (const auto& sw : switches)
        {
            const int parameter = Processor::model().parameterNamed (sw.parameter);
            const auto before = processor.getParameter (parameter);
            click (frame, at (sw.bounds.getCentre()));
            // Compares with the value before the click rather than a fixed one, so the test
            // doesn't depend on how each switch starts out.
            EXPECT_NE (processor.getParameter (parameter), before) << sw.member;
        }
        for (const auto& k : modelLayout().knobs)
        {
            const int parameter = Processor::model().parameterNamed (k.parameter);
            processor.setParameter (parameter, 0.5f);
            editor.timerCallback();
            // Negative is upwards, which raises the value. The distance grows with the scale, 75
            // pixels at 1.5, so it is always 50 logical pixels: 50 / 250 = 0.2 on top of 0.5 gives
            // 0.7.
            dragBy (frame, at (k.bounds.getCentre()), juce::roundToInt (-50 * scale));
            EXPECT_NEAR (processor.getParameter (parameter), 0.7, 0.02) << k.member << ": 50 logical pixels of the 250 the range takes";
        }

        // Idle at any scale paints nothing.
        pump (250);
        // Counted only after the pause above, so repaints still pending from the clicks and drags
        // aren't mistaken for idle painting.
        const int paints = editor.getPaintCount();
        pump (1200);
        EXPECT_EQ (editor.getPaintCount(), paints);
    }
}

TEST (EditorZoom, TheChoiceIsRememberedAppliedAtOnceAndUndoneWhereTheHostRefuses)
{
    const editor::ZoomSetting setting (Processor::productName());
    // Other tests write to the same product's file, and the first expectation needs it absent.
    setting.file().deleteFile();
    Processor processor;

    auto first = std::make_unique<Editor> (processor);
    EXPECT_EQ (first->getZoomPercent(), 100) << "no settings file yet";

    // The option menu keeps its items and ids; the zoom comes after a
    // separator, with the current choice ticked, and the readouts' switch
    // last.
    std::vector<std::pair<int, juce::String>> items;
    // Collects the submenu as text: a star marks the ticked entry, and each entry ends in a
    // semicolon if its id maps back to a zoom or in a question mark if it doesn't.
    juce::String zoomTicks;
    const auto menu = first->optionMenu();
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        // Separators are recorded as a dash. They have id 0, and so does the Zoom entry, which
        // only opens its submenu.
        items.emplace_back (item.itemID, item.isSeparator ? juce::String ("-") : item.text);
        if (item.subMenu != nullptr)
            for (juce::PopupMenu::MenuItemIterator sub (*item.subMenu); sub.next();)
                zoomTicks << sub.getItem().text << (sub.getItem().isTicked ? "*" : "") << (editor::zoomForItem (sub.getItem().itemID).has_value() ? ";" : "?");
    }
    const std::vector<std::pair<int, juce::String>> expected = { { 1, "Save Preset" },
                                                                 { 2, "Save Preset As..." },
                                                                 { 6, "Restore Factory Presets..." },
                                                                 { 0, "-" },
                                                                 { 3, "User Manual" },
                                                                 { 0, "-" },
                                                                 { 4, "Tolvar Website" },
                                                                 { 0, "-" },
                                                                 { 0, "Zoom" },
                                                                 { 0, "-" },
                                                                 { 5, "Show Value Readouts" } };
    EXPECT_EQ (items, expected);
    EXPECT_EQ (zoomTicks, "75 %;100 %*;125 %;150 %;200 %;");

    // Chosen through the menu's result: applied, asked of the host, written.
    {
        TestWindow frame (*first);
        frame.followContent();
        first->optionMenuResult (editor::zoomItemId (150));
        // Checked before any messages are pumped, because the choice has to take effect within the
        // call itself.
        EXPECT_EQ (first->getZoomPercent(), 150);
        EXPECT_EQ (frame.getBounds().getWidth(), 1200);
        EXPECT_EQ (frame.getBounds().getHeight(), 450);
        // Waits past the one second check, so the next line sees the zoom after the editor has
        // compared its size with the window's.
        pump (1300); // the host's answer is checked after a second
        EXPECT_EQ (first->getZoomPercent(), 150) << "the host took the new size";
        // The editor is destroyed while its window still exists, and before the file is read, so
        // the value found there doesn't depend on a live editor.
        first.reset();
    }
    EXPECT_EQ (setting.read(), 150);
    EXPECT_EQ (editor::ZoomSetting ("Another Product").read(), 100) << "each model keeps its own";

    // A new editor opens at the choice.
    Editor second (processor);
    EXPECT_EQ (second.getZoomPercent(), 150);
    EXPECT_FLOAT_EQ (second.getEffectiveScale(), 1.5f);

    // A host that refuses the size: the editor keeps the size it had; the
    // choice stays for the next editor.
    TestWindow fixed (second); // never resized, as by a host that refuses
    second.chooseZoom (200);
    // The new zoom is taken on at first even here. Only the later check finds the window still at
    // 1200 by 450 and goes back to 150.
    EXPECT_EQ (second.getZoomPercent(), 200);
    pump (1300);
    EXPECT_EQ (second.getZoomPercent(), 150);
    EXPECT_EQ (second.getBoundsInParent(), fixed.getLocalBounds());
    // Going back affects the open editor only; the file keeps 200.
    EXPECT_EQ (setting.read(), 200);

    // Numbers that are no menu item do nothing.
    for (const int other : { 0, 5, 99, 100, 106, -1 })
        second.optionMenuResult (other);
    EXPECT_EQ (second.getZoomPercent(), 150);
    saveArtefact (second.createComponentSnapshot (second.getLocalBounds(), true, 1.5f), modelName + "-editor-zoom-150");
}

TEST (HostileInput, ZoomSettingsThatAreDamagedOrNotOursReadAsOneHundredPercent)
{
    // A product name of its own keeps these damaged files away from the setting the editor tests
    // use.
    const editor::ZoomSetting setting ("Zoom Test");
    const auto file = setting.file();
    file.getParentDirectory().createDirectory();

    // The element is valid and asks for 150, so reading 100 shows that the size alone is enough to
    // reject the file.
    const juce::String padded = "<ORO-EDITOR-SETTINGS zoom=\"150\"/>" + juce::String::repeatedString (" ", 5000);
    // Lengths are passed explicitly because the binary case begins with a zero byte, which would
    // end a C string at once.
    const std::pair<const char*, juce::MemoryBlock> contents[] = {
        { "valid", juce::MemoryBlock ("<ORO-EDITOR-SETTINGS zoom=\"75\"/>", 32) },
        { "empty", juce::MemoryBlock() },
        { "binary", juce::MemoryBlock ("\x00\xff\xfe<\x01", 5) },
        { "cut short", juce::MemoryBlock ("<ORO-EDITOR-SETTINGS zoom=\"15", 29) },
        { "broken UTF-8", juce::MemoryBlock ("<ORO-EDITOR-SETTINGS zoom=\"150\" x=\"\xc3\"/>", 39) },
        { "other tag", juce::MemoryBlock ("<SETTINGS zoom=\"150\"/>", 22) },
        { "no choice", juce::MemoryBlock ("<ORO-EDITOR-SETTINGS zoom=\"110\"/>", 33) },
        { "negative", juce::MemoryBlock ("<ORO-EDITOR-SETTINGS zoom=\"-150\"/>", 34) },
        { "not a number", juce::MemoryBlock ("<ORO-EDITOR-SETTINGS zoom=\"1e2\"/>", 33) },
        { "leading zero", juce::MemoryBlock ("<ORO-EDITOR-SETTINGS zoom=\"075\"/>", 33) },
        { "too large", juce::MemoryBlock (padded.toRawUTF8(), padded.getNumBytesAsUTF8()) },
        // The readouts' choice beside the zoom: only an exact "off" turns
        // them off, and neither choice spoils the other.
        { "readouts off", juce::MemoryBlock ("<ORO-EDITOR-SETTINGS zoom=\"75\" readouts=\"off\"/>", 47) },
        { "readouts garbage", juce::MemoryBlock ("<ORO-EDITOR-SETTINGS zoom=\"7\" readouts=\"OFF\xc3\"/>", 47) },
    };
    for (const auto& [what, data] : contents)
    {
        // Each case starts without a file, so nothing from the previous one can influence the
        // result.
        file.deleteRecursively();
        ASSERT_TRUE (file.replaceWithData (data.getData(), data.getSize())) << what;
        const juce::String name (what);
        // Only two cases hold an acceptable zoom, and both say 75; every other one falls back to
        // 100.
        EXPECT_EQ (setting.read(), name == "valid" || name == "readouts off" ? 75 : 100) << what;
        EXPECT_EQ (setting.readReadouts(), name != "readouts off") << what;
    }

    // Things that are no file: a folder, a named pipe nobody writes to (it
    // must not block), a link to a device.
    file.deleteFile();
    ASSERT_TRUE (file.createDirectory());
    EXPECT_EQ (setting.read(), 100);
    EXPECT_TRUE (setting.readReadouts());
    EXPECT_FALSE (setting.write (150)) << "a folder in its place is left alone";
    EXPECT_FALSE (setting.writeReadouts (false)) << "a folder in its place is left alone";
    ASSERT_TRUE (file.deleteRecursively());
    // Opening a pipe for reading normally waits for a writer. None ever comes here, so a reader
    // that simply opened the path would hang the test.
    ASSERT_EQ (mkfifo (file.getFullPathName().toRawUTF8(), 0600), 0);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ (setting.read(), 100);
    EXPECT_LT (std::chrono::steady_clock::now() - started, std::chrono::seconds (1));
    file.deleteFile();
    // /dev/zero never reaches an end, so reading it like an ordinary file until the end wouldn't
    // finish.
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (file, true));
    EXPECT_EQ (setting.read(), 100);
    file.deleteFile();

    // Only the choices are ever written, and writing replaces the file whole.
    EXPECT_FALSE (setting.write (110));
    // A refused choice has to leave the disk untouched, without even creating an empty file.
    EXPECT_FALSE (file.exists());
    EXPECT_TRUE (setting.write (125));
    EXPECT_EQ (setting.read(), 125);
    EXPECT_TRUE (setting.writeReadouts (false));
    EXPECT_TRUE (setting.write (150));
    EXPECT_EQ (setting.read(), 150) << "each write keeps the other choice";
    EXPECT_FALSE (setting.readReadouts());
    // The wildcard would also match temporary files named after the setting, so a count of 1 means
    // only the setting itself remains.
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "Zoom Test*"), 1) << "no temporary left behind";
}

TEST (EditorScale, MemoryOfAnOpenEditorAtOneXAndTwoX)
{
    writeZoomSetting ("<ORO-EDITOR-SETTINGS zoom=\"100\"/>");
    Processor processor;
    // Taken once the processor exists, so that its memory isn't counted as the editor's.
    const long before = residentBytes();
    Editor editor (processor);
    TestWindow frame (editor);
    frame.followContent();
    pump (300);
    // Drawing the whole editor makes it use the pictures for this scale, so their memory is in the
    // reading that follows.
    editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    const long atOneX = residentBytes();
    editor.setScaleFactor (2.0f);
    pump (300);
    editor.createComponentSnapshot (editor.getLocalBounds(), true, 2.0f);
    const long atTwoX = residentBytes();
    std::cout << "open editor: " << (atOneX - before) / 1024 / 1024 << " MB at 1x, " << (atTwoX - before) / 1024 / 1024 << " MB at 2x\n";

    // A second editor at 2x shares the decoded pictures.
    Editor another (processor);
    another.setScaleFactor (2.0f);
    another.createComponentSnapshot (another.getLocalBounds(), true, 2.0f);
    const long withSecond = residentBytes();
    std::cout << "a second editor at 2x adds " << (withSecond - atTwoX) / 1024 / 1024 << " MB\n";
    // Compares the second editor's growth with the total growth of the first at 2x: if that was 40
    // MB, the second has to stay below 10 MB.
    EXPECT_LT (withSecond - atTwoX, (atTwoX - before) / 4);
}
