/*
 * Checks the substitution s = T (1 - z^-1) / (1 + z^-1) on coefficient arrays that run from s^0
 * upwards. Orders one to four are reached by three routes: unit powers of s, formulas worked out
 * by hand, and a comparison of analog and digital responses. The expected values keep their powers
 * of T and are not divided by the leading denominator coefficient, so a normalised result would
 * not match.
 */
#include "FilterTestUtils.h"

#include <dsp/BilinearTransform.h>

using namespace oro;
using namespace oro::test;

// With T = 1, the unit prototype s^i becomes (1 - z^-1)^i (1 + z^-1)^(4 - i).
TEST (BilinearTransform, UnitPowersOfSExpandToBinomialProducts)
{
    const double expected[5][5] = {
        { 1, 4, 6, 4, 1 },     // (1 + z)^4
        { 1, 2, 0, -2, -1 },   // (1 - z)(1 + z)^3
        { 1, 0, -2, 0, 1 },    // (1 - z)^2 (1 + z)^2
        { 1, -2, 0, 2, -1 },   // (1 - z)^3 (1 + z)
        { 1, -4, 6, -4, 1 },   // (1 - z)^4
    };
    for (int i = 0; i <= 4; ++i)
    {
        double unit[5] = {};
        unit[i] = 1.0;
        // The same array serves as denominator and numerator, so both outputs must equal row i.
        // The entries are small integers, which doubles hold exactly, hence EXPECT_EQ.
        const auto d = bilinearTransform<4> (unit, unit, 1.0);
        for (int k = 0; k <= 4; ++k)
        {
            EXPECT_EQ (d.den[(size_t) k], expected[i][k]) << "s^" << i << " z^-" << k;
            EXPECT_EQ (d.num[(size_t) k], expected[i][k]);
        }
    }
}

TEST (BilinearTransform, FirstAndSecondOrderMatchClosedForms)
{
    const double T = 96000.0;
    {
        const double w = 1234.5;
        const double den[2] = { w, 1.0 }, num[2] = { w, 0.0 };
        // Clearing the fraction in w + s gives w (1 + z^-1) + T (1 - z^-1), hence w + T and w - T.
        const auto d = bilinearTransform<1> (den, num, T);
        EXPECT_DOUBLE_EQ (d.den[0], w + T);
        EXPECT_DOUBLE_EQ (d.den[1], w - T);
        EXPECT_DOUBLE_EQ (d.num[0], w);
        EXPECT_DOUBLE_EQ (d.num[1], w);
    }
    {
        const double c0 = 3.0, c1 = 2e-4, c2 = 5e-9;
        const double den[3] = { c0, c1, c2 }, num[3] = { c2, c1, c0 };
        const auto d = bilinearTransform<2> (den, num, T);
        EXPECT_DOUBLE_EQ (d.den[0], c0 + c1 * T + c2 * T * T);
        EXPECT_DOUBLE_EQ (d.den[1], 2.0 * c0 - 2.0 * c2 * T * T);
        EXPECT_DOUBLE_EQ (d.den[2], c0 - c1 * T + c2 * T * T);
        EXPECT_DOUBLE_EQ (d.num[1], 2.0 * c2 - 2.0 * c0 * T * T);
    }
}

// The digital response at w equals the analog one at 2 fs tan(w/2), and D_0
// is the analog denominator at s = T.
TEST (BilinearTransform, ThirdAndFourthOrderMapTheFrequencyAxis)
{
    const double fs = 48000.0;
    const double den[5] = { 1.0, 3.1e-3, 2.2e-6, 7.0e-10, 1.3e-14 };
    const double num[5] = { 0.5, 1.1e-3, 4.2e-6, 2.0e-10, 3.3e-14 };

    const auto d3 = bilinearTransform<3> (den, num, 2.0 * fs);
    const auto d4 = bilinearTransform<4> (den, num, 2.0 * fs);

    // Putting z^-1 = 0 makes s equal T and the factor (1 + z^-1) equal 1, which leaves the analog
    // polynomial at T.
    EXPECT_NEAR (d4.den[0] / polynomialAt (den, 5, 2.0 * fs).real(), 1.0, 1e-14);
    EXPECT_NEAR (d3.den[0] / polynomialAt (den, 4, 2.0 * fs).real(), 1.0, 1e-14);

    for (double w : probeFrequencies (fs))
    {
        const Complex s (0.0, analogOmegaFor (w, fs));
        const Complex zInv = std::polar (1.0, -w);
        // Numerator and denominator carry the same factor (1 + z^-1)^4, so it cancels in the
        // ratio.
        const Complex h4 = polynomialAt (d4.num, 5, zInv) / polynomialAt (d4.den, 5, zInv);
        const Complex h3 = polynomialAt (d3.num, 4, zInv) / polynomialAt (d3.den, 4, zInv);
        const Complex a4 = polynomialAt (num, 5, s) / polynomialAt (den, 5, s);
        const Complex a3 = polynomialAt (num, 4, s) / polynomialAt (den, 4, s);
        EXPECT_NEAR (std::abs (h4 - a4) / std::abs (a4), 0.0, 1e-8);
        EXPECT_NEAR (std::abs (h3 - a3) / std::abs (a3), 0.0, 1e-8);
    }
}
