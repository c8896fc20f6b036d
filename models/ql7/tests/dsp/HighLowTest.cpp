/*
 * Compares the digital response of a HighLow module with closed-form analog networks written out
 * here. A test calls design to set the controls and compute coefficients, then reads the target
 * coefficients or evaluates digitalResponse at chosen frequencies. The two network lambdas give
 * polynomials in rising powers of s, and swapping the pot arms turns a denominator into its
 * numerator. Later tests run audio as well, to check the dry path and the glide between
 * coefficient sets.
 */
#include <tests/dsp/FilterTestUtils.h>

#include <models/ql7/dsp/HighLow.h>

using namespace oro;
using namespace oro::test;
using ql7::HighLow;

namespace
{
// The closed forms below work from these values, so a changed component in the module needs the
// same change here.
constexpr double R1 = 6800, R2 = 620, R3 = 12000, C1 = 1.5e-8, Cx = 1e-8;
// Indexed by switch position: a high frequency of 1/3 is position 1 and takes 3.3e-8.
const double highCaps[4] = { 3.3e-8, 3.3e-8, 2.2e-8, 1e-8 };
const double lowCaps[5] = { 2e-7, 2e-7, 1e-7, 4.7e-8, 1.5e-8 };

void design (HighLow& m, float rate, float highFreq, float highGain, float lowFreq, float lowGain)
{
    // The setters alone do not finish a design: updateCoefficients comes last, so that the targets
    // the tests read reflect all four controls.
    m.setSampleRate (rate);
    m.reset();
    m.setHighFreq (highFreq);
    m.setHighGain (highGain);
    m.setLowFreq (lowFreq);
    m.setLowGain (lowGain);
    m.updateCoefficients();
}

// The limit at infinite frequency, where the capacitors cancel: it is the ratio of the s^2 terms
// in the high-only network below. Equal arms give 1; arms of 10000 and 0 give 10620 * 31420 / (620
// * 41420), about 13.
double highShelfGain (double Ah, double Bh)
{
    return (Ah + R2) * (Bh + R1 + R2 + 2 * R3) / ((Bh + R2) * (Ah + R1 + R2 + 2 * R3));
}
} // namespace

TEST (HighLow, ShelfGainsAtDcAndNyquistForEverySwitchCombination)
{
    for (int hp = 1; hp <= 3; ++hp)
    {
        for (int lp = 1; lp <= 4; ++lp)
        {
            HighLow m;
            // Full low boost: (50000 + 6800) / 6800 at DC, about 18.4 dB.
            design (m, 48000.0f, (float) hp / 3.0f, 0.5f, (float) lp * 0.25f, 1.0f);
            EXPECT_EQ (m.getMix(), 1.0);
            EXPECT_NEAR (std::abs (digitalResponse (m, 0.0)) / ((50000.0 + R1) / R1), 1.0, 1e-9) << hp << lp;
            // Full cut is the reciprocal of full boost, so the response is multiplied by the same
            // ratio instead of divided.
            design (m, 48000.0f, (float) hp / 3.0f, 0.5f, (float) lp * 0.25f, 0.0f);
            EXPECT_NEAR (std::abs (digitalResponse (m, 0.0)) * ((50000.0 + R1) / R1), 1.0, 1e-9);

            // The high shelf limit holds while the low pot is off its end
            // stops (at an end stop the s^4 terms vanish and the network
            // drops to third order).
            for (float g : { 0.1f, 0.9f })
            {
                // One value drives both pots, yet the two checks stay separate: the expected gain
                // at Nyquist holds the high arms alone, and the one at DC the low arms alone.
                design (m, 48000.0f, (float) hp / 3.0f, g, (float) lp * 0.25f, g);
                const auto h = potArms (g, HighLow::highTaper, 10000.0);
                const auto l = potArms (g, HighLow::lowTaper, 50000.0);
                EXPECT_NEAR (std::abs (digitalResponse (m, pi)) / highShelfGain (h.a, h.b), 1.0, 1e-9) << hp << lp;
                EXPECT_NEAR (std::abs (digitalResponse (m, 0.0)) / ((l.a + R1) / (l.b + R1)), 1.0, 1e-9) << hp << lp;
            }
        }
    }
    EXPECT_NEAR (dB ((50000.0 + R1) / R1), 18.4, 0.05);
}

