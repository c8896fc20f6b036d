// Draws the frequency response of every band of both equalisers at a few
// settings into one PNG per model, and prints the key gains as a table.
//
//   oro_response_plot <output folder> [sample rate]

#include <dsp/FrequencyResponse.h>
#include <dsp/ql3/CutFilters.h>
#include <dsp/ql3/HighMid.h>
#include <dsp/ql3/LowMid.h>
#include <dsp/ql3/ShelfPeakBand.h>
#include <dsp/ql7/CutFilters.h>
#include <dsp/ql7/HighLow.h>
#include <dsp/ql7/Mid.h>

#include <juce_graphics/juce_graphics.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
struct Curve
{
    std::string label;
    // Builds a module for the sample rate, designs it and returns it ready
    // for moduleMagnitudeAt.
    std::function<std::function<double (double)> (float)> design;
};

struct Panel
{
    std::string title;
    std::vector<Curve> curves;
};

// Prepares a module as the processor does (rate, reset, fields, design) and
// keeps it alive inside the returned response function.
template <class Module, class Setup>
Curve curve (std::string label, Setup setup)
{
    return { std::move (label), [setup] (float rate) {
                auto module = std::make_shared<Module>();
                module->setSampleRate (rate);
                module->reset();
                setup (*module);
                module->updateCoefficients();
                return std::function<double (double)> ([module] (double hz) { return oro::moduleMagnitudeAt (*module, hz); });
            } };
}

std::vector<Panel> ql7Panels()
{
    using namespace oro::ql7;
    const char* highCut[] = { "6 kHz", "8 kHz", "10 kHz", "14 kHz", "18 kHz" };
    const char* lowCut[] = { "45 Hz", "70 Hz", "160 Hz", "360 Hz" };
    const char* mid[] = { "0.35 kHz", "0.7 kHz", "1.6 kHz", "3.2 kHz", "4.8 kHz", "7.2 kHz" };
    const char* high[] = { "10 kHz", "12 kHz", "16 kHz" };
    const char* low[] = { "35 Hz", "60 Hz", "110 Hz", "220 Hz" };

    std::vector<Panel> panels (5);
    panels[0].title = "HIGH CUT";
    for (int k = 0; k < 5; ++k)
        panels[0].curves.push_back (curve<HighCut> (highCut[k], [k] (HighCut& m) { m.setFreq ((float) k / 5.0f); }));
    panels[1].title = "LOW CUT";
    for (int k = 1; k <= 4; ++k)
        panels[1].curves.push_back (curve<LowCut> (lowCut[k - 1], [k] (LowCut& m) { m.setFreq ((float) k / 4.0f); }));
    panels[2].title = "MID, full boost and cut, narrow";
    for (int k = 1; k <= 6; ++k)
        for (float gain : { 1.0f, 0.0f })
            panels[2].curves.push_back (curve<Mid> (gain > 0.5f ? mid[k - 1] : "", [k, gain] (Mid& m) {
                m.setFreq ((float) k / 6.0f);
                m.setQ (1.0f);
                m.setGain (gain);
            }));
    panels[3].title = "HIGH shelf (low off), +10 / +5 / -10";
    for (int k = 1; k <= 3; ++k)
        for (float gain : { 1.0f, 0.75f, 0.0f })
            panels[3].curves.push_back (curve<HighLow> (gain == 1.0f ? high[k - 1] : "", [k, gain] (HighLow& m) {
                m.setHighFreq ((float) k / 3.0f);
                m.setHighGain (gain);
            }));
    panels[4].title = "LOW shelf (high off), and both at 60 Hz / 12 kHz";
    for (int k = 1; k <= 4; ++k)
        for (float gain : { 1.0f, 0.0f })
            panels[4].curves.push_back (curve<HighLow> (gain == 1.0f ? low[k - 1] : "", [k, gain] (HighLow& m) {
                m.setLowFreq ((float) k / 4.0f);
                m.setLowGain (gain);
            }));
    panels[4].curves.push_back (curve<HighLow> ("both +10", [] (HighLow& m) {
        m.setLowFreq (0.5f);
        m.setLowGain (1.0f);
        m.setHighFreq (2.0f / 3.0f);
        m.setHighGain (1.0f);
    }));
    return panels;
}

