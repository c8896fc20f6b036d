// The laws every bell band keeps, whatever its components: each model's
// tests (tests/dsp/<id>/) instantiate the suite with its bands.

#include "MidBandCases.h"

#include <limits>

using namespace oro;
using namespace oro::test;

namespace
{
// Pairs a sample rate with the component band it selects. The limits 46000, 68100 and 92100
// already belong to the band above them.
const struct
{
    float rate;
    int band;
} rates[] = { { 44100.0f, 0 }, { 45999.0f, 0 }, { 46000.0f, 1 }, { 68099.0f, 1 }, { 68100.0f, 2 }, { 92100.0f, 3 }, { 192000.0f, 3 } };
} // namespace


// At full boost the pot arm B is zero and the gain at the resonance is
// (X + Y) / Y; full cut gives the reciprocal; DC and Nyquist stay at unity.
TEST_P (MidBands, EveryPositionPeaksAtItsResonanceWithTheAnalyticGain)
{
    const auto& band = GetParam();
    {
        for (const auto& r : rates)
        {
            for (int p = 1; p <= band.steps; ++p)
            {
                for (bool narrow : { false, true })
                {
                    const auto res = band.resonance (p, r.band, narrow);
                    // Lr and Cr are both scaled by factor, so a factor of 2 halves the resonance.
                    const double w0 = 1.0 / std::sqrt (res.Lr * res.factor * res.Cr * res.factor);
                    // The filter is not pre-warped, so its peak sits lower than the analog one: a
                    // 10 kHz resonance at 44100 Hz appears near 8.69 kHz. Measuring at w0 itself
                    // would miss the peak.
                    const double wd = digitalOmegaFor (w0, r.rate);
                    const double peak = (band.X + res.Y) / res.Y;

                    auto m = band.make();
                    // The reset inside design makes the new coefficients and mix current at once,
                    // so the same object can be measured again below without processing any
                    // frames.
                    design (*m, r.rate, (float) p / (float) band.steps, narrow ? 1.0f : 0.0f, 1.0f);
                    EXPECT_EQ (m->getMix(), 1.0);
                    EXPECT_NEAR (std::abs (digitalResponse (*m, wd)) / peak, 1.0, 1e-9)
                        << band.name << " position " << p << " at " << r.rate << (narrow ? " narrow" : " wide");
                    EXPECT_NEAR (std::abs (digitalResponse (*m, 0.0)), 1.0, 1e-10);
                    EXPECT_NEAR (std::abs (digitalResponse (*m, pi)), 1.0, 1e-9);

                    design (*m, r.rate, (float) p / (float) band.steps, narrow ? 1.0f : 0.0f, 0.0f);
                    EXPECT_NEAR (std::abs (digitalResponse (*m, wd)) * peak, 1.0, 1e-9) << band.name << " cut";
                }
            }
        }
    }
}

TEST_P (MidBands, CentredGainIsTransparentAndMirroredGainsAreReciprocal)
{
    const auto& band = GetParam();
    {
        for (int p = 1; p <= band.steps; ++p)
        {
            auto m = band.make();
            design (*m, 48000.0f, (float) p / (float) band.steps, 1.0f, 0.5f);
            // Numerator and denominator match term by term, so the response is exactly 1. A begins
            // at a_1, which is why index k + 1 of B pairs with k of A.
            EXPECT_EQ (m->getTargetB()[0], 1.0);
            for (size_t k = 0; k < 2; ++k)
                EXPECT_EQ (m->getTargetB()[k + 1], m->getTargetA()[k]) << band.name << " " << p;

            for (float g : { 0.1f, 0.325f, 0.73f, 0.95f })
            {
                auto mirrored = band.make();
                design (*m, 48000.0f, (float) p / (float) band.steps, 0.0f, g);
                // 1 - g swaps the two pot arms and so inverts the response. The taper works in
                // float, so the product is held to 2e-6 and not to double precision.
                design (*mirrored, 48000.0f, (float) p / (float) band.steps, 0.0f, 1.0f - g);
                for (double w : probeFrequencies (48000.0))
                    EXPECT_NEAR (std::abs (digitalResponse (*m, w) * digitalResponse (*mirrored, w)), 1.0, 2e-6)
                        << band.name << " " << p << " g " << g;
            }
        }
    }
}

TEST_P (MidBands, BottomPositionIsOffAndDesignsItsOffNetworkOnlyOnce)
{
    const auto& band = GetParam();
    {
        auto m = band.make();
        // The largest float below 1 / steps, hence the highest setting that still decodes as
        // position 0.
        design (*m, 96000.0f, std::nextafter (1.0f / (float) band.steps, 0.0f), 1.0f, 1.0f);
        EXPECT_EQ (m->getMixTarget(), 0.0) << band.name;
        EXPECT_EQ (m->getMix(), 0.0);
        EXPECT_FALSE (m->isFirstUpdate());

        const auto res = band.resonance (0, 3, true);
        const double w0 = 1.0 / std::sqrt (res.Lr * res.factor * res.Cr * res.factor);
        // digitalResponse reads the coefficients and not the mix, so the off network shows its
        // full boost although the band is off.
        EXPECT_NEAR (std::abs (digitalResponse (*m, digitalOmegaFor (w0, 96000.0))), (band.X + res.Y) / res.Y, 1e-8);

        // A later design in the off position keeps the coefficients.
        const auto a = m->getTargetA();
        // Going from full boost to full cut would otherwise exchange numerator and denominator, so
        // an unchanged a shows that the design was skipped.
        m->setGain (0.0f);
        m->updateCoefficients();
        EXPECT_EQ (m->getTargetA(), a) << band.name;
        EXPECT_TRUE (m->isRampPending());
    }
}
