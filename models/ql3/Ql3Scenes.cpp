// The ORO-QL3 in the demo host and the response plotter.

#include "Ql3Model.h"

#include <models/ModelScenes.h>

namespace oro::ql3
{

namespace
{
using namespace scenes;

// Returns the curves undesigned: each holds a function that builds its module when given a sample
// rate. Those functions run after this one has returned, so the setups capture k, gain and shape
// by value.
std::vector<Panel> responsePanels()
{
    const auto label = [] (const char* parameter, int position) { return stepLabel<Model> (parameter, position); };

    // Sized up front, so the indices 0 to 7 below are valid and a new panel needs a larger count.
    std::vector<Panel> panels (8);
    panels[0].title = "HIGH CUT";
    // High cut is off at position 5, so its curves are 0 to 4; low cut is off at 0, so its curves
    // are 1 to 5.
    for (int k = 0; k < 5; ++k)
        panels[0].curves.push_back (curve<HighCut> (label ("highCutFreq", k), [k] (HighCut& m) { m.setFreq ((float) k / 5.0f); }));
    panels[1].title = "LOW CUT";
    for (int k = 1; k <= 5; ++k)
        panels[1].curves.push_back (curve<LowCut> (label ("lowCutFreq", k), [k] (LowCut& m) { m.setFreq ((float) k / 5.0f); }));

    // The pointer argument only carries the module type and is never dereferenced. Each position
    // gives a boost curve with the label, then a cut curve with an empty one, which groups it with
    // the boost.
    const auto shelfPeak = [&label] (Panel& panel, auto* tag, const char* parameter, float shape) {
        using Module = std::remove_pointer_t<decltype (tag)>;
        for (int k = 1; k <= 5; ++k)
            for (float gain : { 1.0f, 0.0f })
                panel.curves.push_back (curve<Module> (gain > 0.5f ? label (parameter, k) : "", [k, gain, shape] (Module& m) {
                    m.setFreq ((float) k / 5.0f);
                    m.setShelfPeak (shape);
                    m.setGain (gain);
                }));
    };
    panels[2].title = "HIGH shelf, +10 / -10";
    shelfPeak (panels[2], (High*) nullptr, "highFreq", 0.0f);
    panels[3].title = "HIGH peak, +10 / -10";
    shelfPeak (panels[3], (High*) nullptr, "highFreq", 1.0f);

    // Ten narrow full boosts, then one wide full cut at the middle position, 0.5 or step 5 of 10.
    const auto bell = [&label] (Panel& panel, auto* tag, const char* parameter) {
        using Module = std::remove_pointer_t<decltype (tag)>;
        for (int k = 1; k <= 10; ++k)
            panel.curves.push_back (curve<Module> (label (parameter, k), [k] (Module& m) {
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
    bell (panels[4], (HighMid*) nullptr, "highMidFreq");
    panels[5].title = "LOW MID, +10 narrow";
    bell (panels[5], (LowMid*) nullptr, "lowMidFreq");

    panels[6].title = "LOW shelf, +10 / -10";
    shelfPeak (panels[6], (Low*) nullptr, "lowFreq", 0.0f);
    panels[7].title = "LOW peak, +10 / -10";
    shelfPeak (panels[7], (Low*) nullptr, "lowFreq", 1.0f);
    return panels;
}
} // namespace

const ModelScenes& Model::scenes()
{
    // Switch values are position over steps: 0.6 on lowCutFreq is 3/5, "82 Hz", and 0.2 on
    // highCutFreq is 1/5, "5.6 kHz".
    static const ModelScenes scenes {
        { { "flat (defaults)", {} },
          { "high-mid 3.3 kHz +10, narrow", { { "highMidFreq", 0.5f }, { "highMidQ", 1.0f }, { "highMidGain", 1.0f } } },
          { "low-mid 470 Hz -10, wide", { { "lowMidFreq", 0.5f }, { "lowMidGain", 0.0f } } },
          { "low shelf 100 Hz +10, high peak 10 kHz +5", { { "lowFreq", 0.6f }, { "lowGain", 1.0f }, { "highFreq", 0.8f }, { "highShelfPeak", 1.0f }, { "highGain", 0.75f } } },
          { "low cut 82 Hz, high cut 5.6 kHz", { { "lowCutFreq", 0.6f }, { "highCutFreq", 0.2f } } } },
        responsePanels
    };
    return scenes;
}

} // namespace oro::ql3
