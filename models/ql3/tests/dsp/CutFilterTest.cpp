/*
 * Checks the low and high cut filters against third-order analog networks rebuilt here from
 * resistor and capacitor values. Each test prepares a module at a sample rate and switch value,
 * then compares its digital response with the polynomials, written from s^0 upwards. The off
 * positions are tested separately, because they load a fixed network while the crossfade target is
 * 0.
 */
#include <tests/dsp/FilterTestUtils.h>

#include <models/ql3/dsp/CutFilters.h>

using namespace oro;
using namespace oro::test;

TEST (Ql3LowCut, EveryPositionRealisesItsRcNetworkIndependentlyOfRate)
{
    const double C0 = 1.5e-7;
    // Each row holds Ra, Rb and Rc for one position. In the last row the s^1 term is 1.5e-7 *
    // (4300 + 2 * 2700) = 1.455e-3.
    const double table[5][3] = { { 44399.2, 30192, 77927.2 }, { 27087.8, 18892.8, 46059.8 }, { 14141.4, 8800, 24723.4 },
                                 { 7900, 4900, 13700 }, { 4300, 2700, 7500 } };
    for (float rate : { 44100.0f, 48000.0f, 96000.0f, 192000.0f })
    {
        for (int k = 1; k <= 5; ++k)
        {
            ql3::LowCut m;
            prepare (m, rate, (float) k / 5.0f);
            EXPECT_EQ (m.getMix(), 1.0);
            const double Ra = table[k - 1][0], Rb = table[k - 1][1], Rc = table[k - 1][2];
            const double den[4] = { 1, C0 * (Ra + 2 * Rb), C0 * C0 * Rb * (2 * Ra + Rc), C0 * C0 * C0 * Ra * Rb * Rc };
            const double num[4] = { 0, 0, 0, C0 * C0 * C0 * Ra * Rb * Rc };
            expectRealisesAnalog (m, den, num, 4, rate);
            // The s^3 coefficients of num and den are equal, so the gain has to reach 1 at the
            // top.
            EXPECT_NEAR (std::abs (digitalResponse (m, pi)), 1.0, 1e-12) << "unit gain at Nyquist";
        }
    }
}

TEST (Ql3LowCut, BottomIsOffWithItsFixedNetwork)
{
    ql3::LowCut m;
    // The largest float below 0.2 still has to count as off, whereas 0.2 itself engages position
    // 1.
    prepare (m, 44100.0f, std::nextafter (0.2f, 0.0f));
    EXPECT_EQ (m.getMixTarget(), 0.0);
    const double den[4] = { 1, 0.033195, 0.0003278718, 1.004531463e-6 };
    const double num[4] = { 0, 0, 0, 1.004531463e-6 };
    expectRealisesAnalog (m, den, num, 4, 44100.0);

    prepare (m, 44100.0f, 0.2f);
    EXPECT_EQ (m.getMixTarget(), 1.0);
}

TEST (Ql3HighCut, EveryPositionRealisesItsNetworkInEveryRateBand)
{
    struct Position
    {
        double R[3], f[4][3];
    };
    const Position table[5] = {
        { { 8000, 8670, 5790 }, { { 0.8, 1.248, 0.698 }, { 0.8, 1.264, 0.716 }, { 1, 1.15, 0.82 }, { 1, 1.15, 0.84 } } },
        { { 5600, 5970, 3990 }, { { 0.8, 1.248, 0.698 }, { 0.8, 1.264, 0.716 }, { 1, 1.15, 0.82 }, { 1, 1.15, 0.84 } } },
        { { 3800, 3970, 2690 }, { { 0.8, 1.188, 0.622 }, { 0.8, 1.208, 0.66 }, { 1, 1.15, 0.82 }, { 1, 1.15, 0.84 } } },
        { { 2600, 2770, 1870 }, { { 0.32, 1.264, 0.378 }, { 0.32, 1.32, 0.426 }, { 1, 1.15, 0.66 }, { 1, 1.15, 0.68 } } },
        { { 1780, 1670, 1250 }, { { 0.92, 0.002, 0.002 }, { 0.92, 0.02, 0.02 }, { 1, 1.114, 0.51 }, { 1, 1.15, 0.56 } } },
    };
    // The rates lie on both sides of the band limits: 68099 is still band 1 and 68100 is band 2,
    // and 92099 and 92100 separate bands 2 and 3.
    const struct
    {
        float rate;
        int band;
    } rates[] = { { 44100.0f, 0 }, { 46000.0f, 1 }, { 68099.0f, 1 }, { 68100.0f, 2 }, { 92099.0f, 2 }, { 92100.0f, 3 } };

    const double C1 = 3.3e-9, C2 = 1e-8;
    for (const auto& r : rates)
    {
        for (int k = 0; k < 5; ++k)
        {
            ql3::HighCut m;
            // Here k starts at 0, because the bottom of this switch is a working position and the
            // top, 1.0, is off.
            prepare (m, r.rate, (float) k / 5.0f);
            const auto& p = table[k];
            // For k = 0 in band 0, R1 = 8000 * 0.8 = 6400.
            const double R1 = p.R[0] * p.f[r.band][0], R2 = p.R[1] * p.f[r.band][1], R3 = p.R[2] * p.f[r.band][2];
            const double den[4] = { 1, C1 * (R1 + R2 + R3), C2 * C1 * R2 * R3 + C1 * C1 * R1 * (R2 + R3), C2 * C1 * C1 * R1 * R2 * R3 };
            const double num[4] = { 1, 0, 0, 0 };
            expectRealisesAnalog (m, den, num, 4, r.rate, 1e-8);
            EXPECT_NEAR (std::abs (digitalResponse (m, 0.0)), 1.0, 1e-12) << "unit gain at DC";
        }
    }
}

TEST (Ql3HighCut, TopIsOffWithItsFixedNetwork)
{
    ql3::HighCut m;
    prepare (m, 96000.0f, 1.0f);
    EXPECT_EQ (m.getMixTarget(), 0.0);
    EXPECT_EQ (m.getMix(), 0.0);
    const double den[4] = { 1, 1.551e-5, 1.25489364e-10, 4.04645175e-16 };
    const double num[4] = { 1, 0, 0, 0 };
    expectRealisesAnalog (m, den, num, 4, 96000.0);
}
