// Loads VST3 bundles by path, as a DAW does, shows what the host sees and
// measures what the plug-in does to test tones at a few settings.
//
//   oro_plugin_demo [--editor-pictures FOLDER] BUNDLE.vst3|BUNDLE.lv2...
//
// With --editor-pictures (and an X display) it also opens each plug-in's
// editor in a window and writes what the screen shows to FOLDER/NAME-editor.png,
// and at a host's content scale of 2 to FOLDER/NAME-editor@2x.png.

#include <juce_audio_processors/juce_audio_processors.h>

#include <models/ModelRegistry.h>
#include <tools/common/XScreen.h>
#include <tools/lv2-render/SameHistory.h>

#include <chrono>
#include <cstring>
#include <map>
#include <cmath>
#include <complex>
#include <cstdio>
#include <thread>
#include <vector>

namespace juce
{
// JUCE's Linux message loop step (juce_linux_Messaging.cpp).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
using oro::scenes::Scene;
using oro::scenes::Setting;

// The settings measured through a loaded plug-in: its model's demo scenes.
std::vector<Scene> scenesFor (const juce::String& name)
{
    const auto* model = oro::models::find (name);
    return model != nullptr ? model->scenes.demo : std::vector<Scene> {};
}

juce::AudioProcessorParameter* parameterNamed (juce::AudioPluginInstance& plugin, const char* name)
{
    for (auto* p : plugin.getParameters())
        if (p->getName (100) == name)
            return p;
    return nullptr;
}

// Gain in dB of a steady tone through the plug-in (stereo, both channels),
// measured by correlating a whole number of periods of the settled output
// with the tone.
double measure (juce::AudioPluginInstance& plugin, double rate, double hz)
{
    const int block = 512, blocks = 40;
    const double amplitude = 0.25, w = 2.0 * juce::MathConstants<double>::pi * hz / rate;
    juce::AudioBuffer<float> buffer (2, block);
    juce::MidiBuffer midi;
    std::vector<float> output;
    for (int b = 0; b < blocks; ++b)
    {
        for (int i = 0; i < block; ++i)
        {
            const float s = (float) (amplitude * std::sin (w * (b * block + i)));
            buffer.setSample (0, i, s);
            buffer.setSample (1, i, s);
        }
        plugin.processBlock (buffer, midi);
        output.insert (output.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + block);
    }

    const int settled = (int) output.size() / 2;
    const int length = (int) std::lround (std::floor (settled * hz / rate) * rate / hz);
    const int start = (int) output.size() - length;
    std::complex<double> sum = 0.0;
    for (int n = start; n < (int) output.size(); ++n)
        sum += (double) output[(size_t) n] * std::polar (1.0, -w * n);
    return 20.0 * std::log10 (2.0 * std::abs (sum) / length / amplitude);
}

void pump (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (2);
}

// The editor in a window at the screen's origin, at a content scale set the
// way a DAW sets it on a HiDPI screen (1 on an ordinary one).
bool writeEditorPicture (juce::AudioPluginInstance& plugin, const juce::File& file, float contentScale)
{
    struct Window : juce::Component
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor;
        explicit Window (juce::AudioProcessorEditor* e) : editor (e)
        {
            setBounds (0, 0, editor->getWidth(), editor->getHeight());
            addAndMakeVisible (*editor);
            addToDesktop (0);
            setVisible (true);
        }
        ~Window() override
        {
            editor.reset();
            removeFromDesktop();
        }
        // The window takes the size the plug-in asks for.
        void childBoundsChanged (juce::Component* child) override
        {
            if (child != nullptr)
                setSize (child->getWidth(), child->getHeight());
        }
    };
    auto* editor = plugin.createEditorIfNeeded();
    if (editor == nullptr)
        return false;
    Window window (editor);
    editor->setScaleFactor (contentScale);
    pump (1500);
    const int w = window.getWidth(), h = window.getHeight();
    std::vector<std::uint32_t> pixels;
    if (! oro::xscreen::grab (0, 0, w, h, pixels))
        return false;
    juce::Image image (juce::Image::RGB, w, h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelAt (x, y, juce::Colour (pixels[(size_t) (y * w + x)]));
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}

std::unique_ptr<juce::AudioPluginFormat> formatFor (const juce::File& bundle)
{
    if (bundle.hasFileExtension ("lv2"))
        return std::make_unique<juce::LV2PluginFormat>();
    return std::make_unique<juce::VST3PluginFormat>();
}

// The URI an LV2 bundle's manifest gives its plug-in: the subject of its
// "a lv2:Plugin" statement.
juce::String lv2UriOf (const juce::File& bundle)
{
    juce::StringArray lines;
    lines.addLines (bundle.getChildFile ("manifest.ttl").loadFileAsString());
    for (int i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].trim().startsWithChar ('<') && lines[i + 1].contains ("a lv2:Plugin"))
            return lines[i].trim().fromFirstOccurrenceOf ("<", false, false).upToFirstOccurrenceOf (">", false, false);
    return {};
}

