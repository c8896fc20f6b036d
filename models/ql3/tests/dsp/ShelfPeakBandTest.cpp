/*
 * Checks the low and high shelf/bell bands against their circuit equations, restated here so that
 * a slip in the module's formulas shows up as a mismatch. A test designs a band from a rate and
 * three control values, then looks at its digital response or its target coefficients. Shelves are
 * judged by their gain at both ends of the spectrum and bells by the full polynomials. The
 * remaining tests cover flat gain at the centre, switch decoding and the glide between shapes.
 */
#include <tests/dsp/FilterTestUtils.h>

#include <models/ql3/dsp/ShelfPeakBand.h>

using namespace oro;
using namespace oro::test;

namespace
{
constexpr double P = 10000, Rg = 15000, R2 = 620;

void design (ql3::ShelfPeakBand& m, float rate, float freq, float shelfPeak, float gain)
{
    m.setSampleRate (rate);
    // The reset comes before the setters and the design, so the first design after it finds the
    // module without an earlier signal or glide.
    m.reset();
    m.setFreq (freq);
    m.setShelfPeak (shelfPeak);
    m.setGain (gain);
    m.updateCoefficients();
}

// Gives GA/GB. For A = 10000 and B = 0 the common part is 620 * 25620 = 15884400 and Rg * A adds
// 150000000, so the gain is about 10.44, or 20.4 dB. Exchanging the arms gives the reciprocal, an
// equally deep cut.
double shelfGain (double A, double B)
{
    const double common = A * B + R2 * (P + R2 + Rg);
    return (common + Rg * A) / (common + Rg * B);
}
} // namespace

TEST (ShelfPeakBands, ShelvesReachGaOverGbAtTheirEndAndUnityAtTheOther)
{
    for (float rate : { 44100.0f, 96000.0f })
    {
        for (int p = 1; p <= 5; ++p)
        {
            for (float g : { 0.0f, 0.2f, 0.8f, 1.0f })
            {
                const auto lowArms = potArms (g, ql3::Low::taperTable, P);
                const auto highArms = potArms (g, ql3::High::taperTable, P);

                ql3::Low low;
                design (low, rate, (float) p / 5.0f, 0.0f, g);
                // Dividing by the expected gain makes the tolerance relative, so deep cuts are
                // held to the same precision as large boosts.
                EXPECT_NEAR (std::abs (digitalResponse (low, 0.0)) / shelfGain (lowArms.a, lowArms.b), 1.0, 1e-9);
                // At an end stop A * B = 0 removes the s^2 terms and the
                // order-2 transform leaves a cancelled pair on z = -1, so the
                // value at exactly Nyquist is 0/0 there.
                if (g > 0.0f && g < 1.0f)
                    EXPECT_NEAR (std::abs (digitalResponse (low, pi)), 1.0, 1e-9);
                // The last entries belong to the third order. A shelf has to leave them at exactly
                // zero, not merely small.
                EXPECT_EQ (low.getTargetA()[2], 0.0);
                EXPECT_EQ (low.getTargetB()[3], 0.0);

                ql3::High high;
                design (high, rate, (float) p / 5.0f, 0.0f, g);
                EXPECT_NEAR (std::abs (digitalResponse (high, 0.0)), 1.0, 1e-9);
                // The high band mirrors the low one: unity at DC, with the shelf gain reached at
                // Nyquist.
                EXPECT_NEAR (std::abs (digitalResponse (high, pi)) / shelfGain (highArms.a, highArms.b), 1.0, 1e-9);
                EXPECT_EQ (high.getTargetA()[2], 0.0);
                EXPECT_EQ (high.getTargetB()[3], 0.0);
            }
        }
    }
}

