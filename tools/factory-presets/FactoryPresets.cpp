// Writes a model's factory presets from its table as preset documents, the
// same documents the plug-in saves.
//
//   oro_<id>_factory_presets TABLE OUTPUT_FOLDER [PLOT.png]
//   oro_<id>_factory_presets --preset-folder    (prints where the plug-in looks)
//
// With PLOT it also draws every preset's response (the whole plug-in at
// 48 kHz, measured with tones) into one picture.

#include "PresetTable.h"

// Built once a model, with that model's plug-in code.
#include <ModelPlugin.h>

using Processor = oro::plugin::Processor;

#include <cmath>
#include <complex>
#include <cstdio>
#include <utility>

namespace
{
// The whole plug-in's gain in dB for a steady tone at hz (48 kHz), measured
// by correlating the settled output with the tone.
double chainDb (Processor& p, double hz)
{
    // 48 blocks of 512 are 24576 samples. The first 24 blocks, 0.256 s, let the plug-in settle,
    // and the other 12288 samples are measured, which is about five periods at 20 Hz.
    constexpr int block = 512, blocks = 48;
    const double rate = 48000.0, w = 2.0 * juce::MathConstants<double>::pi * hz / rate;
    p.prepareToPlay (rate, block);
    juce::AudioBuffer<float> buffer (2, block);
    juce::MidiBuffer midi;
    std::complex<double> sum = 0.0;
    int count = 0;
    for (int b = 0; b < blocks; ++b)
    {
        for (int i = 0; i < block; ++i)
        {
            // The phase counts samples from the first block on, so the tone runs through block
            // borders without a jump. The correlation below uses the same count.
            const float x = (float) (0.25 * std::sin (w * (b * block + i)));
            buffer.setSample (0, i, x);
            buffer.setSample (1, i, x);
        }
        p.processBlock (buffer, midi);
        // Both channels get the tone, but only the left output is measured.
        if (b >= blocks / 2)
            for (int i = 0; i < block; ++i, ++count)
                sum += (double) buffer.getSample (0, i) * std::polar (1.0, -w * (b * block + i));
    }
    // A sine of amplitude A correlates to A / 2 per sample, hence the factor 2; dividing by the
    // input's 0.25 leaves the gain. An output of amplitude 0.5 gives 2, about +6 dB. The floor of
    // 1e-9 turns silence into -180 dB instead of minus infinity.
    return 20.0 * std::log10 (std::max (2.0 * std::abs (sum) / count / 0.25, 1.0e-9));
}

// Draws one preset's panel and measures its curve on the way, so the processor must already hold
// the preset's values.
void drawPanel (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title, Processor& p)
{
    g.setColour (juce::Colour (0xff23262b));
    g.fillRoundedRectangle (area, 4.0f);
    auto plot = area.reduced (8.0f).withTrimmedTop (16.0f);
    g.setColour (juce::Colours::white);
    g.setFont (12.0f);
    g.drawText (title, area.reduced (8.0f, 4.0f).withHeight (14.0f), juce::Justification::centredLeft);
    // Three decades span the width: 20 Hz falls on the left edge, 200 Hz at a third and 20 kHz on
    // the right edge.
    const auto xOf = [&] (double hz) { return plot.getX() + plot.getWidth() * (float) (std::log10 (hz / 20.0) / 3.0); };
    // 0 dB is the centre line and +12 dB lies a quarter of the height above it. Gains beyond 24 dB
    // either way are held at the plot's edge.
    const auto yOf = [&] (double db) { return plot.getCentreY() - plot.getHeight() * 0.5f * (float) (juce::jlimit (-24.0, 24.0, db) / 24.0); };
    g.setColour (juce::Colour (0xff3a3e45));
    for (double db : { -18.0, -12.0, -6.0, 0.0, 6.0, 12.0, 18.0 })
        g.drawHorizontalLine ((int) yOf (db), plot.getX(), plot.getRight());
    for (double hz : { 100.0, 1000.0, 10000.0 })
        g.drawVerticalLine ((int) xOf (hz), plot.getY(), plot.getBottom());
    g.setColour (juce::Colour (0xff8a6d2f));
    for (double db : { -15.0, 15.0 })
        g.drawHorizontalLine ((int) yOf (db), plot.getX(), plot.getRight());

    // Axis labels, as on the band response plots: frequency below the grid
    // lines, gain at the left of the 0 and +-12 dB lines.
    g.setColour (juce::Colour (0xff9aa0a8));
    g.setFont (10.0f);
    for (const auto& [hz, text] : { std::pair { 100.0, "100 Hz" }, std::pair { 1000.0, "1 kHz" }, std::pair { 10000.0, "10 kHz" } })
        g.drawText (text, juce::Rectangle<float> (xOf (hz) + 2.0f, plot.getBottom() - 12.0f, 44.0f, 12.0f), juce::Justification::centredLeft);
    for (const auto& [db, text] : { std::pair { 12.0, "+12 dB" }, std::pair { 0.0, "0 dB" }, std::pair { -12.0, "-12 dB" } })
        g.drawText (text, juce::Rectangle<float> (plot.getX() + 2.0f, yOf (db) - 12.0f, 44.0f, 12.0f), juce::Justification::centredLeft);
    juce::Path curve;
    bool first = true;
    // Steps of 10 % give 73 points, the last near 19.1 kHz, and each one runs the whole tone
    // measurement again.
    for (double hz = 20.0; hz <= 20000.0; hz *= 1.1)
    {
        const auto point = juce::Point<float> (xOf (hz), yOf (chainDb (p, hz)));
        if (first)
            curve.startNewSubPath (point);
        else
            curve.lineTo (point);
        first = false;
    }
    g.setColour (juce::Colour (0xffd9a441));
    g.strokePath (curve, juce::PathStrokeType (2.0f));
}
} // namespace

