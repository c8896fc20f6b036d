/*
 * Describes the upper mid band as data for MidBand: a set of constants, a resonator table by
 * switch position, and two width values. MidBand asks for one combination through the resonator
 * override.
 */
#pragma once

#include <dsp/MidBand.h>

namespace oro::ql3
{

// Upper sweepable bell: ten positions (about 1.5 to 8.2 kHz) above off.
class HighMid : public MidBand
{
public:
    HighMid();

    static constexpr Constants constants {
        10,
        10000.0,
        30000.0,
        30000.0,
        makeTaperTable ({ 0.425f, 0.5f, 0.575f, 0.647f, 0.714f, 0.775f, 0.829f, 0.876f, 0.915f, 0.949f, 0.977f }),
        makeTaperTable ({ 0.437f, 0.5f, 0.563f, 0.624f, 0.683f, 0.74f, 0.793f, 0.843f, 0.888f, 0.93f, 0.966f }),
    };

    static constexpr double narrowY = 4300.0, wideY = 11100.0;

    struct Position
    {
        // Inductance and capacitance set the centre, 1 / (2 pi sqrt (Lr * Cr)): position 1 gives
        // about 1491 Hz for the "1.5 kHz" label.
        double Lr, Cr;
        double bandFactors[4];
    };
    // Index 0 is the network used while the band is off.
    static constexpr Position positions[11] = {
        { 0.76, 1.5e-8, { 1.0, 1.0, 1.0, 1.0 } },
        { 0.76, 1.5e-8, { 0.99, 0.99, 0.992, 0.992 } },
        { 0.76, 1e-8, { 1.008, 1.008, 1.01, 1.01 } },
        { 0.76, 6.8e-9, { 0.998, 0.998, 1.004, 1.004 } },
        { 0.5, 6.8e-9, { 0.998, 1.0, 1.004, 1.004 } },
        { 0.5, 4.7e-9, { 0.974, 0.978, 0.988, 0.99 } },
        { 0.5, 3.3e-9, { 0.98, 0.982, 0.998, 1.0 } },
        { 0.3, 3.9e-9, { 0.954, 0.962, 0.982, 0.984 } },
        { 0.3, 2.7e-9, { 0.944, 0.952, 0.984, 0.986 } },
        { 0.2, 2.7e-9, { 0.926, 0.938, 0.986, 0.988 } },
        { 0.2, 1.8e-9, { 0.902, 0.922, 0.992, 0.996 } },
    };

protected:
    // Indexes the tables unchecked, so position must be 0 to 10 and band 0 to 3.
    Resonator resonator (int position, int band, bool narrow) const override;
};

} // namespace oro::ql3