TEST (ShelfPeakBands, BellsRealiseTheirNetworkWithTheSelectedCapacitors)
{
    const double lowCaps[6][2] = { { 7.75e-7, 3.2e-6 }, { 7.75e-7, 3.2e-6 }, { 4.6992e-7, 1.8598e-6 },
                                   { 2.7135e-7, 1.09752e-6 }, { 1.5075e-7, 6.017e-7 }, { 7.82e-8, 3.4254e-7 } };
    const double T = R2 + Rg;
    for (int p = 0; p <= 5; ++p)
    {
        ql3::Low m;
        // The tiny shape value is enough to select the bell. Position 0 goes through the same
        // check, because off also loads a bell network.
        design (m, 48000.0f, (float) p / 5.0f, 0.000001f, 0.9f);
        const auto arms = potArms (0.9f, ql3::Low::taperTable, P);
        const double A = arms.a, B = arms.b, Ca = lowCaps[p][0], Cb = lowCaps[p][1];
        const auto network = [&] (double G, double (&c)[4]) {
            c[0] = Rg * (P + 2 * R2);
            c[1] = Rg * (2 * Ca * (A * B + P * R2) + Cb * G);
            c[2] = Rg * Ca * (2 * A * B * R2 * (Ca + Cb) + A * B * Rg * Cb + P * R2 * Cb * T);
            c[3] = Rg * A * B * R2 * Ca * Ca * Cb * T;
        };
        double den[4], num[4];
        network (A * B + Rg * B + R2 * (P + R2 + Rg), den);
        network (A * B + Rg * A + R2 * (P + R2 + Rg), num);
        expectRealisesAnalog (m, den, num, 4, 48000.0);
        // Off differs from the other positions in the crossfade target, not in the kind of
        // network.
        EXPECT_EQ (m.getMixTarget(), p == 0 ? 0.0 : 1.0);
    }
}

TEST (ShelfPeakBands, HighCapacitorsFollowTheRateBands)
{
    const auto bellAt = [] (double Ca, double Cb, double A, double B, double (&den)[4], double (&num)[4]) {
        const double T = R2 + Rg;
        const auto fill = [&] (double G, double (&c)[4]) {
            c[0] = Rg;
            c[1] = Rg * (Ca * (P + 2 * R2 + Rg) + 2 * R2 * Cb);
            c[2] = Rg * (Ca * Ca * G + 2 * Ca * Cb * R2 * (P + R2 + Rg));
            c[3] = Rg * R2 * Ca * Ca * Cb * (2 * A * B + P * T);
        };
        fill (A * B + Rg * B + R2 * (P + R2 + Rg), den);
        fill (A * B + Rg * A + R2 * (P + R2 + Rg), num);
    };
    // The expected capacitors include their rate factors. 45999 and 46000 Hz fall on either side
    // of the first band limit, and 68100 and 92100 Hz are the first rates of the next two bands.
    // Positions 0 and 1 have factors of 1, so their values stay unscaled.
    const struct
    {
        float rate;
        int position;
        double Ca, Cb;
    } cases[] = {
        { 44100.0f, 5, 1.5e-8, 1.8e-9 * 0.38 },        { 46000.0f, 5, 1.5e-8, 1.8e-9 * 0.49 },
        { 68100.0f, 5, 1.5e-8, 1.8e-9 * 0.924 },       { 92100.0f, 5, 1.5e-8, 1.8e-9 * 0.944 },
        { 45999.0f, 3, 3.5e-8 * 1.036, 3.48e-9 * 1.076 }, { 68100.0f, 3, 3.5e-8 * 1.038, 3.48e-9 * 1.114 },
        { 48000.0f, 2, 5.46e-8, 4.98e-9 * 1.094 },     { 96000.0f, 4, 2.405e-8, 2.48e-9 * 1.056 },
        { 96000.0f, 1, 7.7472e-8, 7.84056e-9 },        { 96000.0f, 0, 7.2e-8, 4.98e-9 },
    };
    for (const auto& c : cases)
    {
        ql3::High m;
        design (m, c.rate, (float) c.position / 5.0f, 1.0f, 0.7f);
        const auto arms = potArms (0.7f, ql3::High::taperTable, P);
        double den[4], num[4];
        bellAt (c.Ca, c.Cb, arms.a, arms.b, den, num);
        expectRealisesAnalog (m, den, num, 4, c.rate);
    }

    // The shelf uses Ca only: P3 at 46000 and 68100 Hz moves with its factor.
    for (const auto& [rate, Ca] : { std::pair { 46000.0f, 3.5e-8 * 1.036 }, std::pair { 68100.0f, 3.5e-8 * 1.038 } })
    {
        ql3::High m;
        design (m, rate, 0.6f, 0.0f, 1.0f);
        // Full gain puts the whole pot resistance in A and none in B, so the A * B products drop
        // out.
        const double A = 10000, B = 0;
        const double den[3] = { Rg, Rg * Ca * (P + 2 * R2 + Rg), Rg * Ca * Ca * (A * B + Rg * B + R2 * (P + R2 + Rg)) };
        const double num[3] = { Rg, Rg * Ca * (P + 2 * R2 + Rg), Rg * Ca * Ca * (A * B + Rg * A + R2 * (P + R2 + Rg)) };
        expectRealisesAnalog (m, den, num, 3, rate);
    }
}

