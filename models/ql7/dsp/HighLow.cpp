/*
 * Turns the two shelf switches and gain pots into an analog transfer function for the base class
 * to realise. updateCoefficients splits each pot into two arms, picks a capacitor per switch and
 * chooses one of three network formulas by which sections are on. The same formula gives
 * denominator and numerator, called a second time with the arms exchanged, so equal arms make both
 * polynomials identical and the response flat.
 */
#include "HighLow.h"

#include <dsp/SwitchDecoding.h>

namespace oro::ql7
{

HighLow::HighLow()
{
    clearState();
    initCoefficients();
}

// Full fourth-order network. The s^0 terms give the DC gain (low.a + R1) / (low.b + R1): with the
// whole 50k in low.a that is 56800 / 6800 = 8.35, or 18.4 dB.
void HighLow::bothSections (double Ah, double Bh, double Al, double Bl, double Ch, double Cl, double (&d)[5])
{
    const double S1 = C1 + 2.0 * Ch;
    const double W = 2.0 * Cl + Cx;
    const double M = Bh + R2;
    const double N1 = Ah + R1 + R2 + 2.0 * R3;
    const double N2 = Ah + R1 + R2 + R3;
    const double N3 = Ah + 2.0 * R1 + R2 + 2.0 * R3;
    const double R13 = R1 + R3;
    const double K = C1 * (Ah + Bh + R1 + 2.0 * R2 + 2.0 * R3) + Ch * (Ah + Bh + 2.0 * R2);
    const double Kb = K - C1 * R3;
    const double Kc = K + C1 * R1;
    const double Ch2 = Ch * Ch;
    const double Cl2 = Cl * Cl;

    d[0] = S1 * W * (Bl + R1);
    d[1] = Ch * W * (R1 * K + Al * C1 * R13 + Bl * Kb + Al * Bl * C1)
         + S1 * Cl * ((Al + Bl) * R1 * (Cl + Cx) + Al * Bl * Cx);
    d[2] = C1 * Ch2 * M * W * (R1 * N1 + Al * R13 + Bl * N2 + Al * Bl)
         + Ch * R1 * K * Cl * (Cl + Cx) * (Al + Bl)
         + 2.0 * Al * Bl * Cl2 * C1 * Ch * R1
         + Al * Bl * Cl * Cx * Ch * Kc
         + Al * Bl * Cl2 * Cx * R1 * S1;
    d[3] = C1 * Ch2 * R1 * M * N1 * Cl * (Cl + Cx) * (Al + Bl)
         + 2.0 * Al * Bl * Cl2 * C1 * Ch2 * R1 * M
         + Al * Bl * Cl * Cx * C1 * Ch2 * M * N3
         + Al * Bl * Cl2 * Cx * Ch * R1 * K;
    d[4] = Al * Bl * Cl2 * Cx * C1 * Ch2 * R1 * M * N1;
}

// Equals bothSections with Al = Bl = 0, after dividing out W, which cancels between numerator and
// denominator. The s^2 terms set the treble gain: with Ah = 10000 and Bh = 0, it is 10620 * 31420
// / (620 * 41420) = 12.99, or 22.3 dB.
void HighLow::highSection (double Ah, double Bh, double Ch, double (&d)[3])
{
    const double S1 = C1 + 2.0 * Ch;
    const double M = Bh + R2;
    const double N1 = Ah + R1 + R2 + 2.0 * R3;
    const double K = C1 * (Ah + Bh + R1 + 2.0 * R2 + 2.0 * R3) + Ch * (Ah + Bh + 2.0 * R2);

    d[0] = R1 * S1;
    d[1] = Ch * R1 * K;
    d[2] = C1 * (Ch * Ch) * R1 * M * N1;
}

// This is bothSections in the limit of a very large Ch, with both high arms at Hc. Only the Ch^2
// terms of s^1 to s^4 survive; divided by Ch^2 and s they become d[0] to d[3]. A change to one
// formula must be carried into the others.
void HighLow::lowSection (double Al, double Bl, double Cl, double (&d)[4])
{
    // High pot parked at its centre.
    const double Mc = Hc + R2;
    const double N1c = Hc + R1 + R2 + 2.0 * R3;
    const double N2c = Hc + R1 + R2 + R3;
    const double N3c = Hc + 2.0 * R1 + R2 + 2.0 * R3;
    const double W = 2.0 * Cl + Cx;
    const double R13 = R1 + R3;
    const double Cl2 = Cl * Cl;

    d[0] = 2.0 * Mc * W * (Bl + R1);
    d[1] = Mc * (C1 * W * (R1 * N1c + Al * R13 + Bl * N2c + Al * Bl) + 2.0 * (R1 * Cl * (Cl + Cx) * (Al + Bl) + Al * Bl * Cl * Cx));
    d[2] = Mc * (C1 * R1 * N1c * Cl * (Cl + Cx) * (Al + Bl) + 2.0 * Al * Bl * Cl2 * C1 * R1 + Al * Bl * Cl * Cx * C1 * N3c + 2.0 * Al * Bl * Cl2 * Cx * R1);
    d[3] = Mc * Al * Bl * Cl2 * Cx * C1 * R1 * N1c;
}

void HighLow::updateCoefficients()
{
    const auto high = potArms (sanitiseField (highGain, 0.5f), highTaper, highPot);
    const auto low = potArms (sanitiseField (lowGain, 0.5f), lowTaper, lowPot);

    // Positions run 0 to 3 and 0 to 4 and index the capacitor tables directly, so the step counts
    // must stay one below the table sizes. A lowFreq of 0.5 gives position 2 and 1e-7.
    const int highPosition = switchPosition (sanitiseField (highFreq, 0.0f), 3);
    const int lowPosition = switchPosition (sanitiseField (lowFreq, 0.0f), 4);
    const double Ch = highCapacitors[highPosition];
    const double Cl = lowCapacitors[lowPosition];

    // The exchanged arms belong in num; exchanging the two calls would turn boost into cut.
    const auto designBoth = [&] {
        double den[5], num[5];
        bothSections (high.a, high.b, low.a, low.b, Ch, Cl, den);
        bothSections (high.b, high.a, low.b, low.a, Ch, Cl, num);
        setAnalogPrototype (den, num);
    };

    // The off branch passes designBoth uncalled, leaving disengage to decide whether a design is
    // needed while the module fades to dry.
    const bool highOn = highPosition > 0;
    const bool lowOn = lowPosition > 0;

    if (highOn && lowOn)
    {
        engage();
        designBoth();
    }
    else if (highOn)
    {
        engage();
        double den[3], num[3];
        highSection (high.a, high.b, Ch, den);
        highSection (high.b, high.a, Ch, num);
        setPrototypeOfOrder<2> (den, num);
    }
    else if (lowOn)
    {
        engage();
        double den[4], num[4];
        lowSection (low.a, low.b, Cl, den);
        lowSection (low.b, low.a, Cl, num);
        setPrototypeOfOrder<3> (den, num);
    }
    else
    {
        // Ch and Cl are the off capacitors here.
        disengage (designBoth);
    }
}

} // namespace oro::ql7
