/*
 * Checks both cut filters against network formulas and component tables repeated here by hand, so
 * an accidental change to the tables in the DSP code makes a test fail. One group of tests
 * compares the designed coefficients with those analog networks across switch positions and sample
 * rates. The other runs audio through the modules to check passband gain and the crossfade between
 * dry and filtered signal.
 */
#include <tests/dsp/FilterTestUtils.h>

#include <models/ql7/dsp/CutFilters.h>

#include <vector>

using namespace oro;
using namespace oro::test;

namespace
{
// The two inductor networks written out from their component values.
struct Network
{
    // Coefficients from s^0 upwards. A lone last numerator term makes a high-pass, a lone first
    // one a low-pass.
    double den[4], num[4];
};

Network lowCutNetwork (double L, double Ca, double Cb)
{
    const double Ra = 2900, Rb = 1900;
    return { { 1, Ra * Ca + Rb * Cb, Ra * Rb * Ca * Cb + L * (Ca + Cb), L * Ca * Cb * (Ra + Rb) },
             { 0, 0, 0, Ra * L * Ca * Cb } };
}

// Cr comes before Ct here, while the factor table lists t before r. Exchanging them alters only
// the s^2 term, as the others are symmetric in the two.
Network highCutNetwork (double L, double Cr, double Ct)
{
    const double Ra = 12200, Rb = 8000;
    return { { Ra + Rb, L + Ra * Rb * (Cr + Ct), L * (Ra * Cr + Rb * Ct), Ra * Rb * L * Cr * Ct }, { Ra, 0, 0, 0 } };
}

// Amplitude of the settled output for a unit sine, measured by correlating
// the second half of the output with the input frequency.
double steadyGain (FxSZBase& m, double hz, double rate)
{
    // The first half lets the filter settle. The measured 24000 samples should hold whole cycles,
    // or the correlation picks up an error: 150 Hz at 48 kHz gives 75 cycles, 8000 Hz gives 4000.
    const int n = 48000;
    std::vector<float> buffer ((size_t) n);
    for (int i = 0; i < n; ++i)
        buffer[(size_t) i] = (float) std::sin (2.0 * pi * hz * i / rate);
    m.processMono (buffer.data(), n);
    Complex sum = 0.0;
    for (int i = n / 2; i < n; ++i)
        sum += (double) buffer[(size_t) i] * std::polar (1.0, -2.0 * pi * hz * i / rate);
    // A unit sine correlates to half the number of samples, hence the factor 2 over n / 2.
    return 2.0 * std::abs (sum) / (n / 2);
}
} // namespace

// No prepare call here: the constructor alone must use up the first update and leave the mix
// resting at dry, with no glide waiting.
TEST (Ql7LowCut, ConstructionDesignsTheOffNetwork)
{
    ql7::LowCut m;
    EXPECT_FALSE (m.isFirstUpdate());
    EXPECT_EQ (m.getMix(), 0.0);
    EXPECT_EQ (m.getMixTarget(), 0.0);
    EXPECT_EQ (m.getOutputGain(), 1.0);
    // lowCutNetwork worked out for the first table row. The s^1 term is 2900 * 1.808e-6 + 1900 *
    // 5.9e-7 = 0.0063642.
    const double den[4] = { 1, 0.0063642, 3.16801072e-5, 5.509395456e-8 };
    const double num[4] = { 0, 0, 0, 3.328593088e-8 };
    expectRealisesAnalog (m, den, num, 4, 44100.0);
}

TEST (Ql7LowCut, EveryPositionRealisesItsNetworkAtEveryRate)
{
    const double table[4][3] = { { 10.76, 1.808e-6, 5.9e-7 }, { 7.0, 8.6198e-7, 3.1302e-7 },
                                 { 3.15, 3.102e-7, 1.496e-7 }, { 1.3806, 1.692e-7, 9.34e-8 } };
    for (float rate : { 32000.0f, 44100.0f, 96000.0f, 192000.0f })
    {
        for (int k = 1; k <= 4; ++k)
        {
            ql7::LowCut m;
            prepare (m, rate, (float) k * 0.25f);
            EXPECT_EQ (m.getOutputGain(), 1.656);
            EXPECT_EQ (m.getMix(), 1.0);
            const auto n = lowCutNetwork (table[k - 1][0], table[k - 1][1], table[k - 1][2]);
            expectRealisesAnalog (m, n.den, n.num, 4, rate);
            // A high-pass: nothing at DC (below -140 dB: the rounding of b_k
            // leaves their sum a few ulps off zero), Ra / (Ra + Rb) at Nyquist.
            EXPECT_NEAR (std::abs (digitalResponse (m, 0.0)), 0.0, 1e-7);
            EXPECT_NEAR (std::abs (digitalResponse (m, pi)), 2900.0 / 4800.0, 1e-12);
        }
    }
}

