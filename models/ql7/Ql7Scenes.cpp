// The ORO-QL7 in the demo host and the response plotter.

#include "Ql7Model.h"

#include <models/ModelScenes.h>

namespace oro::ql7
{

namespace
{
using namespace scenes;

// The setters capture k and gain by value, so a curve doesn't depend on loop variables that are
// gone once the panels are returned.
std::vector<Panel> responsePanels()
{
    const auto label = [] (const char* parameter, int position) { return stepLabel<Model> (parameter, position); };

    std::vector<Panel> panels (5);
    // Starts at 0 because the high cut is off at the top of its switch; the missing k = 5 is the
    // off position. The low cut below is off at 0 and so starts at 1.
    panels[0].title = "HIGH CUT";
    for (int k = 0; k < 5; ++k)
        panels[0].curves.push_back (curve<HighCut> (label ("highCutFreq", k), [k] (HighCut& m) { m.setFreq ((float) k / 5.0f); }));
    panels[1].title = "LOW CUT";
    for (int k = 1; k <= 4; ++k)
        panels[1].curves.push_back (curve<LowCut> (label ("lowCutFreq", k), [k] (LowCut& m) { m.setFreq ((float) k / 4.0f); }));
    // Only the boost curve of each pair takes the frequency label.
    panels[2].title = "MID, full boost and cut, narrow";
    for (int k = 1; k <= 6; ++k)
        for (float gain : { 1.0f, 0.0f })
            panels[2].curves.push_back (curve<Mid> (gain > 0.5f ? label ("midFreq", k) : "", [k, gain] (Mid& m) {
                m.setFreq ((float) k / 6.0f);
                m.setQ (1.0f);
                m.setGain (gain);
            }));
    // Gain runs from -10 at 0 to +10 at 1, so 0.75 is 20 * (0.75 - 0.5) = +5. The low switch stays
    // at its default of off, which selects the second-order network.
    panels[3].title = "HIGH shelf (low off), +10 / +5 / -10";
    for (int k = 1; k <= 3; ++k)
        for (float gain : { 1.0f, 0.75f, 0.0f })
            panels[3].curves.push_back (curve<HighLow> (gain == 1.0f ? label ("highFreq", k) : "", [k, gain] (HighLow& m) {
                m.setHighFreq ((float) k / 3.0f);
                m.setHighGain (gain);
            }));
    panels[4].title = "LOW shelf (high off), and both at 60 Hz / 12 kHz";
    for (int k = 1; k <= 4; ++k)
        for (float gain : { 1.0f, 0.0f })
            panels[4].curves.push_back (curve<HighLow> (gain == 1.0f ? label ("lowFreq", k) : "", [k, gain] (HighLow& m) {
                m.setLowFreq ((float) k / 4.0f);
                m.setLowGain (gain);
            }));
    // With both switches on, the fourth-order network is drawn, in which the shelves load each
    // other; it isn't the sum of two separate curves. 0.5 is position 2 of 4, and 2/3 is position
    // 2 of 3.
    panels[4].curves.push_back (curve<HighLow> ("both +10", [] (HighLow& m) {
        m.setLowFreq (0.5f);
        m.setLowGain (1.0f);
        m.setHighFreq (2.0f / 3.0f);
        m.setHighGain (1.0f);
    }));
    return panels;
}
} // namespace

const ModelScenes& Model::scenes()
{
    // A scene lists just the settings it moves away from the defaults. Switch values are position
    // over steps: 0.75 is low cut position 3 of 4, 0.2 is high cut position 1 of 5.
    static const ModelScenes scenes {
        { { "flat (defaults)", {} },
          { "mid 1.6 kHz +10, narrow", { { "midFreq", 0.5f }, { "midQ", 1.0f }, { "midGain", 1.0f } } },
          { "low 60 Hz +10, high 12 kHz -10", { { "lowFreq", 0.5f }, { "lowGain", 1.0f }, { "highFreq", 2.0f / 3.0f }, { "highGain", 0.0f } } },
          { "low cut 160 Hz, high cut 8 kHz", { { "lowCutFreq", 0.75f }, { "highCutFreq", 0.2f } } },
          { "output +6 dB, polarity inverted", { { "outputVol", 0.65f }, { "phaseOn", 1.0f } } } },
        responsePanels
    };
    return scenes;
}

} // namespace oro::ql7
