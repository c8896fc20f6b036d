// Draws the frequency response of every band of every model at a few
// settings (the model's scenes) into one PNG per model, in the model's accent
// colour, and prints the key gains as a table.
//
//   oro_response_plot <output folder> [sample rate]

#include <models/ModelRegistry.h>

#include <juce_graphics/juce_graphics.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using oro::scenes::Panel;

// The frequency axis is logarithmic, so minHz must stay above zero. rangeDb is half the gain axis:
// the plot spans -24 to +24 dB.
constexpr double minHz = 10.0, maxHz = 22000.0, rangeDb = 24.0;

// The area comes by value because the title strip is cut off it below. Each curve is designed once
// for the given sample rate, then its response is sampled per pixel as a linear gain.
void drawPanel (juce::Graphics& g, juce::Rectangle<float> area, const Panel& panel, float rate, juce::Colour accent)
{
    g.setColour (juce::Colour (0xff15181c));
    g.fillRoundedRectangle (area, 6.0f);
    g.setColour (juce::Colours::white.withAlpha (0.9f));
    g.setFont (15.0f);
    // removeFromTop also shrinks area, so the plot rectangle must be derived after this call or it
    // would lie under the title.
    g.drawText (panel.title, area.removeFromTop (24.0f).reduced (10.0f, 0.0f), juce::Justification::centredLeft);

    // The margins hold the axis texts: dB labels on the left, frequencies underneath. A 620 by 300
    // panel leaves a plot of 540 by 244.
    auto plot = area.reduced (40.0f, 10.0f).withTrimmedBottom (12.0f);
    // Equal frequency ratios take equal widths: 1 kHz lies at log(100) / log(2200), about 0.6 of
    // the width.
    const auto xFor = [&] (double hz) {
        return plot.getX() + (float) (std::log (hz / minHz) / std::log (maxHz / minHz)) * plot.getWidth();
    };
    // Gains beyond the range are clamped to the plot's edge, so a deep notch runs along the bottom
    // instead of leaving the panel. +12 dB lands a quarter of the height below the top.
    const auto yFor = [&] (double db) {
        return plot.getCentreY() - (float) (juce::jlimit (-rangeDb, rangeDb, db) / rangeDb) * plot.getHeight() * 0.5f;
    };

    g.setFont (11.0f);
    for (double hz : { 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0, 20000.0 })
    {
        g.setColour (juce::Colours::white.withAlpha (0.12f));
        g.drawVerticalLine ((int) xFor (hz), plot.getY(), plot.getBottom());
        g.setColour (juce::Colours::white.withAlpha (0.5f));
        const auto text = hz >= 1000.0 ? juce::String (hz / 1000.0) + "k" : juce::String ((int) hz);
        g.drawText (text, juce::Rectangle<float> (xFor (hz) - 20.0f, plot.getBottom() + 2.0f, 40.0f, 12.0f), juce::Justification::centred);
    }
    // Multiples of 6 are exact in a double, so the comparison with 0.0 reliably picks out the
    // brighter centre line.
    for (double db = -rangeDb; db <= rangeDb; db += 6.0)
    {
        g.setColour (juce::Colours::white.withAlpha (db == 0.0 ? 0.35f : 0.12f));
        g.drawHorizontalLine ((int) yFor (db), plot.getX(), plot.getRight());
        g.setColour (juce::Colours::white.withAlpha (0.5f));
        g.drawText (juce::String ((int) db), juce::Rectangle<float> (plot.getX() - 36.0f, yFor (db) - 6.0f, 30.0f, 12.0f),
                    juce::Justification::centredRight);
    }

    // An unlabelled curve belongs to the labelled one before it and shares its colour.
    const auto count = (int) panel.curves.size();
    // The groups are counted before drawing because each hue depends on the total.
    int groups = 0;
    for (const auto& c : panel.curves)
        groups += c.label.empty() ? 0 : 1;
    int labelRow = 0, group = -1;
    for (int i = 0; i < count; ++i)
    {
        const auto response = panel.curves[(size_t) i].design (rate);
        // The test for a negative group lets a leading unlabelled curve open group 0.
        if (! panel.curves[(size_t) i].label.empty() || group < 0)
            ++group;
        // Group 0 keeps the accent's own hue; with three labelled curves the shifts are 0, 0.2 and
        // 0.4 of the colour circle. The max avoids dividing by zero when no curve has a label.
        const auto colour = accent.withRotatedHue ((float) group / (float) std::max (1, groups) * 0.6f).withBrightness (0.95f);
        juce::Path path;
        for (int px = 0; px <= (int) plot.getWidth(); ++px)
        {
            // The inverse of xFor, giving one response sample per pixel column.
            const double hz = minHz * std::pow (maxHz / minHz, px / (double) plot.getWidth());
            // A digital response means nothing from half the sample rate up. At 48 kHz the axis
            // ends before that; at 32 kHz the curve stops at 16 kHz.
            if (hz >= rate * 0.5)
                break;
            // The floor keeps the logarithm finite for a zero gain: it gives -180 dB, which yFor
            // clamps.
            const double db = 20.0 * std::log10 (std::max (1e-9, response (hz)));
            const auto point = juce::Point<float> (plot.getX() + (float) px, yFor (db));
            if (px == 0)
                path.startNewSubPath (point);
            else
                path.lineTo (point);
        }
        g.setColour (colour);
        g.strokePath (path, juce::PathStrokeType (1.8f));

        if (! panel.curves[(size_t) i].label.empty())
        {
            // The legend text takes the colour just used for the curve. labelRow advances only
            // here, so unlabelled curves leave no gaps.
            g.drawText (panel.curves[(size_t) i].label,
                        juce::Rectangle<float> (plot.getRight() - 90.0f, plot.getY() + 2.0f + 12.0f * (float) labelRow++, 86.0f, 12.0f),
                        juce::Justification::centredRight);
        }
    }
}