// The version an LV2 bundle's description gives: its doap:revision.
juce::String lv2RevisionOf (const juce::File& bundle)
{
    const auto ttl = bundle.getChildFile ("dsp.ttl").loadFileAsString();
    const auto at = ttl.indexOf ("doap:revision \"");
    return at < 0 ? juce::String() : ttl.substring (at + 15).upToFirstOccurrenceOf ("\"", false, false);
}

// The identifier a format finds a bundle's plug-in by: the path of a VST3
// module, the URI of an LV2 plug-in. JUCE's LV2 host has read the system's
// LV2 folders already; the bundle's own folder is searched only when the
// plug-in is not among them (searching a folder twice makes lilv reload
// every plug-in in it).
juce::String identifierOf (juce::AudioPluginFormat& format, const juce::File& bundle)
{
    if (! bundle.hasFileExtension ("lv2"))
        return bundle.getFullPathName();
    const auto uri = lv2UriOf (bundle);
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, uri);
    if (types.isEmpty())
        format.searchPathsForPlugins (juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()), true, false);
    return uri;
}

struct Options
{
    juce::File pictureFolder;
    juce::File lv2Render;
    std::map<juce::String, juce::File> vst3Bundles; // by plug-in name
};

// The VST3 module at the settings with the LV2 renderer's history.
std::vector<float> vst3Noise (const juce::File& bundle, const std::vector<Setting>& settings, double rate)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundle.getFullPathName());
    juce::String error;
    auto plugin = types.isEmpty() ? nullptr : format.createInstanceFromDescription (*types[0], rate, 512, error);
    if (plugin == nullptr)
        return {};
    plugin->prepareToPlay (rate, 512);
    for (const auto& s : settings)
        if (auto* p = parameterNamed (*plugin, s.parameter))
            p->setValue (s.value);
    return oro::lv2render::renderWithSameHistory (*plugin, [] (int ms) { pump (ms); });
}

std::vector<float> lv2Noise (const juce::File& renderer, const juce::File& bundle, const juce::String& uri, const std::vector<Setting>& settings,
                             double rate)
{
    const auto output = juce::File::createTempFile (".raw");
    juce::StringArray command { renderer.getFullPathName(), bundle.getFullPathName(), uri, juce::String (rate, 0), output.getFullPathName() };
    for (const auto& s : settings)
    {
        char text[80];
        std::snprintf (text, sizeof (text), "%s=%.9g", s.parameter, (double) s.value);
        command.add (text);
    }
    juce::ChildProcess process;
    juce::MemoryBlock raw;
    if (process.start (command, 0) && process.waitForProcessToFinish (60000) && process.getExitCode() == 0)
        output.loadFileAsData (raw);
    output.deleteFile();
    std::vector<float> out (raw.getSize() / sizeof (float));
    if (! out.empty())
        std::memcpy (out.data(), raw.getData(), out.size() * sizeof (float));
    return out;
}

bool compareWithVst3 (const Options& options, const juce::File& lv2, const juce::String& name, const juce::String& uri)
{
    const auto vst3 = options.vst3Bundles.find (name);
    if (vst3 == options.vst3Bundles.end() || ! options.lv2Render.existsAsFile())
        return true;
    std::size_t samples = 0, differing = 0;
    for (const auto& scene : scenesFor (name))
    {
        const auto a = vst3Noise (vst3->second, scene.settings, 48000.0);
        const auto b = lv2Noise (options.lv2Render, lv2, uri, scene.settings, 48000.0);
        if (a.empty() || a.size() != b.size())
        {
            std::printf ("  LV2 against VST3: the LV2 bundle could not be run\n");
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i)
            differing += a[i] != b[i] ? 1 : 0;
        samples += a.size();
    }
    std::printf ("  LV2 (run by a lilv host) against VST3 at every setting above: %zu samples, %zu differ -> %s\n", samples, differing,
                 differing == 0 ? "they sound the same" : "THEY DIFFER");
    return differing == 0;
}

