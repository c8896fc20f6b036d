#include "ModelLayouts.h"

namespace oro::layout
{

namespace
{
    TopBar topBar()
    {
        TopBar bar;
        bar.about = { 11, 3, 21, 21 };
        bar.options = { 48, 0, 77, 32 };
        bar.previous = { 190, 0, 32, 32 };
        bar.presetMenu = { 228, 6, 255, 18 };
        bar.next = { 488, 0, 32, 32 };
        bar.slotSwitch = { 605, 9, 43, 21 };
        bar.slotCopy = { 670, 0, 66, 32 };
        bar.power.at ({ 749, 0, 51, 32 });
        return bar;
    }

    DialogPlaces dialogPlaces()
    {
        DialogPlaces places;
        places.about = { 186, 31, 430, 240 };
        places.presetBrowser = { 0, 0, 800, 300 };
        places.overwriteQuestion = { 158, 51, 486, 200 };
        places.alert = { 158, 51, 486, 200 };
        return places;
    }

    ModelLayout makeQl7()
    {
        ModelLayout m;
        m.name = "ORO-QL7";
        m.prefix = "ql7";
        m.accent = juce::Colour (0xffd9a441);
        m.timerMilliseconds = 200;
        m.topBar = topBar();
        m.dialogs = dialogPlaces();
        m.selectors = {
            Selector ("lowcut", "lowCutFreq", "lowCut_").at ({ 0, 170, 139, 108 }).knobIn ({ 0, 0, 123, 108 })
                .position ("Off", { 36, 71, 25, 18 }).position ("45", { 18, 37, 23, 11 }).position ("70", { 34, 0, 24, 13 })
                .position ("160", { 91, 0, 27, 13 }).position ("360", { 109, 37, 30, 11 })
                .stepOf (0.25),
            Selector ("low", "lowFreq", "low_").at ({ 197, 57, 118, 125 }).knobIn ({ 0, 10, 118, 115 })
                .position ("Off", { 22, 81, 22, 14 }).position ("35", { 5, 34, 21, 9 }).position ("60", { 52, 0, 15, 16 })
                .position ("110", { 96, 36, 22, 9 }).position ("220", { 78, 81, 21, 14 })
                .stepOf (0.25),
            Selector ("mid", "midFreq", "mid_").at ({ 337, 57, 125, 126 }).knobIn ({ 0, 10, 125, 116 })
                .position ("Off", { 22, 81, 24, 14 }).position ("0.35", { 0, 54, 29, 9 }).position ("0.7", { 17, 20, 20, 9 })
                .position ("1.6", { 57, 0, 12, 16 }).position ("3.2", { 89, 20, 22, 9 }).position ("4.8", { 97, 54, 21, 9 })
                .position ("7.2", { 79, 81, 17, 14 })
                .stepOf ((double) (1.0f / 6.0f)),
            Selector ("high", "highFreq", "high_").at ({ 483, 67, 121, 115 }).knobIn ({ 0, 0, 121, 115 })
                .position ("Off", { 14, 65, 22, 20 }).position ("10", { 16, 3, 19, 14 }).position ("12", { 83, 3, 17, 14 })
                .position ("16", { 84, 65, 19, 20 })
                .stepOf ((double) (1.0f / 3.0f)),
            Selector ("highcut", "highCutFreq", "highCut_").at ({ 677, 169, 122, 108 }).knobIn ({ 0, 1, 122, 107 })
                .position ("6", { 22, 72, 15, 18 }).position ("8", { 3, 39, 16, 10 }).position ("10", { 13, 2, 24, 13 })
                .position ("14", { 69, 0, 20, 14 }).position ("18", { 87, 39, 19, 10 }).position ("Off", { 68, 72, 25, 18 })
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
        m.sections = {
            Section ("LOW CUT", { 4, 150, 140, 146 }, "Hz"),
            Section ("LOW", { 190, 38, 132, 258 }, "Hz"),
            Section ("MID", { 330, 38, 140, 258 }, "kHz"),
            Section ("HIGH", { 477, 38, 132, 258 }, "kHz"),
            Section ("HIGH CUT", { 662, 150, 134, 146 }, "kHz"),
            Section ("OUTPUT", { 662, 38, 134, 108 }).withTitleBelow(),
            Section ("PHASE", { 4, 38, 140, 108 }),
        };
        return m;
    }

    ModelLayout makeQl3()
    {
        ModelLayout m;
        m.name = "ORO-QL3";
        m.prefix = "ql3";
        m.accent = juce::Colour (0xff4fb3d9);
        m.timerMilliseconds = 50;
        m.topBar = topBar();
        m.dialogs = dialogPlaces();
        m.selectors = {
            Selector ("lowcut", "lowCutFreq", "lowCut_").at ({ 22, 166, 118, 94 }).knobIn ({ 1, 8, 100, 86 })
                .position ("Off", { 17, 72, 25, 17 }).position ("27", { 0, 38, 21, 9 }).position ("47", { 15, 0, 24, 13 })
                .position ("82", { 71, 0, 22, 13 }).position ("150", { 90, 38, 28, 9 }).position ("270", { 72, 72, 22, 17 })
                .stepOf (0.2),
            Selector ("low", "lowFreq", "low_").at ({ 142, 70, 132, 108 }).knobIn ({ 0, 0, 132, 108 })
                .position ("Off", { 25, 68, 23, 14 }).position ("33", { 12, 34, 18, 9 }).position ("56", { 28, 1, 19, 8 })
                .position ("100", { 81, 1, 27, 8 }).position ("180", { 99, 34, 23, 9 }).position ("330", { 81, 68, 24, 14 })
                .stepOf (0.2),
            Selector ("lowmid", "lowMidFreq", "midLow_").at ({ 291, 59, 125, 119 }).knobIn ({ 3, 11, 115, 108 })
                .position ("Off", { 21, 79, 24, 14 }).position ("220", { 3, 66, 28, 10 }).position ("270", { 0, 46, 26, 8 })
                .position ("330", { 4, 23, 27, 10 }).position ("390", { 20, 6, 24, 13 }).position ("470", { 49, 0, 21, 14 })
                .position ("560", { 77, 6, 27, 13 }).position ("680", { 91, 23, 26, 9 }).position ("820", { 96, 45, 27, 9 })
                .position ("1000", { 91, 65, 34, 10 }).position ("1200", { 78, 79, 29, 14 })
                .stepOf (0.1),
            Selector ("highmid", "highMidFreq", "midHigh_").at ({ 418, 59, 119, 119 }).knobIn ({ 0, 11, 119, 108 })
                .position ("Off", { 20, 79, 23, 14 }).position ("1.5", { 12, 66, 17, 9 }).position ("1.8", { 6, 45, 18, 9 })
                .position ("2.2", { 8, 22, 21, 11 }).position ("2.7", { 26, 6, 16, 13 }).position ("3.3", { 51, 0, 15, 14 })
                .position ("3.9", { 75, 5, 18, 14 }).position ("4.7", { 84, 22, 22, 10 }).position ("5.6", { 94, 45, 20, 9 })
                .position ("6.8", { 89, 65, 18, 11 }).position ("8.2", { 76, 79, 16, 14 })
                .stepOf (0.1),
            Selector ("high", "highFreq", "high_").at ({ 554, 70, 120, 108 }).knobIn ({ 0, 1, 120, 107 })
                .position ("Off", { 14, 68, 30, 10 }).position ("3.3", { 5, 34, 20, 9 }).position ("4.7", { 22, 0, 21, 9 })
                .position ("6.8", { 76, 0, 21, 9 }).position ("10", { 95, 34, 20, 9 }).position ("15", { 77, 67, 21, 10 })
                .stepOf ((double) 0.2f),
            Selector ("highcut", "highCutFreq", "highCut_").at ({ 677, 165, 121, 95 }).knobIn ({ 13, 9, 108, 86 })
                .position ("3.9", { 14, 73, 27, 17 }).position ("5.6", { 0, 39, 22, 10 }).position ("8.2", { 13, 3, 27, 11 })
                .position ("12", { 72, 0, 20, 14 }).position ("18", { 91, 39, 19, 10 }).position ("Off", { 72, 73, 25, 17 })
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
        m.bandSwitches = {
            Switch ("switch_low_shape", "lowShelfPeak", "lowPeakButton_").at ({ 170, 161, 35, 17 }).legends ("SHELF", "PEAK").marked ("L"),
            Switch ("switch_lowmid_q", "lowMidQ", "midLowBroadButton_").at ({ 316, 161, 35, 17 }).legends ("LO Q", "HI Q").marked ("LM"),
            Switch ("switch_highmid_q", "highMidQ", "midHighBroadButton_").at ({ 479, 161, 35, 17 }).legends ("LO Q", "HI Q").marked ("HM"),
            Switch ("switch_high_shape", "highShelfPeak", "highPeakButton_").at ({ 617, 161, 35, 17 }).legends ("SHELF", "PEAK").marked ("H"),
        };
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
        return m;
    }
} // namespace

const ModelLayout& ql7Layout()
{
    static const ModelLayout layout = makeQl7();
    return layout;
}

const ModelLayout& ql3Layout()
{
    static const ModelLayout layout = makeQl3();
    return layout;
}

std::vector<const char*> boundParameters (const ModelLayout& layout)
{
    std::vector<const char*> names { layout.topBar.power.parameter, layout.phase.parameter };
    for (const auto& s : layout.selectors)
        names.push_back (s.parameter);
    for (const auto& k : layout.knobs)
        names.push_back (k.parameter);
    for (const auto& sw : layout.bandSwitches)
        names.push_back (sw.parameter);
    return names;
}

} // namespace oro::layout