bool renderModel (const juce::String& name, const std::vector<Panel>& panels, float rate, juce::Colour accent, const juce::File& folder)
{
    const int columns = 2, panelWidth = 620, panelHeight = 300, margin = 12, header = 44;
    // Rounds up, so five panels take three rows and the last cell stays empty.
    const int rows = ((int) panels.size() + columns - 1) / columns;
    juce::Image image (juce::Image::RGB, columns * panelWidth + (columns + 1) * margin, header + rows * (panelHeight + margin), true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff0b0d10));
    g.setColour (accent);
    g.setFont (22.0f);
    g.drawText (name + " band responses at " + juce::String (rate / 1000.0f, 1) + " kHz (dB against Hz)",
                juce::Rectangle<int> (margin, 8, image.getWidth() - 2 * margin, 30), juce::Justification::centredLeft);

    for (size_t i = 0; i < panels.size(); ++i)
    {
        const int col = (int) i % columns, row = (int) i / columns;
        drawPanel (g, juce::Rectangle<float> ((float) (margin + col * (panelWidth + margin)), (float) (header + row * (panelHeight + margin)),
                                              (float) panelWidth, (float) panelHeight),
                   panels[i], rate, accent);
    }

    const auto file = folder.getChildFile (name + "-responses.png");
    // JUCE's FileOutputStream writes at the end of an existing file, so an older picture has to go
    // first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (! out.openedOk() || ! juce::PNGImageFormat().writeImageToStream (image, out))
        return false;
    std::printf ("wrote %s\n", file.getFullPathName().toRawUTF8());
    return true;
}

void printTable (const char* name, const std::vector<Panel>& panels, float rate)
{
    std::printf ("\n%s at %.0f Hz: gain in dB at 30 Hz, 100 Hz, 1 kHz, 5 kHz, 15 kHz\n", name, rate);
    for (const auto& panel : panels)
    {
        std::printf ("  %s\n", panel.title.c_str());
        for (const auto& c : panel.curves)
        {
            // Unlabelled curves are drawn in the picture but get no row here.
            if (c.label.empty())
                continue;
            const auto response = c.design (rate);
            std::printf ("    %-10s", c.label.c_str());
            // Unlike the plot, the table does not clamp to 24 dB; a zero gain prints as -240.00.
            for (double hz : { 30.0, 100.0, 1000.0, 5000.0, 15000.0 })
                std::printf (" %8.2f", 20.0 * std::log10 (std::max (1e-12, response (hz))));
            std::printf ("\n");
        }
    }
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    // getChildFile takes an absolute path as it is and resolves a relative one against the working
    // directory.
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile (argc > 1 ? argv[1] : "responses");
    const float rate = argc > 2 ? (float) std::atof (argv[2]) : 48000.0f;
    if (! folder.createDirectory())
    {
        std::fprintf (stderr, "cannot create %s\n", folder.getFullPathName().toRawUTF8());
        return 1;
    }

    for (const auto& model : oro::models::all())
    {
        const auto panels = model.scenes.responsePanels();
        printTable (model.name, panels, rate);
        // The first picture that cannot be written ends the run; its table is already printed, and
        // earlier models' files remain.
        if (! renderModel (model.name, panels, rate, model.accent, folder))
            return 1;
    }
    return 0;
}
