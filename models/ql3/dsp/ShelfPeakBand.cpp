/*
 * Turns the band's three control values into an analog transfer function and hands it to the
 * crossfading filter base. updateCoefficients converts gain to two pot arms and frequency to a
 * capacitor pair, then asks the subclass for its shelf or bell polynomials. Both polynomials of a
 * network come from one formula in which only the gain term differs, so equal arms make them
 * identical and the response flat.
 */
#include "ShelfPeakBand.h"

#include <dsp/SampleRateBands.h>
#include <dsp/SwitchDecoding.h>

namespace oro::ql3
{

namespace
{
    constexpr double P = ShelfPeakBand::P, Rg = ShelfPeakBand::Rg, R2 = ShelfPeakBand::R2;
    constexpr double T = R2 + Rg;

    // The pot-dependent terms of numerator (GA) and denominator (GB).
    double gainTerm (double grows, double A, double B) { return A * B + Rg * grows + R2 * (P + R2 + Rg); }
} // namespace

void ShelfPeakBand::updateCoefficients()
{
    const auto arms = potArms (sanitiseField (gain, 0.5f), taper, P);
    const int position = switchPosition (sanitiseField (freq, 0.0f), 5);
    const auto caps = capacitors (position, componentBandForRate (sampleRate));

    const auto designBell = [&] {
        const auto n = bell (arms.a, arms.b, caps.Ca, caps.Cb);
        setAnalogPrototype (n.den, n.num);
    };

    if (position == 0)
    {
        // The off network is the bell, whatever the shape switch says.
        disengage (designBell);
        return;
    }

    engage();
    // Zero and negative values select the shelf, which needs only Ca; even a tiny positive value
    // selects the bell.
    if (sanitiseField (shelfPeak, 0.0f) > 0.0f)
    {
        designBell();
    }
    else
    {
        const auto n = shelf (arms.a, arms.b, caps.Ca);
        setPrototypeOfOrder<2> (n.den, n.num);
    }
}

Low::Low() : ShelfPeakBand (taperTable)
{
    // From here virtual calls resolve to Low's networks; while the base constructor runs they are
    // still pure, so no design can start there.
    clearState();
    initCoefficients();
}

ShelfPeakBand::Capacitors Low::capacitors (int position, int) const
{
    return positions[position];
}

ShelfPeakBand::Network Low::shelf (double A, double B, double Ca) const
{
    Network n;
    const auto fill = [&] (double G, double (&c)[4]) {
        c[0] = Rg * G;
        c[1] = Rg * (Ca * (A * B * (2.0 * R2 + Rg) + P * R2 * T));
        // Numerator and denominator share this term, which gives unity far above the shelf. At
        // either end stop A * B is 0, so it vanishes and the network drops to first order.
        c[2] = Rg * (Ca * Ca * R2 * A * B * T);
    };
    fill (gainTerm (B, A, B), n.den);
    fill (gainTerm (A, A, B), n.num);
    return n;
}

ShelfPeakBand::Network Low::bell (double A, double B, double Ca, double Cb) const
{
    Network n;
    const auto fill = [&] (double G, double (&c)[4]) {
        c[0] = Rg * (P + 2.0 * R2);
        c[1] = Rg * (2.0 * Ca * (A * B + P * R2) + Cb * G);
        c[2] = Rg * (Ca * (2.0 * A * B * R2 * (Ca + Cb) + A * B * Rg * Cb + P * R2 * Cb * T));
        c[3] = Rg * (A * B * R2 * Ca * Ca * Cb * T);
    };
    fill (gainTerm (B, A, B), n.den);
    fill (gainTerm (A, A, B), n.num);
    return n;
}

High::High() : ShelfPeakBand (taperTable)
{
    clearState();
    initCoefficients();
}

ShelfPeakBand::Capacitors High::capacitors (int position, int band) const
{
    const auto& p = positions[position];
    // Position 5 in band 0 gives Cb = 1.8e-9 * 0.38 = 6.84e-10 and leaves Ca at 1.5e-8.
    return { p.Ca * p.CaFactors[band], p.Cb * p.CbFactors[band] };
}

ShelfPeakBand::Network High::shelf (double A, double B, double Ca) const
{
    Network n;
    const auto fill = [&] (double G, double (&c)[4]) {
        c[0] = Rg * 1.0;
        c[1] = Rg * (Ca * (P + 2.0 * R2 + Rg));
        // Only the s^2 term carries G, so the gain is 1 at DC and GA/GB at the top.
        c[2] = Rg * (Ca * Ca * G);
    };
    fill (gainTerm (B, A, B), n.den);
    fill (gainTerm (A, A, B), n.num);
    return n;
}

ShelfPeakBand::Network High::bell (double A, double B, double Ca, double Cb) const
{
    Network n;
    const auto fill = [&] (double G, double (&c)[4]) {
        c[0] = Rg * 1.0;
        c[1] = Rg * (Ca * (P + 2.0 * R2 + Rg) + 2.0 * R2 * Cb);
        c[2] = Rg * (Ca * Ca * G + 2.0 * Ca * Cb * R2 * (P + R2 + Rg));
        c[3] = Rg * (R2 * Ca * Ca * Cb * (2.0 * A * B + P * T));
    };
    fill (gainTerm (B, A, B), n.den);
    fill (gainTerm (A, A, B), n.num);
    return n;
}

} // namespace oro::ql3
