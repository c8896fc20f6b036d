#include "CutFilters.h"

#include <dsp/SampleRateBands.h>
#include <dsp/SwitchDecoding.h>

namespace oro::ql7
{

LowCut::LowCut()
{
    // Designed once at construction: the module leaves it with its
    // off-network loaded and the crossfade at the dry signal.
    updateCoefficients();
}

void LowCut::designNetwork (const Components& c)
{
    const double den[4] = { 1.0,
                            Ra * c.Ca + Rb * c.Cb,
                            Ra * Rb * c.Ca * c.Cb + c.L * (c.Ca + c.Cb),
                            c.L * c.Ca * c.Cb * (Ra + Rb) };
    const double num[4] = { 0.0, 0.0, 0.0, Ra * c.L * c.Ca * c.Cb };
    setAnalogPrototype (den, num);
}

void LowCut::updateCoefficients()
{
    // Off, then L1..L4 on quarters of the switch.
    const int position = switchPosition (sanitiseField (freq, 0.0f), 4);

    if (position == 0)
    {
        outputGain = 1.0;
        disengage ([this] { designNetwork (positions[0]); });
        return;
    }

    engage();
    outputGain = makeupGain;
    designNetwork (positions[position - 1]);
}

HighCut::HighCut() = default;

void HighCut::updateCoefficients()
{
    // H0..H4 on fifths of the switch, off at the top.
    const int position = switchPosition (sanitiseField (freq, 0.0f), 5);

    if (position == 5)
    {
        outputGain = 1.0;
        disengage ([this] {
            const double den[4] = { 20200.0, 0.69416, 3.333e-6, 5.31432e-11 };
            const double num[4] = { 12200.0, 0.0, 0.0, 0.0 };
            setAnalogPrototype (den, num);
        });
        return;
    }

    engage();
    outputGain = makeupGain;

    const auto& p = positions[position];
    const auto& f = p.bands[componentBandForRate (sampleRate)];
    const double L = p.Lb * f.o;
    const double Ct = p.Cbase * f.t;
    const double Cr = p.Cbase * f.r;

    const double den[4] = { Ra + Rb,
                            L + Ra * Rb * (Cr + Ct),
                            L * (Ra * Cr + Rb * Ct),
                            Ra * Rb * L * Cr * Ct };
    const double num[4] = { Ra, 0.0, 0.0, 0.0 };
    setAnalogPrototype (den, num);
}

} // namespace oro::ql7
