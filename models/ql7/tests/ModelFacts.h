/*
 * Holds the expected behaviour of the model as plain data, together with a reference processor,
 * for tests to compare with the real plugin. The reference sets the DSP modules directly instead
 * of going through the parameter table, so a wrong mapping in that table shows up as a difference
 * in the audio. makeFacts fills the record and facts hands out one shared copy.
 */
#pragma once

// The ORO-QL7 as the tests expect it: the shelving pair, the mid bell with its bandwidth switch, low and high cut. Written by hand from
// the manual, the faceplate and the hardware's measurements; see
// tests/common/ModelFacts.h.

#include <tests/common/ReferenceChain.h>

#include <models/ql7/dsp/CutFilters.h>
#include <models/ql7/dsp/HighLow.h>
#include <models/ql7/dsp/Mid.h>

namespace oro::test::ql7
{

inline ModelFacts makeFacts()
{
    using namespace reference;
    ModelFacts f;
    f.id = "ql7";
    f.name = "ORO-QL7";
    f.pluginCode = "Toq7";
    f.lv2Uri = "https://tolvar.example/plugins/oro-ql7";
    f.extension = ".to7p";
    f.legacyMagic = "PTOQ7";
    f.legacyImageSize = 84;

    // Same order as the table in Model::parameters. The indices in hostSettings and in the
    // reference below count along this list from 0, so an entry can't move alone.
    f.parameters = {
        { "bypass", 1.0f },  { "highCutFreq", 1.0f }, { "highFreq", 0.0f }, { "highGain", 0.5f },
        { "midFreq", 0.0f }, { "midQ", 0.0f },        { "midGain", 0.5f },  { "lowFreq", 0.0f },
        { "lowGain", 0.5f }, { "lowCutFreq", 0.0f },  { "phaseOn", 0.0f },  { "outputVol", 0.5f },
    };
    // Values sit on or beside the label bounds to pin which side a bound belongs to. For lowFreq,
    // 0.874 is still "110 Hz" and 0.875 already "220 Hz". For midFreq, 0.75 is itself a bound and
    // keeps the lower label.
    f.texts = {
        { "lowFreq", 0.0f, "Off" }, { "lowFreq", 0.25f, "35 Hz" }, { "lowFreq", 0.5f, "60 Hz" }, { "lowFreq", 0.75f, "110 Hz" },
        { "lowFreq", 0.874f, "110 Hz" }, { "lowFreq", 0.875f, "220 Hz" }, { "lowFreq", 1.0f, "220 Hz" },
        { "lowCutFreq", 0.124f, "Off" }, { "lowCutFreq", 0.125f, "45 Hz" }, { "lowCutFreq", 0.75f, "160 Hz" }, { "lowCutFreq", 1.0f, "360 Hz" },
        { "highCutFreq", 0.0f, "6 kHz" }, { "highCutFreq", 0.0999f, "6 kHz" }, { "highCutFreq", 0.1f, "8 kHz" },
        { "highCutFreq", 0.8f, "18 kHz" }, { "highCutFreq", 0.9f, "Off" }, { "highCutFreq", 1.0f, "Off" },
        { "highFreq", 0.0f, "Off" }, { "highFreq", 0.1666667f, "Off" }, { "highFreq", 0.17f, "10 kHz" }, { "highFreq", 0.5f, "10 kHz" },
        { "highFreq", 0.6666667f, "12 kHz" }, { "highFreq", 1.0f, "16 kHz" },
        { "midFreq", 0.0f, "Off" }, { "midFreq", 0.1666667f, "0.35 kHz" }, { "midFreq", 0.3333333f, "0.7 kHz" }, { "midFreq", 0.5f, "1.6 kHz" },
        { "midFreq", 0.75f, "3.2 kHz" }, { "midFreq", 0.8333333f, "4.8 kHz" }, { "midFreq", 1.0f, "7.2 kHz" },
        { "midGain", 0.75f, "5.00" }, { "midQ", 0.0f, "Off" },
    };
    f.bandSelector = "midFreq";
    f.bandGain = "midGain";
    f.bandSelectorFrom049 = 2.0f / 6.0f;
    f.stepSelector = { "highCutFreq", 5, 1.0f, 15000.0 };

    f.timerPeriod = 200;
    f.toggles = {
        { "bypassButton_", "bypass" }, { "phaseButton_", "phaseOn" }, { "midBroadButton_", "midQ" },
    };
    f.knobs = {
        { "lowKnob_", "lowGain" }, { "midLowGainKnob_", "midGain" }, { "highGainKnob_", "highGain" }, { "outputKnob_", "outputVol" },
        { "lowCut_", "lowCutFreq" }, { "low_", "lowFreq" }, { "mid_", "midFreq" }, { "high_", "highFreq" }, { "highCut_", "highCutFreq" },
    };
    f.bounds = { { "mid_", { 337, 57, 125, 126 } }, };
    // One switch step per selector. The casts keep the float rounding: 0.2f widens to about
    // 0.200000003, which differs from the double 0.2. 0.25 is exact in both types and needs none.
    f.intervals = { { "mid_", (double) (1.0f / 6.0f) }, { "high_", (double) (1.0f / 3.0f) }, { "highCut_", (double) 0.2f }, { "lowCut_", 0.25 }, };
    f.labelClicks = {
        // The printed "Off" and "360", and a double click on the label outside
        // the knob area, which selects and does not reset.
        { "lowCut_", { 36, 71 }, false, 0.0 }, { "lowCut_", { 109, 37 }, false, 1.0 }, { "lowCut_", { 135, 40 }, true, 1.0 },
    };
    // Readout text can differ from the parameter text: midQ at 0 is "LO Q" here but "Off" in
    // texts.
    f.readouts = {
        { "midFreq", 0.0, "Off" }, { "midFreq", 3.0 / 6.0, "1.6 kHz" }, { "midQ", 0.0, "LO Q" }, { "bypass", 1.0, "On" },
    };
    // Width, height and frame count, with the frames stacked vertically, so height must divide by
    // count: 5656 / 101 = 56 for a knob. A selector has one frame per position including off, so
    // the six-step mid switch has 7.
    f.pictures = {
        { "ql7_background_png", 800, 300, 1 },     { "ql7_about_png", 430, 240, 1 },          { "ql7_button_options_png", 77, 64, 2 },
        { "ql7_button_previous_png", 32, 64, 2 },  { "ql7_button_next_png", 32, 64, 2 },      { "ql7_switch_ab_png", 43, 42, 2 },
        { "ql7_button_copy_a_png", 66, 64, 2 },    { "ql7_button_copy_b_png", 66, 64, 2 },    { "ql7_switch_power_png", 51, 64, 2 },
        { "ql7_switch_phase_png", 34, 68, 2 },     { "ql7_knob_low_png", 55, 5656, 101 },     { "ql7_knob_mid_png", 55, 5656, 101 },
        { "ql7_knob_high_png", 55, 5656, 101 },    { "ql7_knob_output_png", 55, 5656, 101 },  { "ql7_selector_lowcut_png", 123, 540, 5 },
        { "ql7_selector_low_png", 118, 575, 5 },   { "ql7_selector_mid_png", 125, 812, 7 },   { "ql7_selector_high_png", 121, 460, 4 },
        { "ql7_selector_highcut_png", 122, 642, 6 }, { "ql7_switch_mid_q_png", 36, 34, 2 },
    };
    // Settings, the gain parameter, the expected dB and the tolerance. The high shelf network
    // tends to 22.3 dB at full boost, inside its 0.5 dB margin.
    f.measuredGains = {
        // "+10" on the mid bell boosts 12.9 dB, on the high shelf 22 dB.
        { { { "midFreq", 3.0f / 6.0f }, { "midQ", 0.0f }, { "midGain", 1.0f } }, "midGain", 12.9, 0.05 },
        { { { "midFreq", 1.0f / 6.0f }, { "midQ", 0.0f }, { "midGain", 0.0f } }, "midGain", -12.9, 0.05 },
        { { { "highFreq", 1.0f / 3.0f }, { "highGain", 1.0f } }, "highGain", 22.0, 0.5 },
    };

    f.phaseCentre = { 76, 112 };
    // This point lies inside the mid_ bounds above: 400 is within 337 to 462, and 65 within 57 to
    // 183. The expected value 0.5 is position 3 of 6.
    f.stepLabel = { 400, 65 };
    f.stepLabelSelector = "midFreq";
    f.stepLabelValue = 0.5f;
    f.stepLabelStep = 1.0f / 6.0f;
    f.gainKnobCentre = { 257, 236 };
    f.gainKnob = "lowGain";

    // Pairs of parameter index and value. They switch on all four modules and both shelves, so the
    // fourth-order shelf network is covered. Indices 0, 10 and 11 keep their defaults.
    f.hostSettings = { { 1, 0.6f }, { 2, 2.0f / 3.0f }, { 3, 0.7f }, { 4, 0.5f }, { 5, 1.0f },
                   { 6, 0.8f }, { 7, 0.25f }, { 8, 0.3f }, { 9, 0.5f } };
    // The modules are local, so each call starts from fresh filter state. The last argument of
    // valueOf is the value used when a setting is absent and must match the default in
    // f.parameters.
    f.reference = [] (float rate, const std::vector<HostSetting>& s, float* const* ch, int numChannels, int n) {
        oro::ql7::HighCut highCut;
        oro::ql7::HighLow highLow;
        oro::ql7::Mid mid;
        oro::ql7::LowCut lowCut;
        prepareModule (highCut, rate);
        prepareModule (highLow, rate);
        prepareModule (mid, rate);
        prepareModule (lowCut, rate);
        // The setters shown for the cut and shelf filters just store a value; the networks follow
        // from designAndRun, so it has to come after the last setter.
        highCut.setFreq (valueOf (s, 1, 1.0f));
        highLow.setHighFreq (valueOf (s, 2, 0.0f));
        highLow.setHighGain (valueOf (s, 3, 0.5f));
        mid.setFreq (valueOf (s, 4, 0.0f));
        mid.setQ (valueOf (s, 5, 0.0f));
        mid.setGain (valueOf (s, 6, 0.5f));
        highLow.setLowFreq (valueOf (s, 7, 0.0f));
        highLow.setLowGain (valueOf (s, 8, 0.5f));
        lowCut.setFreq (valueOf (s, 9, 0.0f));
        // Same order as Modules::chain.
        designAndRun ({ &highCut, &highLow, &mid, &lowCut }, ch, numChannels, n);
    };
    return f;
}

inline const ModelFacts& facts()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const ModelFacts f = makeFacts();
    return f;
}

} // namespace oro::test::ql7