// The switch truncates: 0.2499 * 4 = 0.9996 is still position 0, and 0.25 is the first value that
// engages the filter.
TEST (Ql7LowCut, SwitchEdges)
{
    ql7::LowCut m;
    prepare (m, 44100.0f, 0.2499f);
    EXPECT_EQ (m.getMixTarget(), 0.0);
    EXPECT_EQ (m.getOutputGain(), 1.0);
    prepare (m, 44100.0f, 0.25f);
    EXPECT_EQ (m.getMixTarget(), 1.0);
    EXPECT_EQ (m.getOutputGain(), 1.656);
}

TEST (Ql7HighCut, EveryPositionRealisesItsNetworkInEveryRateBand)
{
    struct Position
    {
        double Lb, Cbase, f[4][3];
    };
    const Position table[5] = {
        { 0.2, 5.8e-9, { { 1.192, 0.616, 1.256 }, { 1.192, 0.68, 1.294 }, { 1.268, 0.68, 1.308 }, { 1.268, 0.68, 1.308 } } },
        { 0.16, 4.7e-9, { { 1.012, 0.602, 1.18 }, { 1.064, 0.616, 1.18 }, { 1.116, 0.666, 1.256 }, { 1.116, 0.666, 1.256 } } },
        { 0.1, 5.5e-9, { { 1.206, 0.358, 0.756 }, { 1.23, 0.372, 0.782 }, { 1.384, 0.424, 0.872 }, { 1.384, 0.424, 0.872 } } },
        { 0.08, 3.3e-9, { { 0.794, 0.346, 0.794 }, { 0.872, 0.358, 0.834 }, { 1.076, 0.474, 1.064 }, { 1.128, 0.474, 1.064 } } },
        { 0.05, 3.3e-9, { { 0.526, 0.114, 0.34 }, { 0.718, 0.142, 0.41 }, { 1.334, 0.23, 0.654 }, { 1.436, 0.23, 0.654 } } },
    };
    // Rates on both sides of the band edges at 46000 and 68100. Bands 2 and 3 differ only in the
    // inductance factor of the last two positions, so those rows alone can tell them apart.
    const struct
    {
        float rate;
        int band;
    } rates[] = { { 44100.0f, 0 }, { 45999.0f, 0 }, { 46000.0f, 1 }, { 68099.0f, 1 },
                  { 68100.0f, 2 }, { 88200.0f, 2 }, { 92100.0f, 3 }, { 192000.0f, 3 } };

    for (const auto& r : rates)
    {
        for (int k = 0; k < 5; ++k)
        {
            ql7::HighCut m;
            prepare (m, r.rate, (float) k / 5.0f);
            EXPECT_EQ (m.getOutputGain(), 1.656);
            const auto& p = table[k];
            const auto& f = p.f[r.band];
            const auto n = highCutNetwork (p.Lb * f[0], p.Cbase * f[2], p.Cbase * f[1]);
            expectRealisesAnalog (m, n.den, n.num, 4, r.rate);
            // At DC only the s^0 terms remain, 12200 / 20200 = 0.604. The make-up gain is applied
            // outside these coefficients, so it doesn't appear here.
            EXPECT_NEAR (std::abs (digitalResponse (m, 0.0)), 12200.0 / 20200.0, 1e-12);
        }
    }
}

