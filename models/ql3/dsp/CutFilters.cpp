/*
 * Turns each cut switch's position into a third-order analog prototype, which setAnalogPrototype
 * receives as denominator and numerator in rising powers of s. An off position goes through
 * disengage with a fixed prototype and returns early; the others call engage first and then
 * compute their coefficients from the resistor table.
 */
#include "CutFilters.h"

#include <dsp/SampleRateBands.h>
#include <dsp/SwitchDecoding.h>

namespace oro::ql3
{

LowCut::LowCut()
{
    clearState();
    initCoefficients();
}

void LowCut::updateCoefficients()
{
    const int position = switchPosition (sanitiseField (freq, 0.0f), 5);

    if (position == 0)
    {
        disengage ([this] {
            const double den[4] = { 1.0, 0.033195, 0.0003278718, 1.004531463e-6 };
            const double num[4] = { 0.0, 0.0, 0.0, 1.004531463e-6 };
            setAnalogPrototype (den, num);
        });
        return;
    }

    engage();
    // Off has returned above, so position is 1 to 5 and the index 0 to 4.
    const auto& r = positions[position - 1];
    const double den[4] = { 1.0,
                            C0 * (r.Ra + 2.0 * r.Rb),
                            C0 * C0 * r.Rb * (2.0 * r.Ra + r.Rc),
                            C0 * C0 * C0 * r.Ra * r.Rb * r.Rc };
    // Equal to the denominator's cubic term, which makes the gain 1 at high frequencies.
    const double num[4] = { 0.0, 0.0, 0.0, C0 * C0 * C0 * r.Ra * r.Rb * r.Rc };
    setAnalogPrototype (den, num);
}

HighCut::HighCut()
{
    clearState();
    initCoefficients();
}

void HighCut::updateCoefficients()
{
    const int position = switchPosition (sanitiseField (freq, 0.0f), 5);

    if (position == 5)
    {
        disengage ([this] {
            const double den[4] = { 1.0, 1.551e-5, 1.25489364e-10, 4.04645175e-16 };
            const double num[4] = { 1.0, 0.0, 0.0, 0.0 };
            setAnalogPrototype (den, num);
        });
        return;
    }

    engage();
    const auto& p = positions[position];
    // Factors scale the resistors per rate band: at position 0 in band 0, R1 is 8000 * 0.8 = 6400
    // ohms.
    const auto& f = p.bands[componentBandForRate (sampleRate)];
    const double R1 = p.R1 * f.f1;
    const double R2 = p.R2 * f.f2;
    const double R3 = p.R3 * f.f3;

    const double den[4] = { 1.0,
                            C1 * (R1 + R2 + R3),
                            C2 * C1 * R2 * R3 + C1 * C1 * R1 * (R2 + R3),
                            C2 * C1 * C1 * R1 * R2 * R3 };
    const double num[4] = { 1.0, 0.0, 0.0, 0.0 };
    setAnalogPrototype (den, num);
}

} // namespace oro::ql3