bool demo (const juce::File& bundle, Options& options)
{
    const auto& pictureFolder = options.pictureFolder;
    auto formatOwner = formatFor (bundle);
    auto& format = *formatOwner;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, identifierOf (format, bundle));
    if (types.isEmpty())
    {
        std::printf ("%s: no VST3 plug-in found\n", bundle.getFullPathName().toRawUTF8());
        return false;
    }

    const double rate = 48000.0;
    juce::String error;
    auto plugin = format.createInstanceFromDescription (*types[0], rate, 512, error);
    if (plugin == nullptr)
    {
        std::printf ("%s: cannot be loaded: %s\n", bundle.getFullPathName().toRawUTF8(), error.toRawUTF8());
        return false;
    }

    const auto& d = *types[0];
    // JUCE 7.0.5's LV2 host reads no version; the bundle's description has it
    // as its release's doap:revision (and lv2:minorVersion/microVersion).
    const auto version = d.version.isNotEmpty() || ! bundle.hasFileExtension ("lv2") ? d.version : lv2RevisionOf (bundle);
    std::printf ("\n%s %s by %s, category %s\n  %s\n", d.name.toRawUTF8(), version.toRawUTF8(),
                 d.manufacturerName.toRawUTF8(), d.category.toRawUTF8(), bundle.getFullPathName().toRawUTF8());
    std::printf ("  %d host parameters:", plugin->getParameters().size());
    for (auto* p : plugin->getParameters())
        std::printf (" %s=%s", p->getName (32).toRawUTF8(), p->getCurrentValueAsText().toRawUTF8());
    std::printf ("\n  %d programs, the first named \"%s\"\n", plugin->getNumPrograms(), plugin->getProgramName (0).toRawUTF8());

    // JUCE 7.0.5's LV2 host cannot reach an LV2 plug-in's control port, so
    // the LV2 bundle's sound is shown by a lilv host against the VST3 module.
    if (bundle.hasFileExtension ("lv2"))
    {
        const auto uri = d.fileOrIdentifier;
        plugin.reset();
        return compareWithVst3 (options, bundle, d.name, uri);
    }
    options.vst3Bundles[d.name] = bundle;

    std::printf ("  gain in dB at       50 Hz   200 Hz   1.6 kHz  3.3 kHz  10 kHz   16 kHz\n");
    for (const auto& scene : scenesFor (d.name))
    {
        for (auto* p : plugin->getParameters())
            p->setValue (p->getDefaultValue());
        for (const auto& s : scene.settings)
            if (auto* p = parameterNamed (*plugin, s.parameter))
                p->setValue (s.value);
        // The plug-in walks its rotary switches one step per 50 ms.
        std::this_thread::sleep_for (std::chrono::milliseconds (700));
        plugin->prepareToPlay (rate, 512);

        std::printf ("  %-44s", scene.title);
        for (double hz : { 50.0, 200.0, 1600.0, 3300.0, 10000.0, 16000.0 })
            std::printf (" %7.2f ", measure (*plugin, rate, hz));
        std::printf ("\n");
        plugin->releaseResources();
    }


    if (pictureFolder != juce::File())
    {
        // A few bands engaged, as a user would set them.
        const auto scenes = scenesFor (d.name);
        for (auto* p : plugin->getParameters())
            p->setValue (p->getDefaultValue());
        for (size_t i = 1; i < 3 && i < scenes.size(); ++i)
            for (const auto& s : scenes[i].settings)
                if (auto* p = parameterNamed (*plugin, s.parameter))
                    p->setValueNotifyingHost (s.value);
        std::this_thread::sleep_for (std::chrono::milliseconds (700));
        for (const float scale : { 1.0f, 2.0f })
        {
            const auto file = pictureFolder.getChildFile (d.name + (scale == 1.0f ? "-editor.png" : "-editor@2x.png"));
            if (! writeEditorPicture (*plugin, file, scale))
            {
                std::printf ("  the editor could not be shown (no display?)\n");
                return false;
            }
            std::printf ("  editor at %g x: %s\n", (double) scale, file.getFullPathName().toRawUTF8());
        }
    }
    return true;
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    Options options;
    bool ok = argc > 1;
    for (int i = 1; i < argc; ++i)
    {
        if (juce::String (argv[i]) == "--editor-pictures" && i + 1 < argc)
        {
            options.pictureFolder = cwd.getChildFile (argv[++i]);
            options.pictureFolder.createDirectory();
            continue;
        }
        if (juce::String (argv[i]) == "--lv2-render" && i + 1 < argc)
        {
            options.lv2Render = cwd.getChildFile (argv[++i]);
            continue;
        }
        ok = demo (cwd.getChildFile (argv[i]), options) && ok;
    }
    return ok ? 0 : 1;
}
