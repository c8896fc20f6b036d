// Where the ORO-QL7's controls sit on its faceplate and the panels they sit in.

#include "Ql7Model.h"

#include <models/LayoutBuilding.h>

namespace oro::ql7
{

namespace
{
using namespace layout;

// Builds the whole layout by value; the parameter names and control ids are plain strings, so the
// compiler cannot catch a misspelt one.
ModelLayout make()
{
    auto m = startLayout<Model> (200);
    // The step is 1 / (positions - 1): five positions give 0.25, the seven of mid 1/6, the four of
    // high 1/3 and the six of highcut 0.2. Adding or removing a position therefore means changing
    // stepOf too. Position rectangles count from the selector's own corner: the last one of lowcut
    // ends at 109 + 30 = 139, the selector's full width.
    m.selectors = {
        Selector ("lowcut", "lowCutFreq", "lowCut_").at ({ 0, 170, 139, 108 }).knobIn ({ 0, 0, 123, 108 })
            .position ({ 36, 71, 25, 18 }).position ({ 18, 37, 23, 11 }).position ({ 34, 0, 24, 13 })
            .position ({ 91, 0, 27, 13 }).position ({ 109, 37, 30, 11 })
            .stepOf (0.25),
        Selector ("low", "lowFreq", "low_").at ({ 197, 57, 118, 125 }).knobIn ({ 0, 10, 118, 115 })
            .position ({ 22, 81, 22, 14 }).position ({ 5, 34, 21, 9 }).position ({ 52, 0, 15, 16 })
            .position ({ 96, 36, 22, 9 }).position ({ 78, 81, 21, 14 })
            .stepOf (0.25),
        Selector ("mid", "midFreq", "mid_").at ({ 337, 57, 125, 126 }).knobIn ({ 0, 10, 125, 116 })
            .position ({ 22, 81, 24, 14 }).position ({ 0, 54, 29, 9 }).position ({ 17, 20, 20, 9 })
            .position ({ 57, 0, 12, 16 }).position ({ 89, 20, 22, 9 }).position ({ 97, 54, 21, 9 })
            .position ({ 79, 81, 17, 14 })
            .stepOf ((double) (1.0f / 6.0f)),
        Selector ("high", "highFreq", "high_").at ({ 483, 67, 121, 115 }).knobIn ({ 0, 0, 121, 115 })
            .position ({ 14, 65, 22, 20 }).position ({ 16, 3, 19, 14 }).position ({ 83, 3, 17, 14 })
            .position ({ 84, 65, 19, 20 })
            .stepOf ((double) (1.0f / 3.0f)),
        Selector ("highcut", "highCutFreq", "highCut_").at ({ 677, 169, 122, 108 }).knobIn ({ 0, 1, 122, 107 })
            .position ({ 22, 72, 15, 18 }).position ({ 3, 39, 16, 10 }).position ({ 13, 2, 24, 13 })
            .position ({ 69, 0, 20, 14 }).position ({ 87, 39, 19, 10 }).position ({ 68, 72, 25, 18 })
            .stepOf ((double) 0.2f).doubleClickTo (1.0),
    };
    m.knobs = {
        GainKnob ("knob_low", "lowGain", "lowKnob_").at ({ 230, 208, 55, 56 }),
        GainKnob ("knob_mid", "midGain", "midLowGainKnob_").at ({ 372, 208, 55, 56 }),
        GainKnob ("knob_high", "highGain", "highGainKnob_").at ({ 516, 208, 55, 56 }),
        GainKnob ("knob_output", "outputVol", "outputKnob_").at ({ 703, 62, 55, 56 }).asOutput(),
    };
    m.phase.at ({ 59, 95, 34, 34 });
    m.bandSwitches = {
        Switch ("switch_mid_q", "midQ", "midBroadButton_").at ({ 382, 164, 36, 17 }).legends ("LO Q", "HI Q"),
    };
    // Panels use faceplate coordinates. LOW spans x from 190 to 322 and encloses its selector, 197
    // to 315, and its knob, 230 to 285, so a band moves only when all three are changed.
    m.sections = {
        Section ("LOW CUT", { 4, 150, 140, 146 }, "Hz"),
        Section ("LOW", { 190, 38, 132, 258 }, "Hz"),
        Section ("MID", { 330, 38, 140, 258 }, "kHz"),
        Section ("HIGH", { 477, 38, 132, 258 }, "kHz"),
        Section ("HIGH CUT", { 662, 150, 134, 146 }, "kHz"),
        Section ("OUTPUT", { 662, 38, 134, 108 }).withTitleBelow(),
        Section ("PHASE", { 4, 38, 140, 108 }),
    };
    // This has to follow the assignment to m.selectors, which replaces the whole list; earlier,
    // the selectors above would not be there yet.
    labelSelectors<Model> (m);
    return m;
}

} // namespace

const layout::ModelLayout& Model::layout()
{
    // Built on the first call and then shared, so callers may keep the reference for the rest of
    // the program.
    static const layout::ModelLayout layout = make();
    return layout;
}

} // namespace oro::ql7