// Returns 2 for wrong arguments, 1 when a preset cannot be applied or a file cannot be written,
// and 0 otherwise.
int main (int argc, char** argv)
{
    // Comes before the processor, so that JUCE is set up for as long as the processor lives.
    juce::ScopedJuceInitialiser_GUI juce;
    Processor processor;
    if (argc == 2 && juce::String (argv[1]) == "--preset-folder")
    {
        std::printf ("%s\n", processor.getPresetStore().folder().getFullPathName().toRawUTF8());
        return 0;
    }
    if (argc != 3 && argc != 4)
    {
        std::fprintf (stderr, "usage: %s TABLE OUTPUT_FOLDER [PLOT.png] | --preset-folder\n", argv[0]);
        return 2;
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto presets = oro::factory::readTable (cwd.getChildFile (argv[1]));
    const auto folder = cwd.getChildFile (argv[2]);
    // Whatever the output folder held is deleted, so presets dropped from the table do not linger.
    // The table has been read by now.
    folder.deleteRecursively();
    for (const auto& preset : presets)
    {
        // apply starts from the defaults, so no value carries over from the preset before. A bad
        // entry ends the run, leaving the earlier presets written.
        juce::String problem;
        if (! oro::factory::apply (processor, preset, problem))
        {
            std::fprintf (stderr, "%s\n", problem.toRawUTF8());
            return 1;
        }
        // The document a Save Preset of these values writes, made by the
        // state module from the values alone.
        oro::ProgramBank bank { Processor::model() };
        for (int i = 0; i < Processor::numParameters; ++i)
            bank.setCurrentValue (i, processor.getParameter (i));
        // The path's "Folder/" part becomes a subfolder, which has to exist before the file can be
        // written.
        const auto file = folder.getChildFile (preset.path + Processor::presetExtension());
        if (! file.getParentDirectory().createDirectory() || ! file.replaceWithText (oro::PatchDocument::writePreset (bank)->toString()))
            return 1;
    }
    std::printf ("%d presets in %s\n", (int) presets.size(), folder.getFullPathName().toRawUTF8());

    if (argc == 4)
    {
        // Rounds up to whole rows: 9 presets take 3 rows, so the picture is 3 * 170 + 30 = 540
        // pixels high, the 30 being the title strip.
        const int columns = 4, rows = ((int) presets.size() + columns - 1) / columns;
        juce::Image image (juce::Image::RGB, columns * 300, rows * 170 + 30, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff16181b));
        g.setColour (juce::Colours::white);
        g.setFont (15.0f);
        g.drawText (Processor::productName() + " factory presets: response at 48 kHz, -24 .. +24 dB, 20 Hz .. 20 kHz (lines at +-15 dB)",
                    10, 6, columns * 300 - 20, 20, juce::Justification::centredLeft);
        for (size_t i = 0; i < presets.size(); ++i)
        {
            juce::String problem;
            // The processor still holds the last preset written, so each one is set again before
            // it is measured. The result can go unchecked, as every preset passed the same call
            // above.
            oro::factory::apply (processor, presets[i], problem);
            // Panels fill row by row: preset index 5 lands in column 1, row 1, at x 300 and y 200
            // before the margin.
            const auto area = juce::Rectangle<float> ((float) ((int) i % columns * 300), (float) ((int) i / columns * 170 + 30), 300.0f, 170.0f).reduced (5.0f);
            drawPanel (g, area, presets[i].path, processor);
        }
        const auto plot = cwd.getChildFile (argv[3]);
        // A FileOutputStream appends to an existing file, so an older picture has to go first.
        plot.deleteFile();
        juce::FileOutputStream out (plot);
        if (! out.openedOk() || ! juce::PNGImageFormat().writeImageToStream (image, out))
            return 1;
        std::printf ("responses drawn into %s\n", plot.getFullPathName().toRawUTF8());
    }
    return 0;
}