std::vector<Panel> ql3Panels()
{
    using namespace oro::ql3;
    const char* highCut[] = { "3.9 kHz", "5.6 kHz", "8.2 kHz", "12 kHz", "18 kHz" };
    const char* lowCut[] = { "27 Hz", "47 Hz", "82 Hz", "150 Hz", "270 Hz" };
    const char* high[] = { "3.3 kHz", "4.7 kHz", "6.8 kHz", "10 kHz", "15 kHz" };
    const char* highMid[] = { "1.5", "1.8", "2.2", "2.7", "3.3", "3.9", "4.7", "5.6", "6.8", "8.2 kHz" };
    const char* lowMid[] = { "220", "270", "330", "390", "470", "560", "680", "820", "1000", "1200 Hz" };
    const char* low[] = { "33 Hz", "56 Hz", "100 Hz", "180 Hz", "330 Hz" };

    std::vector<Panel> panels (8);
    panels[0].title = "HIGH CUT";
    for (int k = 0; k < 5; ++k)
        panels[0].curves.push_back (curve<HighCut> (highCut[k], [k] (HighCut& m) { m.setFreq ((float) k / 5.0f); }));
    panels[1].title = "LOW CUT";
    for (int k = 1; k <= 5; ++k)
        panels[1].curves.push_back (curve<LowCut> (lowCut[k - 1], [k] (LowCut& m) { m.setFreq ((float) k / 5.0f); }));

    const auto shelfPeak = [] (Panel& panel, auto* tag, const char* const* labels, float shape) {
        using Module = std::remove_pointer_t<decltype (tag)>;
        for (int k = 1; k <= 5; ++k)
            for (float gain : { 1.0f, 0.0f })
                panel.curves.push_back (curve<Module> (gain > 0.5f ? labels[k - 1] : "", [k, gain, shape] (Module& m) {
                    m.setFreq ((float) k / 5.0f);
                    m.setShelfPeak (shape);
                    m.setGain (gain);
                }));
    };
    panels[2].title = "HIGH shelf, +10 / -10";
    shelfPeak (panels[2], (High*) nullptr, high, 0.0f);
    panels[3].title = "HIGH peak, +10 / -10";
    shelfPeak (panels[3], (High*) nullptr, high, 1.0f);

    const auto bell = [] (Panel& panel, auto* tag, const char* const* labels) {
        using Module = std::remove_pointer_t<decltype (tag)>;
        for (int k = 1; k <= 10; ++k)
            panel.curves.push_back (curve<Module> (labels[k - 1], [k] (Module& m) {
                m.setFreq ((float) k / 10.0f);
                m.setQ (1.0f);
                m.setGain (1.0f);
            }));
        panel.curves.push_back (curve<Module> ("wide -10", [] (Module& m) {
            m.setFreq (0.5f);
            m.setQ (0.0f);
            m.setGain (0.0f);
        }));
    };
    panels[4].title = "HIGH MID, +10 narrow";
    bell (panels[4], (HighMid*) nullptr, highMid);
    panels[5].title = "LOW MID, +10 narrow";
    bell (panels[5], (LowMid*) nullptr, lowMid);

    panels[6].title = "LOW shelf, +10 / -10";
    shelfPeak (panels[6], (Low*) nullptr, low, 0.0f);
    panels[7].title = "LOW peak, +10 / -10";
    shelfPeak (panels[7], (Low*) nullptr, low, 1.0f);
    return panels;
}

constexpr double minHz = 10.0, maxHz = 22000.0, rangeDb = 24.0;

void drawPanel (juce::Graphics& g, juce::Rectangle<float> area, const Panel& panel, float rate, juce::Colour accent)
{
    g.setColour (juce::Colour (0xff15181c));
    g.fillRoundedRectangle (area, 6.0f);
    g.setColour (juce::Colours::white.withAlpha (0.9f));
    g.setFont (15.0f);
    g.drawText (panel.title, area.removeFromTop (24.0f).reduced (10.0f, 0.0f), juce::Justification::centredLeft);

    auto plot = area.reduced (40.0f, 10.0f).withTrimmedBottom (12.0f);
    const auto xFor = [&] (double hz) {
        return plot.getX() + (float) (std::log (hz / minHz) / std::log (maxHz / minHz)) * plot.getWidth();
    };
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
    int groups = 0;
    for (const auto& c : panel.curves)
        groups += c.label.empty() ? 0 : 1;
    int labelRow = 0, group = -1;
    for (int i = 0; i < count; ++i)
    {
        const auto response = panel.curves[(size_t) i].design (rate);
        if (! panel.curves[(size_t) i].label.empty() || group < 0)
            ++group;
        const auto colour = accent.withRotatedHue ((float) group / (float) std::max (1, groups) * 0.6f).withBrightness (0.95f);
        juce::Path path;
        for (int px = 0; px <= (int) plot.getWidth(); ++px)
        {
            const double hz = minHz * std::pow (maxHz / minHz, px / (double) plot.getWidth());
            if (hz >= rate * 0.5)
                break;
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
            g.drawText (panel.curves[(size_t) i].label,
                        juce::Rectangle<float> (plot.getRight() - 90.0f, plot.getY() + 2.0f + 12.0f * (float) labelRow++, 86.0f, 12.0f),
                        juce::Justification::centredRight);
        }
    }
}

bool renderModel (const juce::String& name, const std::vector<Panel>& panels, float rate, juce::Colour accent, const juce::File& folder)
{
    const int columns = 2, panelWidth = 620, panelHeight = 300, margin = 12, header = 44;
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
            if (c.label.empty())
                continue;
            const auto response = c.design (rate);
            std::printf ("    %-10s", c.label.c_str());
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
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile (argc > 1 ? argv[1] : "responses");
    const float rate = argc > 2 ? (float) std::atof (argv[2]) : 48000.0f;
    if (! folder.createDirectory())
    {
        std::fprintf (stderr, "cannot create %s\n", folder.getFullPathName().toRawUTF8());
        return 1;
    }

    const auto ql7 = ql7Panels();
    const auto ql3 = ql3Panels();
    printTable ("ORO-QL7", ql7, rate);
    printTable ("ORO-QL3", ql3, rate);
    const bool ok = renderModel ("ORO-QL7", ql7, rate, juce::Colour (0xffe0a030), folder)
                 && renderModel ("ORO-QL3", ql3, rate, juce::Colour (0xff40b0e0), folder);
    return ok ? 0 : 1;
}
