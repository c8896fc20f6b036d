/*
 * Builds the table that ties the host's normalised parameter values to the ORO-QL3's DSP modules.
 * The step labels are made at compile time, each with the upper limit of the values it covers.
 * Each switch, toggle and gain row joins a parameter name to a small function that writes the
 * value into one module and returns that module, so the caller knows which one was touched.
 */
#include "Ql3Model.h"

namespace oro::ql3
{

namespace
{
    // Six labels on fifths, switching halfway between positions.
    constexpr StepLabel fifths (const char* text, int k)
    {
        // Each limit lies halfway to the next position: k = 1 sits at 0.2 and ends at 0.3, where k
        // = 2 takes over. The last label has no upper limit, so it takes in everything above 0.9.
        // The limits are floats widened to double, so 0.1f is held as about 0.1000000015.
        constexpr float limits[] = { 0.1f, 0.3f, 0.5f, 0.7f, 0.9f };
        return { text, k < 5 ? (double) limits[k] : noLimit, false };
    }

    // Eleven labels on tenths, switching at 0.05, 0.15, ... 0.95.
    constexpr StepLabel tenths (const char* text, int k)
    {
        // The same scheme with ten steps: k = 5 sits at 0.5 and covers 0.45 to 0.55.
        constexpr float limits[] = { 0.05f, 0.15f, 0.25f, 0.35f, 0.45f, 0.55f, 0.65f, 0.75f, 0.85f, 0.95f };
        return { text, k < 10 ? (double) limits[k] : noLimit, false };
    }

    // The index given to each label must equal its place in the array, as it selects the limit.
    // This is the one switch with Off at the top; the others have Off at index 0.
    constexpr StepLabel highCutLabels[] = { fifths ("3.9 kHz", 0), fifths ("5.6 kHz", 1), fifths ("8.2 kHz", 2),
                                            fifths ("12 kHz", 3),  fifths ("18 kHz", 4),  fifths ("Off", 5) };
    constexpr StepLabel highFreqLabels[] = { fifths ("Off", 0),    fifths ("3.3 kHz", 1), fifths ("4.7 kHz", 2),
                                             fifths ("6.8 kHz", 3), fifths ("10 kHz", 4), fifths ("15 kHz", 5) };
    // A value of 0.5 falls under the 0.55 limit at index 5, which gives "3.3 kHz".
    constexpr StepLabel highMidLabels[] = { tenths ("Off", 0),     tenths ("1.5 kHz", 1), tenths ("1.8 kHz", 2), tenths ("2.2 kHz", 3),
                                            tenths ("2.7 kHz", 4), tenths ("3.3 kHz", 5), tenths ("3.9 kHz", 6), tenths ("4.7 kHz", 7),
                                            tenths ("5.6 kHz", 8), tenths ("6.8 kHz", 9), tenths ("8.2 kHz", 10) };
    constexpr StepLabel lowMidLabels[] = { tenths ("Off", 0),    tenths ("220 Hz", 1), tenths ("270 Hz", 2), tenths ("330 Hz", 3),
                                           tenths ("390 Hz", 4), tenths ("470 Hz", 5), tenths ("560 Hz", 6), tenths ("680 Hz", 7),
                                           tenths ("820 Hz", 8), tenths ("1000 Hz", 9), tenths ("1200 Hz", 10) };
    constexpr StepLabel lowFreqLabels[] = { fifths ("Off", 0),    fifths ("33 Hz", 1),  fifths ("56 Hz", 2),
                                            fifths ("100 Hz", 3), fifths ("180 Hz", 4), fifths ("330 Hz", 5) };
    constexpr StepLabel lowCutLabels[] = { fifths ("Off", 0),   fifths ("27 Hz", 1),  fifths ("47 Hz", 2),
                                           fifths ("82 Hz", 3), fifths ("150 Hz", 4), fifths ("270 Hz", 5) };

} // namespace

// The same table is returned on each call, built on the first one. It has 17 rows, and a further
// row needs numParameters raised, or the initialiser does not compile.
const std::array<ParameterSpec<Modules>, Model::numParameters>& Model::parameters()
{
    // In a stepped row the number after the name is the count of steps, one less than the count of
    // labels, and the next is the default. High cut defaults to 1.0 and the other frequency
    // switches to 0.0, so each of them starts at Off.
    static const std::array<ParameterSpec<Modules>, numParameters> table {
        powerParameter<Modules>(),
        steppedParameter<Modules> ("highCutFreq", 5, 1.0f, highCutLabels, [] (Modules& m, float v) -> FxSZBase* { m.highCut.setFreq (v); return &m.highCut; }),
        steppedParameter<Modules> ("highFreq", 5, 0.0f, highFreqLabels, [] (Modules& m, float v) -> FxSZBase* { m.high.setFreq (v); return &m.high; }),
        toggleParameter<Modules> ("highShelfPeak", [] (Modules& m, float v) -> FxSZBase* { m.high.setShelfPeak (v); return &m.high; }),
        gainParameter<Modules> ("highGain", [] (Modules& m, float v) -> FxSZBase* { m.high.setGain (v); return &m.high; }),
        steppedParameter<Modules> ("highMidFreq", 10, 0.0f, highMidLabels, [] (Modules& m, float v) -> FxSZBase* { m.highMid.setFreq (v); return &m.highMid; }),
        toggleParameter<Modules> ("highMidQ", [] (Modules& m, float v) -> FxSZBase* { m.highMid.setQ (v); return &m.highMid; }),
        gainParameter<Modules> ("highMidGain", [] (Modules& m, float v) -> FxSZBase* { m.highMid.setGain (v); return &m.highMid; }),
        // This switch's position is rounded from the product taken to float first.
        steppedParameter<Modules> ("lowMidFreq", 10, 0.0f, lowMidLabels, [] (Modules& m, float v) -> FxSZBase* { m.lowMid.setFreq (v); return &m.lowMid; }, true),
        toggleParameter<Modules> ("lowMidQ", [] (Modules& m, float v) -> FxSZBase* { m.lowMid.setQ (v); return &m.lowMid; }),
        gainParameter<Modules> ("lowMidGain", [] (Modules& m, float v) -> FxSZBase* { m.lowMid.setGain (v); return &m.lowMid; }),
        steppedParameter<Modules> ("lowFreq", 5, 0.0f, lowFreqLabels, [] (Modules& m, float v) -> FxSZBase* { m.low.setFreq (v); return &m.low; }),
        toggleParameter<Modules> ("lowShelfPeak", [] (Modules& m, float v) -> FxSZBase* { m.low.setShelfPeak (v); return &m.low; }),
        gainParameter<Modules> ("lowGain", [] (Modules& m, float v) -> FxSZBase* { m.low.setGain (v); return &m.low; }),
        steppedParameter<Modules> ("lowCutFreq", 5, 0.0f, lowCutLabels, [] (Modules& m, float v) -> FxSZBase* { m.lowCut.setFreq (v); return &m.lowCut; }),
        phaseParameter<Modules>(),
        outputParameter<Modules>(),
    };
    return table;
}

} // namespace oro::ql3