TEST (HighLow, CentredGainsAreTransparentAndMirroredGainsReciprocal)
{
    // The three settings cover both sections on, the high one alone and the low one alone.
    for (const auto& setting : { std::pair { 0.6666667f, 0.5f }, std::pair { 1.0f, 0.0f }, std::pair { 0.0f, 1.0f } })
    {
        HighLow m;
        design (m, 44100.0f, setting.first, 0.5f, setting.second, 0.5f);
        // The A array leaves out the leading 1 of the denominator, so B[k + 1] pairs with A[k].
        // Numerator and denominator must match exactly, not just closely, for centred pots to
        // cancel.
        EXPECT_EQ (m.getTargetB()[0], 1.0);
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ (m.getTargetB()[k + 1], m.getTargetA()[k]);

        for (float g : { 0.05f, 0.3f, 0.62f, 0.9f })
        {
            HighLow mirrored;
            // Both gains are mirrored about 0.5. For g = 0.3 the high gains are 0.3 and 0.7, the
            // low gains 0.85 and 0.15, and the product of the two responses must be 1.
            design (m, 44100.0f, setting.first, g, setting.second, 1.0f - g * 0.5f);
            design (mirrored, 44100.0f, setting.first, 1.0f - g, setting.second, g * 0.5f);
            for (double w : probeFrequencies (44100.0))
                EXPECT_NEAR (std::abs (digitalResponse (m, w) * digitalResponse (mirrored, w)), 1.0, 2e-6) << g;
        }
    }
}

TEST (HighLow, HighOnlyIsTheSecondOrderNetworkPadded)
{
    for (int hp = 1; hp <= 3; ++hp)
    {
        for (float gain : { 0.0f, 0.3f, 0.85f, 1.0f })
        {
            HighLow m;
            // 0.2499 lies just below the first low position at 0.25, so the low section is off and
            // its gain of 0.9 must leave no trace. The s^3 and s^4 places are then exactly zero.
            design (m, 96000.0f, (float) hp / 3.0f, gain, 0.2499f, 0.9f);
            EXPECT_EQ (m.getTargetA()[2], 0.0);
            EXPECT_EQ (m.getTargetA()[3], 0.0);
            EXPECT_EQ (m.getTargetB()[3], 0.0);
            EXPECT_EQ (m.getTargetB()[4], 0.0);

            const auto arms = potArms (gain, HighLow::highTaper, 10000.0);
            const auto network = [&] (double Ah, double Bh, double (&d)[3]) {
                const double Ch = highCaps[hp];
                const double K = C1 * (Ah + Bh + R1 + 2 * R2 + 2 * R3) + Ch * (Ah + Bh + 2 * R2);
                d[0] = R1 * (C1 + 2 * Ch);
                d[1] = Ch * R1 * K;
                d[2] = C1 * Ch * Ch * R1 * (Bh + R2) * (Ah + R1 + R2 + 2 * R3);
            };
            double den[3], num[3];
            network (arms.a, arms.b, den);
            network (arms.b, arms.a, num);
            expectRealisesAnalog (m, den, num, 3, 96000.0);
            EXPECT_NEAR (std::abs (digitalResponse (m, pi)), highShelfGain (arms.a, arms.b), 1e-9);
        }
    }
}

TEST (HighLow, LowOnlyIsTheThirdOrderNetworkAndIgnoresTheHighGain)
{
    for (int lp = 1; lp <= 4; ++lp)
    {
        HighLow m, other;
        // 0.3333 is just below 1/3, which keeps the high section off; the two modules differ in
        // high gain alone and must get identical coefficients.
        design (m, 44100.0f, 0.3333f, 0.0f, (float) lp * 0.25f, 0.8f);
        design (other, 44100.0f, 0.3333f, 1.0f, (float) lp * 0.25f, 0.8f);
        EXPECT_EQ (m.getTargetA(), other.getTargetA());
        EXPECT_EQ (m.getTargetB(), other.getTargetB());
        EXPECT_EQ (m.getTargetA()[3], 0.0);
        EXPECT_EQ (m.getTargetB()[4], 0.0);

        const auto arms = potArms (0.8f, HighLow::lowTaper, 50000.0);
        const auto network = [&] (double Al, double Bl, double (&d)[4]) {
            // Hc is half of the 10000 high pot, so both of its arms are equal whatever the high
            // gain says.
            const double Cl = lowCaps[lp], Hc = 5000;
            const double Mc = Hc + R2, N1c = Hc + R1 + R2 + 2 * R3, N2c = Hc + R1 + R2 + R3, N3c = Hc + 2 * R1 + R2 + 2 * R3;
            const double W = 2 * Cl + Cx, R13 = R1 + R3;
            d[0] = 2 * Mc * W * (Bl + R1);
            d[1] = Mc * (C1 * W * (R1 * N1c + Al * R13 + Bl * N2c + Al * Bl) + 2 * (R1 * Cl * (Cl + Cx) * (Al + Bl) + Al * Bl * Cl * Cx));
            d[2] = Mc * (C1 * R1 * N1c * Cl * (Cl + Cx) * (Al + Bl) + 2 * Al * Bl * Cl * Cl * C1 * R1 + Al * Bl * Cl * Cx * C1 * N3c + 2 * Al * Bl * Cl * Cl * Cx * R1);
            // This term is unchanged when Al and Bl are swapped, so numerator and denominator
            // agree at the highest power and the gain at Nyquist is 1.
            d[3] = Mc * Al * Bl * Cl * Cl * Cx * C1 * R1 * N1c;
        };
        double den[4], num[4];
        network (arms.a, arms.b, den);
        network (arms.b, arms.a, num);
        expectRealisesAnalog (m, den, num, 4, 44100.0);
        EXPECT_NEAR (std::abs (digitalResponse (m, 0.0)), (arms.a + R1) / (arms.b + R1), 1e-9);
        EXPECT_NEAR (std::abs (digitalResponse (m, pi)), 1.0, 1e-9);
    }
}

