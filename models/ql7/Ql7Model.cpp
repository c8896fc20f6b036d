/*
 * Maps the twelve parameters of the model onto its four DSP modules. A stepped entry pairs a label
 * table with a setter; the setter stores the value in one module and returns that module. A label
 * entry holds its text, the upper bound of its value range and whether the bound itself still
 * belongs to it, with noLimit closing each table.
 */
#include "Ql7Model.h"

namespace oro::ql7
{

namespace
{
    // Bounds lie midway between the positions k/5. They are float values widened to double so that
    // a float parameter compares exactly: 0.9f is 0.89999998, which a plain 0.9 would still label
    // "18 kHz" instead of "Off".
    constexpr StepLabel highCutLabels[] = {
        { "6 kHz", (double) 0.1f, false }, { "8 kHz", (double) 0.3f, false }, { "10 kHz", (double) 0.5f, false },
        { "14 kHz", (double) 0.7f, false }, { "18 kHz", (double) 0.9f, false }, { "Off", noLimit, false },
    };
    constexpr StepLabel highFreqLabels[] = {
        { "Off", 0.166667, true }, { "10 kHz", 0.5, true }, { "12 kHz", 0.833334, false }, { "16 kHz", noLimit, false },
    };
    // Bounds are rounded twelfths, midway between the positions k/6. With true the bound keeps the
    // lower label, so 0.75 still reads "3.2 kHz".
    constexpr StepLabel midFreqLabels[] = {
        { "Off", 0.0833333, false }, { "0.35 kHz", 0.25, false }, { "0.7 kHz", 0.416667, true }, { "1.6 kHz", 0.58333, true },
        { "3.2 kHz", 0.75, true },   { "4.8 kHz", 0.91666, true }, { "7.2 kHz", noLimit, false },
    };
    // From 0.625 these follow position round(4v): 3 below 0.875, else 4.
    constexpr StepLabel lowFreqLabels[] = {
        { "Off", 0.125, false }, { "35 Hz", 0.375, false }, { "60 Hz", 0.625, false }, { "110 Hz", 0.875, false }, { "220 Hz", noLimit, false },
    };
    constexpr StepLabel lowCutLabels[] = {
        { "Off", 0.125, false }, { "45 Hz", 0.375, false }, { "70 Hz", 0.625, false }, { "160 Hz", 0.875, false }, { "360 Hz", noLimit, false },
    };

} // namespace

// Array order is the parameter index, so moving an entry changes which parameter an index
// addresses. Both shelves return highLow because they share one network. The high cut defaults to
// 1, its off position, while the other switches are off at 0.
const std::array<ParameterSpec<Modules>, Model::numParameters>& Model::parameters()
{
    static const std::array<ParameterSpec<Modules>, numParameters> table {
        powerParameter<Modules>(),
        steppedParameter<Modules> ("highCutFreq", 5, 1.0f, highCutLabels, [] (Modules& m, float v) -> FxSZBase* { m.highCut.setFreq (v); return &m.highCut; }),
        steppedParameter<Modules> ("highFreq", 3, 0.0f, highFreqLabels, [] (Modules& m, float v) -> FxSZBase* { m.highLow.setHighFreq (v); return &m.highLow; }),
        gainParameter<Modules> ("highGain", [] (Modules& m, float v) -> FxSZBase* { m.highLow.setHighGain (v); return &m.highLow; }),
        steppedParameter<Modules> ("midFreq", 6, 0.0f, midFreqLabels, [] (Modules& m, float v) -> FxSZBase* { m.mid.setFreq (v); return &m.mid; }),
        toggleParameter<Modules> ("midQ", [] (Modules& m, float v) -> FxSZBase* { m.mid.setQ (v); return &m.mid; }),
        gainParameter<Modules> ("midGain", [] (Modules& m, float v) -> FxSZBase* { m.mid.setGain (v); return &m.mid; }),
        steppedParameter<Modules> ("lowFreq", 4, 0.0f, lowFreqLabels, [] (Modules& m, float v) -> FxSZBase* { m.highLow.setLowFreq (v); return &m.highLow; }),
        gainParameter<Modules> ("lowGain", [] (Modules& m, float v) -> FxSZBase* { m.highLow.setLowGain (v); return &m.highLow; }),
        steppedParameter<Modules> ("lowCutFreq", 4, 0.0f, lowCutLabels, [] (Modules& m, float v) -> FxSZBase* { m.lowCut.setFreq (v); return &m.lowCut; }),
        phaseParameter<Modules>(),
        outputParameter<Modules>(),
    };
    return table;
}

} // namespace oro::ql7