TEST (ShelfPeakBands, CentredGainIsTransparentInBothShapes)
{
    for (float shape : { 0.0f, 1.0f })
    {
        ql3::Low low;
        ql3::High high;
        design (low, 44100.0f, 0.6f, shape, 0.5f);
        design (high, 44100.0f, 0.6f, shape, 0.5f);
        // The casts give both pointers one type, without which the braced list could not be
        // deduced.
        for (const FxSZBase3* m : { (const FxSZBase3*) &low, (const FxSZBase3*) &high })
        {
            // Equal pot arms make GA and GB the same number, so numerator and denominator have to
            // match exactly. B is compared one index ahead of A because A leaves out its leading
            // 1.
            EXPECT_EQ (m->getTargetB()[0], 1.0);
            for (size_t k = 0; k < 3; ++k)
                EXPECT_EQ (m->getTargetB()[k + 1], m->getTargetA()[k]);
        }
    }
}

TEST (ShelfPeakBands, ShapeSwitchAndOffPosition)
{
    ql3::Low m;
    design (m, 44100.0f, 0.4f, -0.5f, 0.9f);
    EXPECT_EQ (m.getTargetA()[2], 0.0) << "negative selects the shelf";
    design (m, 44100.0f, 0.4f, 0.000001f, 0.9f);
    EXPECT_NE (m.getTargetA()[2], 0.0) << "any positive value selects the bell";

    // Off after a reset in shelf setting loads the bell network with the
    // crossfade at dry.
    ql3::High high;
    // The shape value asks for a shelf here, yet the third-order coefficient has to be non-zero,
    // since off ignores the switch.
    design (high, 44100.0f, 0.0f, 0.0f, 0.9f);
    EXPECT_NE (high.getTargetA()[2], 0.0);
    EXPECT_EQ (high.getMix(), 0.0);
    EXPECT_EQ (high.getMixTarget(), 0.0);
}

TEST (ShelfPeakBands, ShelfToBellGlidesTheThirdOrderCoefficientsFromZero)
{
    ql3::High m;
    design (m, 44100.0f, 0.8f, 0.0f, 0.9f);
    std::vector<float> block (2048, 0.0f);
    // Running 2048 samples of silence lets the shelf settle before the shape changes; the audio
    // content is irrelevant to the coefficients.
    m.processMono (block.data(), 2048);
    m.setShelfPeak (1.0f);
    m.updateCoefficients();
    m.processMono (block.data(), 512);
    // The shelf's third-order coefficient is 0, so after 512 of 2048 samples a linear glide has
    // covered 512 / 2048 = 0.25 of the way to the bell's value.
    EXPECT_NEAR (m.getCurrentA()[2], m.getTargetA()[2] * 0.25, std::abs (m.getTargetA()[2]) * 1e-9);
}
