/*
 * Turns the knob fields into the bell's analog polynomials and hands them to the base filter.
 * updateCoefficients decodes the switch, networkAt builds the network, and processing then glides
 * to it. Changed fields reach the sound only through updateCoefficients.
 */
#include "MidBand.h"

#include "SampleRateBands.h"
#include "SwitchDecoding.h"

namespace oro
{

MidBand::Analog MidBand::networkAt (int position) const
{
    const bool narrow = sanitiseField (q, 0.0f) > 0.0f;
    const auto arms = potArms (sanitiseField (gain, 0.5f), narrow ? constants.narrowTaper : constants.wideTaper, constants.P);
    const auto r = resonator (position, componentBandForRate (sampleRate), narrow);

    // The factor scales L and C together: the resonance moves by 1/factor
    // while the resonator impedance stays.
    const double Lr = r.Lr * r.factor;
    const double Cr = r.Cr * r.factor;
    const double P = constants.P, R1 = constants.R1, X = constants.X, Y = r.Y;
    const double A = arms.a, B = arms.b;

    Analog a;
    a.den[0] = P * R1;
    // Differs from num[1] only in X * B against X * A, so swapping the arms swaps numerator and
    // denominator; equal arms cancel to unity gain.
    a.den[1] = Cr * R1 * (A * B + X * B + P * Y);
    a.den[2] = P * R1 * Lr * Cr;
    a.num[0] = P * R1;
    a.num[1] = Cr * R1 * (A * B + X * A + P * Y);
    a.num[2] = P * R1 * Lr * Cr;
    return a;
}

MidBand::Analog MidBand::analogNetwork() const
{
    return networkAt (switchPosition (sanitiseField (freq, 0.0f), constants.steps));
}

void MidBand::updateCoefficients()
{
    const int position = switchPosition (sanitiseField (freq, 0.0f), constants.steps);
    const auto design = [this, position] {
        const auto network = networkAt (position);
        setAnalogPrototype (network.den, network.num);
    };

    if (position == 0)
    {
        disengage (design);
        return;
    }

    // Must precede design(), which clears firstUpdate; otherwise the first band after a reset
    // would fade in from dry.
    engage();
    design();
}

} // namespace oro