// The low-only network is the Ch^2 part of the full network with the high pot
// centred; the full network is exactly quadratic in Ch, so a second
// difference extracts that part.
TEST (HighLow, LowOnlyNetworkIsTheChSquaredPartOfTheFullNetwork)
{
    const double Al = 31000, Bl = 19000, Cl = 1e-7, h = 1e-8;
    double d0[5], d1[5], d2[5], low[4];
    HighLow::bothSections (5000, 5000, Al, Bl, 0.0, Cl, d0);
    HighLow::bothSections (5000, 5000, Al, Bl, h, Cl, d1);
    HighLow::bothSections (5000, 5000, Al, Bl, 2 * h, Cl, d2);
    HighLow::lowSection (Al, Bl, Cl, low);
    for (int k = 0; k < 4; ++k)
    {
        // For c0 + c1*Ch + c2*Ch^2 sampled at 0, h and 2h, the second difference is 2*c2*h^2, so
        // the division leaves c2. The full network's entry k + 1 pairs with entry k of the
        // low-only one.
        const double chSquared = (d2[k + 1] - 2 * d1[k + 1] + d0[k + 1]) / (2 * h * h);
        EXPECT_NEAR (chSquared / low[k], 1.0, 1e-6) << k;
    }
}

TEST (HighLow, BothOffLoadsTheFullNetworkWithOffCapacitorsOnlyOnce)
{
    HighLow m;
    design (m, 44100.0f, 0.0f, 0.9f, 0.0f, 0.2f);
    EXPECT_EQ (m.getMix(), 0.0);
    EXPECT_EQ (m.getMixTarget(), 0.0);
    EXPECT_NE (m.getTargetA()[3], 0.0) << "fourth-order network";

    std::vector<float> signal (3000), out;
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = (float) std::sin ((double) i * 0.01) * 0.7f;
    out = signal;
    m.processMono (out.data(), (int) out.size());
    // Exact equality is meant: with the mix at zero the samples must come through bit for bit.
    EXPECT_EQ (out, signal) << "dry while off";

    const auto a = m.getTargetA();
    // With both sections off, a gain change must leave the loaded denominator alone, even though a
    // ramp is reported as pending.
    m.setLowGain (1.0f);
    m.updateCoefficients();
    EXPECT_EQ (m.getTargetA(), a);
    EXPECT_TRUE (m.isRampPending());
}

TEST (HighLow, ModeChangesGlideBetweenOrders)
{
    HighLow m;
    design (m, 44100.0f, 1.0f, 0.8f, 0.0f, 0.5f);
    std::vector<float> block (2048, 0.0f);
    // Settles the module on the high-only design first, so the glide below starts from a
    // fourth-order coefficient of zero.
    m.processMono (block.data(), 2048);
    EXPECT_EQ (m.getCurrentA()[2], 0.0);

    m.setLowFreq (0.5f);
    m.updateCoefficients();
    m.processMono (block.data(), 1024);
    // Halfway: the fourth-order coefficients are half way up from zero.
    EXPECT_NEAR (m.getCurrentA()[3], m.getTargetA()[3] * 0.5, std::abs (m.getTargetA()[3]) * 1e-9);
    // The glide takes 2048 samples in all, so the second 1024 must land on the target exactly,
    // without a rounding remainder.
    m.processMono (block.data(), 1024);
    EXPECT_EQ (m.getCurrentA(), m.getTargetA());
}
