// Where the ORO-QL3's controls sit on its faceplate and the panels they sit in.

#include "Ql3Model.h"

#include <models/LayoutBuilding.h>

namespace oro::ql3
{

namespace
{
using namespace layout;

// Starts from the identity and shared places that startLayout fills in, adds this model's controls
// and panels, and labels the selectors last. Controls refer to parameters by name, so a name
// changed in the parameter table must change here too.
ModelLayout make()
{
    // The timer period of 50 ms gives 20 ticks a second.
    auto m = startLayout<Model> (50);
    // Hotspots are listed in switch order, position 0 first, because labelSelectors pairs hotspot
    // i with step label i. The counts must match the parameter's labels, six for the fifths and
    // eleven for the tenths, or the selector ends up with no legends. Hotspot and knob rectangles
    // are relative to the selector's own at() rectangle. stepOf is the normalised distance between
    // positions: 0.2 for five steps, 0.1 for ten. The high cut has Off as its last position, so
    // its double click goes to 1.0, which is also that parameter's default.
    m.selectors = {
        Selector ("lowcut", "lowCutFreq", "lowCut_").at ({ 22, 166, 118, 94 }).knobIn ({ 1, 8, 100, 86 })
            .position ({ 17, 72, 25, 17 }).position ({ 0, 38, 21, 9 }).position ({ 15, 0, 24, 13 })
            .position ({ 71, 0, 22, 13 }).position ({ 90, 38, 28, 9 }).position ({ 72, 72, 22, 17 })
            .stepOf (0.2),
        Selector ("low", "lowFreq", "low_").at ({ 142, 70, 132, 108 }).knobIn ({ 0, 0, 132, 108 })
            .position ({ 25, 68, 23, 14 }).position ({ 12, 34, 18, 9 }).position ({ 28, 1, 19, 8 })
            .position ({ 81, 1, 27, 8 }).position ({ 99, 34, 23, 9 }).position ({ 81, 68, 24, 14 })
            .stepOf (0.2),
        Selector ("lowmid", "lowMidFreq", "midLow_").at ({ 291, 59, 125, 119 }).knobIn ({ 3, 11, 115, 108 })
            .position ({ 21, 79, 24, 14 }).position ({ 3, 66, 28, 10 }).position ({ 0, 46, 26, 8 })
            .position ({ 4, 23, 27, 10 }).position ({ 20, 6, 24, 13 }).position ({ 49, 0, 21, 14 })
            .position ({ 77, 6, 27, 13 }).position ({ 91, 23, 26, 9 }).position ({ 96, 45, 27, 9 })
            .position ({ 91, 65, 34, 10 }).position ({ 78, 79, 29, 14 })
            .stepOf (0.1),
        Selector ("highmid", "highMidFreq", "midHigh_").at ({ 418, 59, 119, 119 }).knobIn ({ 0, 11, 119, 108 })
            .position ({ 20, 79, 23, 14 }).position ({ 12, 66, 17, 9 }).position ({ 6, 45, 18, 9 })
            .position ({ 8, 22, 21, 11 }).position ({ 26, 6, 16, 13 }).position ({ 51, 0, 15, 14 })
            .position ({ 75, 5, 18, 14 }).position ({ 84, 22, 22, 10 }).position ({ 94, 45, 20, 9 })
            .position ({ 89, 65, 18, 11 }).position ({ 76, 79, 16, 14 })
            .stepOf (0.1),
        Selector ("high", "highFreq", "high_").at ({ 554, 70, 120, 108 }).knobIn ({ 0, 1, 120, 107 })
            .position ({ 14, 68, 30, 10 }).position ({ 5, 34, 20, 9 }).position ({ 22, 0, 21, 9 })
            .position ({ 76, 0, 21, 9 }).position ({ 95, 34, 20, 9 }).position ({ 77, 67, 21, 10 })
            .stepOf ((double) 0.2f),
        Selector ("highcut", "highCutFreq", "highCut_").at ({ 677, 165, 121, 95 }).knobIn ({ 13, 9, 108, 86 })
            .position ({ 14, 73, 27, 17 }).position ({ 0, 39, 22, 10 }).position ({ 13, 3, 27, 11 })
            .position ({ 72, 0, 20, 14 }).position ({ 91, 39, 19, 10 }).position ({ 72, 73, 25, 17 })
            .stepOf (0.2).doubleClickTo (1.0),
    };
    m.knobs = {
        GainKnob ("knob_low", "lowGain", "lowKnob_").at ({ 177, 207, 58, 58 }),
        GainKnob ("knob_lowmid", "lowMidGain", "midLowGainKnob_").at ({ 321, 207, 58, 58 }),
        GainKnob ("knob_highmid", "highMidGain", "midHighGainKnob_").at ({ 448, 207, 58, 58 }),
        GainKnob ("knob_high", "highGain", "highGainKnob_").at ({ 587, 207, 58, 58 }),
        GainKnob ("knob_output", "outputVol", "outputKnob_").at ({ 705, 58, 58, 58 }).asOutput(),
    };
    m.phase.at ({ 59, 99, 28, 31 });
    // The two legends follow the parameter's value, 0 first: the response plots set 0 for shelf
    // and wide, 1 for peak and narrow.
    m.bandSwitches = {
        Switch ("switch_low_shape", "lowShelfPeak", "lowPeakButton_").at ({ 170, 161, 35, 17 }).legends ("SHELF", "PEAK").marked ("L"),
        Switch ("switch_lowmid_q", "lowMidQ", "midLowBroadButton_").at ({ 316, 161, 35, 17 }).legends ("LO Q", "HI Q").marked ("LM"),
        Switch ("switch_highmid_q", "highMidQ", "midHighBroadButton_").at ({ 479, 161, 35, 17 }).legends ("LO Q", "HI Q").marked ("HM"),
        Switch ("switch_high_shape", "highShelfPeak", "highPeakButton_").at ({ 617, 161, 35, 17 }).legends ("SHELF", "PEAK").marked ("H"),
    };
    // Legends lose their unit, so the section prints it once for all its positions. That is why
    // the low-mid labels read "1000 Hz" and "1200 Hz" and not 1 and 1.2 kHz.
    m.sections = {
        Section ("LOW CUT", { 4, 150, 138, 146 }, "Hz"),
        Section ("LOW", { 146, 38, 132, 258 }, "Hz"),
        Section ("LOW MID", { 284, 38, 130, 258 }, "Hz"),
        Section ("HIGH MID", { 418, 38, 128, 258 }, "kHz"),
        Section ("HIGH", { 552, 38, 122, 258 }, "kHz"),
        Section ("HIGH CUT", { 678, 150, 118, 146 }, "kHz"),
        Section ("OUTPUT", { 678, 38, 118, 108 }).withTitleBelow(),
        Section ("PHASE", { 4, 38, 138, 108 }),
    };
    // Has to follow the selectors' assignment, as it walks the selectors and counts their
    // hotspots.
    labelSelectors<Model> (m);
    return m;
}

} // namespace

const layout::ModelLayout& Model::layout()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const layout::ModelLayout layout = make();
    return layout;
}

} // namespace oro::ql3
