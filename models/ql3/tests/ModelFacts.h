/*
 * Collects what the shared tests expect of this model in one ModelFacts record: parameter
 * defaults, displayed texts, control ids, picture sizes, measured gains and host settings. Entries
 * refer to each other by parameter name or control id, so a renamed parameter has to change in
 * every table that uses it. The record also carries a reference function that runs audio through
 * the model's own filter modules in a fixed order. Tests reach it through facts(), which builds it
 * once.
 */
#pragma once

// The ORO-QL3 as the tests expect it: low and high bands switching between shelf and bell, two mid bells with bandwidth switches, low and high cut. Written by hand from
// the manual, the faceplate and the hardware's measurements; see
// tests/common/ModelFacts.h.

#include <tests/common/ReferenceChain.h>

#include <models/ql3/dsp/CutFilters.h>
#include <models/ql3/dsp/HighMid.h>
#include <models/ql3/dsp/LowMid.h>
#include <models/ql3/dsp/ShelfPeakBand.h>

namespace oro::test::ql3
{

inline ModelFacts makeFacts()
{
    using namespace reference;
    ModelFacts f;
    f.id = "ql3";
    f.name = "ORO-QL3";
    f.pluginCode = "Toq3";
    f.lv2Uri = "https://tolvar.example/plugins/oro-ql3";
    f.extension = ".to3p";
    f.legacyMagic = "PTOQ3";
    f.legacyImageSize = 108;

    // The order matters as well as the names: the numbers in hostSettings and in the valueOf calls
    // below are zero-based positions in this list, so highCutFreq is 1 and lowCutFreq is 14. An
    // insertion in the middle shifts them all. The high cut defaults to 1.0 because its Off
    // position is at the top, while the low cut's is at the bottom.
    f.parameters = {
        { "bypass", 1.0f },       { "highCutFreq", 1.0f }, { "highFreq", 0.0f },    { "highShelfPeak", 0.0f },
        { "highGain", 0.5f },     { "highMidFreq", 0.0f }, { "highMidQ", 0.0f },    { "highMidGain", 0.5f },
        { "lowMidFreq", 0.0f },   { "lowMidQ", 0.0f },     { "lowMidGain", 0.5f },  { "lowFreq", 0.0f },
        { "lowShelfPeak", 0.0f }, { "lowGain", 0.5f },     { "lowCutFreq", 0.0f },  { "phaseOn", 0.0f },
        { "outputVol", 0.5f },
    };
    // Several values sit on the edge between two positions. With ten steps, 0.05 is 0.5 of a step
    // and rounds up to position 1, while 0.049 stays at Off; likewise 0.95 reads 1200 Hz and
    // 0.9499 still reads 1000 Hz. A gain g is shown as (g - 0.5) * 20, so 0.25 reads -5.00.
    f.texts = {
        { "highCutFreq", 0.0f, "3.9 kHz" }, { "highCutFreq", 0.1f, "5.6 kHz" }, { "highCutFreq", 1.0f, "Off" },
        { "highFreq", 0.2f, "3.3 kHz" }, { "highFreq", 1.0f, "15 kHz" },
        { "highMidFreq", 0.049f, "Off" }, { "highMidFreq", 0.05f, "1.5 kHz" }, { "highMidFreq", 1.0f, "8.2 kHz" },
        { "lowMidFreq", 0.5f, "470 Hz" }, { "lowMidFreq", 0.95f, "1200 Hz" }, { "lowMidFreq", 0.9499f, "1000 Hz" },
        { "lowFreq", 0.0f, "Off" }, { "lowFreq", 0.6f, "100 Hz" }, { "lowCutFreq", 1.0f, "270 Hz" }, { "lowCutFreq", 0.3f, "47 Hz" },
        { "lowGain", 0.25f, "-5.00" }, { "highShelfPeak", 1.0f, "On" },
    };
    f.bandSelector = "highMidFreq";
    f.bandGain = "highMidGain";
    f.bandSelectorFrom049 = 0.4f;
    f.stepSelector = { "highCutFreq", 5, 1.0f, 15000.0 };

    f.timerPeriod = 50;
    f.toggles = {
        { "bypassButton_", "bypass" },       { "phaseButton_", "phaseOn" },        { "lowPeakButton_", "lowShelfPeak" },
        { "midLowBroadButton_", "lowMidQ" }, { "midHighBroadButton_", "highMidQ" }, { "highPeakButton_", "highShelfPeak" },
    };
    f.knobs = {
        { "lowKnob_", "lowGain" }, { "midLowGainKnob_", "lowMidGain" }, { "midHighGainKnob_", "highMidGain" }, { "highGainKnob_", "highGain" },
        { "outputKnob_", "outputVol" }, { "lowCut_", "lowCutFreq" }, { "low_", "lowFreq" }, { "midLow_", "lowMidFreq" },
        { "midHigh_", "highMidFreq" }, { "high_", "highFreq" }, { "highCut_", "highCutFreq" },
    };
    f.bounds = { { "midLow_", { 291, 59, 125, 119 } }, };
    // The cast keeps the rounding of the float: 0.2f widened to double is about 0.200000003, which
    // does not compare equal to the plain 0.2 used for highCut_.
    f.intervals = { { "high_", (double) 0.2f }, { "highCut_", 0.2 }, { "midLow_", 0.1 }, };
    f.labelClicks = {
        // The printed "470", and a double click on the printed "5.6" outside
        // the knob area, which selects and does not reset.
        { "midLow_", { 49, 0 }, false, 0.5 }, { "highCut_", { 5, 42 }, true, 0.2 },
    };
    f.readouts = {
        { "highMidFreq", 1.0, "8.2 kHz" }, { "lowMidFreq", 0.1, "220 Hz" }, { "lowMidFreq", 1.0, "1200 Hz" },
        // Between two steps (a host may send any value): the one the
        // processor takes, halves away from zero.
        { "lowFreq", 0.5, "100 Hz" },
        { "lowShelfPeak", 0.0, "Shelf" }, { "lowShelfPeak", 1.0, "Peak" },
    };
    // The second number is the height of the whole picture and divides evenly by the last one:
    // 5858 / 101 = 58 for the knobs, 648 / 6 = 108 for the low selector. Selectors have one more
    // image than they have positions above Off, hence 6 and 11.
    f.pictures = {
        { "ql3_background_png", 800, 300, 1 },      { "ql3_about_png", 430, 240, 1 },            { "ql3_button_options_png", 77, 64, 2 },
        { "ql3_button_previous_png", 32, 64, 2 },   { "ql3_button_next_png", 32, 64, 2 },        { "ql3_switch_ab_png", 43, 42, 2 },
        { "ql3_button_copy_a_png", 66, 64, 2 },     { "ql3_button_copy_b_png", 66, 64, 2 },      { "ql3_switch_power_png", 51, 64, 2 },
        { "ql3_switch_phase_png", 28, 62, 2 },      { "ql3_knob_low_png", 58, 5858, 101 },       { "ql3_knob_lowmid_png", 58, 5858, 101 },
        { "ql3_knob_highmid_png", 58, 5858, 101 },  { "ql3_knob_high_png", 58, 5858, 101 },      { "ql3_knob_output_png", 58, 5858, 101 },
        { "ql3_selector_lowcut_png", 100, 516, 6 }, { "ql3_selector_low_png", 132, 648, 6 },     { "ql3_selector_lowmid_png", 115, 1188, 11 },
        { "ql3_selector_highmid_png", 119, 1188, 11 }, { "ql3_selector_high_png", 120, 642, 6 }, { "ql3_selector_highcut_png", 108, 516, 6 },
        { "ql3_switch_low_shape_png", 35, 34, 2 },  { "ql3_switch_lowmid_q_png", 35, 34, 2 },    { "ql3_switch_highmid_q_png", 35, 34, 2 },
        { "ql3_switch_high_shape_png", 35, 34, 2 },
    };
    // The value 3/5 is position 3, shown as 100 Hz, and a gain of 0.65 is (0.65 - 0.5) * 20 = +3
    // on the scale.
    f.measuredGains = {
        // "+10" on the low peak boosts 19 dB, "+3" 5.6 dB.
        { { { "lowFreq", 3.0f / 5.0f }, { "lowShelfPeak", 1.0f }, { "lowGain", 1.0f } }, "lowGain", 19.0, 0.05 },
        { { { "lowFreq", 3.0f / 5.0f }, { "lowShelfPeak", 1.0f }, { "lowGain", 0.65f } }, "lowGain", 5.6, 0.05 },
    };

    f.phaseCentre = { 73, 114 };
    f.stepLabel = { 350, 66 };
    // The value 0.5 is position 5 of ten, which reads 470 Hz, and one position is a tenth of the
    // range.
    f.stepLabelSelector = "lowMidFreq";
    f.stepLabelValue = 0.5f;
    f.stepLabelStep = 0.1f;
    f.gainKnobCentre = { 206, 236 };
    f.gainKnob = "lowGain";

    // Numbers 9 and 12, lowMidQ and lowShelfPeak, are left out, so the reference below relies on
    // the fallbacks it passes for them.
    f.hostSettings = { { 1, 0.8f }, { 2, 0.6f },  { 3, 1.0f },  { 4, 0.65f }, { 5, 0.3f },  { 6, 1.0f },  { 7, 0.2f },
                   { 8, 0.7f }, { 10, 0.9f }, { 11, 0.4f }, { 13, 0.75f }, { 14, 0.2f } };
    // The modules are locals, so every call starts from new filters and carries no state over from
    // an earlier one. Each fallback given to valueOf repeats the default in f.parameters and has
    // to follow it when that changes. Bypass, phase and output volume, numbers 0, 15 and 16, are
    // not read here.
    f.reference = [] (float rate, const std::vector<HostSetting>& s, float* const* ch, int numChannels, int n) {
        oro::ql3::HighCut highCut;
        oro::ql3::HighMid highMid;
        oro::ql3::LowMid lowMid;
        oro::ql3::High high;
        oro::ql3::Low low;
        oro::ql3::LowCut lowCut;
        prepareModule (highCut, rate);
        prepareModule (highMid, rate);
        prepareModule (lowMid, rate);
        prepareModule (high, rate);
        prepareModule (low, rate);
        prepareModule (lowCut, rate);
        highCut.setFreq (valueOf (s, 1, 1.0f));
        high.setFreq (valueOf (s, 2, 0.0f));
        high.setShelfPeak (valueOf (s, 3, 0.0f));
        high.setGain (valueOf (s, 4, 0.5f));
        highMid.setFreq (valueOf (s, 5, 0.0f));
        highMid.setQ (valueOf (s, 6, 0.0f));
        highMid.setGain (valueOf (s, 7, 0.5f));
        lowMid.setFreq (valueOf (s, 8, 0.0f));
        lowMid.setQ (valueOf (s, 9, 0.0f));
        lowMid.setGain (valueOf (s, 10, 0.5f));
        low.setFreq (valueOf (s, 11, 0.0f));
        low.setShelfPeak (valueOf (s, 12, 0.0f));
        low.setGain (valueOf (s, 13, 0.5f));
        lowCut.setFreq (valueOf (s, 14, 0.0f));
        // The list fixes the processing sequence, which differs from the declaration order above:
        // the high band comes before the high mid.
        designAndRun ({ &highCut, &high, &highMid, &lowMid, &low, &lowCut }, ch, numChannels, n);
    };
    return f;
}

inline const ModelFacts& facts()
{
    // A function-local static is initialised on the first call, once even with several threads,
    // and the returned reference stays valid until the program ends.
    static const ModelFacts f = makeFacts();
    return f;
}

} // namespace oro::test::ql3
