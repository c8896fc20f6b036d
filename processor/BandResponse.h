#pragma once

#include <optional>

namespace oro
{

// What a band really does with the current values, for the editor's
// readouts: the processor designs a copy of its modules on the caller's
// thread and never touches the ones the audio thread runs.
class BandResponse
{
public:
    virtual ~BandResponse() = default;

    // The greatest boost or cut in dB, over the audible range, of the
    // module a parameter drives, with every parameter at its current value
    // (a bell's peak, a shelf's plateau), and where it is (the first such
    // frequency from below); nothing for a parameter that drives no module.
    struct Strongest
    {
        double gainDb = 0.0;
        double hz = 0.0;
    };
    virtual std::optional<Strongest> strongestGain (int parameterIndex) = 0;

    // Where that is looked for: 20 Hz to 20 kHz (below half the rate) in
    // steps of a fiftieth of an octave.
    static constexpr double lowestHz = 20.0, highestHz = 20000.0, stepsPerOctave = 50.0;
};

} // namespace oro