TEST (Ql7HighCut, OffPositionIsTheTopAndDesignsTheFixedNetworkFirst)
{
    ql7::HighCut m;
    prepare (m, 48000.0f, 1.0f);
    EXPECT_EQ (m.getMixTarget(), 0.0);
    EXPECT_EQ (m.getMix(), 0.0);
    EXPECT_EQ (m.getOutputGain(), 1.0);
    const double den[4] = { 20200, 0.69416, 3.333e-6, 5.31432e-11 };
    const double num[4] = { 12200, 0, 0, 0 };
    expectRealisesAnalog (m, den, num, 4, 48000.0);

    // The largest float below 1 still truncates to position 4, so just the exact top of the range
    // is off.
    prepare (m, 48000.0f, std::nextafter (1.0f, 0.0f));
    EXPECT_EQ (m.getMixTarget(), 1.0);
}

// The make-up gain nearly cancels the network loss: 1.656 * 2900 / 4800 = 1.0005 for the low cut
// and 1.656 * 12200 / 20200 = 1.0002 for the high cut. Both test tones lie well inside the
// passband.
TEST (Ql7CutFilters, EngagedPassbandIsUnityWithinATenthOfAPercent)
{
    ql7::LowCut low;
    prepare (low, 48000.0f, 0.5f);
    EXPECT_NEAR (steadyGain (low, 8000.0, 48000.0), 1.0, 1e-3);

    ql7::HighCut high;
    prepare (high, 48000.0f, 0.4f);
    EXPECT_NEAR (steadyGain (high, 150.0, 48000.0), 1.0, 1e-3);
}

TEST (Ql7CutFilters, SwitchedOffOutputEqualsInputOnceFadedOut)
{
    ql7::HighCut m;
    prepare (m, 44100.0f, 0.2f);
    // Leaves the filter with non-zero state, so that any leak into the faded-out signal would
    // show.
    std::vector<float> warmUp (4000, 0.3f);
    m.processMono (warmUp.data(), 4000);

    // setFreq only stores the value; the switch takes effect with updateCoefficients.
    m.setFreq (1.0f);
    m.updateCoefficients();
    EXPECT_EQ (m.getOutputGain(), 1.0);

    std::vector<float> fade (2048, 0.1f);
    m.processMono (fade.data(), 2048);
    EXPECT_EQ (m.getMix(), 0.0);

    std::vector<float> signal (1000), out;
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = (float) std::sin ((double) i * 0.37) * 0.8f;
    out = signal;
    m.processMono (out.data(), (int) out.size());
    // Compared bit for bit: once the mix has reached 0, samples must pass without any arithmetic
    // that rounds them.
    EXPECT_EQ (out, signal);
}

TEST (Ql7CutFilters, SwitchingOnMakesUpTheDryPartAtOnceAndFadesInTheFilter)
{
    ql7::HighCut m;
    prepare (m, 44100.0f, 1.0f);
    std::vector<float> dc (3000, 0.5f);
    m.processMono (dc.data(), 3000);
    EXPECT_EQ (dc.back(), 0.5f);

    m.setFreq (0.4f);
    m.updateCoefficients();
    std::vector<float> block (2048, 0.5f);
    m.processMono (block.data(), 2048);

    // Frame one: make-up gain on an almost entirely dry signal.
    EXPECT_NEAR (block[0], 1.656 * 0.5, 1.656 * 0.5 / 2048.0 + 1e-6);
    // End of the glide: the filter's DC loss and the make-up gain cancel.
    EXPECT_NEAR (block.back(), 0.5 * 1.656 * 12200.0 / 20200.0, 1e-4);
    EXPECT_EQ (m.getMix(), 1.0);
}

// Turning the filter off after use must keep its last network, so the part fading out is still the
// sound that was playing. The fixed off network is for a module that has had no design yet.
TEST (Ql7CutFilters, LaterDesignsInTheOffPositionKeepTheLastNetwork)
{
    ql7::LowCut m;
    prepare (m, 44100.0f, 0.75f);
    std::vector<float> block (2048, 0.0f);
    m.processMono (block.data(), 2048);
    // Copies taken before the switch, so the later comparison is with the old values.
    const auto a = m.getTargetA();
    const auto b = m.getTargetB();

    m.setFreq (0.0f);
    m.updateCoefficients();
    EXPECT_EQ (m.getTargetA(), a);
    EXPECT_EQ (m.getTargetB(), b);
    EXPECT_EQ (m.getMixTarget(), 0.0);
    EXPECT_TRUE (m.isRampPending());
}
