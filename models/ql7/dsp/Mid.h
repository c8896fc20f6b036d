/*
 * Supplies component values for a resonant mid band whose design is done by MidBand, which asks
 * resonator for the values of a switch position and rate band.
 */
#pragma once

#include <dsp/MidBand.h>

namespace oro::ql7
{

// Sweepable mid bell: six positions (about 0.35 to 7.2 kHz) above off, with a
// narrow/wide bandwidth switch.
class Mid : public MidBand
{
public:
    Mid();

    static constexpr Constants constants {
        6,
        10000.0,
        6800.0,
        23200.0, // 2 x 8200 + 6800
        makeTaperTable ({ 0.417f, 0.5f, 0.583f, 0.661f, 0.733f, 0.796f, 0.849f, 0.893f, 0.93f, 0.96f, 0.984f }),
        makeTaperTable ({ 0.433f, 0.5f, 0.567f, 0.632f, 0.695f, 0.753f, 0.807f, 0.856f, 0.9f, 0.938f, 0.972f }),
    };

    struct Position
    {
        double Lr, Cr;
        double bandFactors[4];
    };
    // Row 0 is switch position 1. Resonance is 1 / (2 pi sqrt(Lr * Cr)): 2.0 and 1e-7 give about
    // 356 Hz.
    static constexpr Position positions[6] = {
        { 2.0, 1e-7, { 1.014, 1.014, 1.014, 1.012 } },
        { 1.05, 4.935e-8, { 1.0, 1.0, 1.0, 1.0 } },
        { 0.45, 2.2e-8, { 0.998, 1.0, 0.998, 1.0 } },
        { 0.2, 1.22e-8, { 0.99, 0.992, 1.004, 1.004 } },
        { 0.2, 4.7e-9, { 1.036, 1.044, 1.07, 1.072 } },
        { 0.2, 2.42e-9, { 0.916, 0.928, 0.982, 0.984 } },
    };

protected:
    // Band must be 0 to 3, as it indexes bandFactors unchecked.
    Resonator resonator (int position, int band, bool narrow) const override;
};

} // namespace oro::ql7
