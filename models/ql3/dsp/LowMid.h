#pragma once

#include <dsp/MidBand.h>

namespace oro::ql3
{

// Lower sweepable bell: ten positions (about 220 Hz to 1.2 kHz) above off.
// The bandwidth resistor follows the position.
class LowMid : public MidBand
{
public:
    LowMid();

    static constexpr Constants constants {
        10,
        10000.0,
        30000.0,
        30000.0,
        makeTaperTable ({ 0.417f, 0.5f, 0.583f, 0.658f, 0.727f, 0.789f, 0.842f, 0.887f, 0.924f, 0.955f, 0.98f }),
        makeTaperTable ({ 0.436f, 0.5f, 0.564f, 0.627f, 0.687f, 0.745f, 0.798f, 0.847f, 0.892f, 0.932f, 0.968f }),
    };

    static constexpr double wideExtraOhms = 6200.0;

    struct Position
    {
        double Lr, Cr, Rb;
        double lowRateFactor;  // bands 1 and 2
        double highRateFactor; // bands 3 and 4
    };
    // Index 0 is the network used while the band is off.
    static constexpr Position positions[11] = {
        { 5.1, 1e-7, 3000.0, 1.0, 1.0 },
        { 5.1204, 1.004e-7, 3000.0, 1.0, 1.0 },
        { 5.1102, 6.8136e-8, 3000.0, 1.0, 1.0 },
        { 5.049, 4.653e-8, 3000.0, 1.0, 1.0 },
        { 3.507, 4.7094e-8, 3300.0, 1.0, 1.0 },
        { 3.5, 3.3e-8, 3300.0, 1.0, 1.0 },
        { 3.5, 2.2e-8, 3300.0, 1.024, 1.026 },
        { 2.0706, 2.63262e-8, 3300.0, 1.0, 1.0 },
        { 2.1, 1.77e-8, 3300.0, 1.006, 1.008 },
        { 1.3916, 1.81902e-8, 3600.0, 1.0, 1.0 },
        { 1.4224, 1.23952e-8, 3600.0, 1.0, 1.0 },
    };

protected:
    Resonator resonator (int position, int band, bool narrow) const override;
};

} // namespace oro::ql3
