#include "FilterTestUtils.h"

#include <dsp/ql3/HighMid.h>
#include <dsp/ql3/LowMid.h>
#include <dsp/ql7/Mid.h>

#include <functional>
#include <limits>
#include <memory>

using namespace oro;
using namespace oro::test;

namespace
{
struct Resonance
{
    double Lr, Cr, factor, Y;
};

// One bell band as its documentation describes it: steps, fixed resistors and
// for each position (0 = off network) and rate band the resonator values.
struct BandUnderTest
{
    const char* name;
    int steps;
    double X;
    std::function<std::unique_ptr<MidBand>()> make;
    std::function<Resonance (int position, int band, bool narrow)> resonance;
};

std::vector<BandUnderTest> bands()
{
    return {
        { "ql7::Mid", 6, 23200.0, [] { return std::make_unique<ql7::Mid>(); },
          [] (int p, int band, bool narrow) {
              const double L[6] = { 2.0, 1.05, 0.45, 0.2, 0.2, 0.2 };
              const double C[6] = { 1e-7, 4.935e-8, 2.2e-8, 1.22e-8, 4.7e-9, 2.42e-9 };
              const double f[6][4] = { { 1.014, 1.014, 1.014, 1.012 }, { 1, 1, 1, 1 }, { 0.998, 1.0, 0.998, 1.0 },
                                       { 0.99, 0.992, 1.004, 1.004 }, { 1.036, 1.044, 1.07, 1.072 }, { 0.916, 0.928, 0.982, 0.984 } };
              const int i = p == 0 ? 0 : p - 1;
              return Resonance { L[i], C[i], f[i][band], narrow ? 2700.0 : 6800.0 };
          } },
        { "ql3::LowMid", 10, 30000.0, [] { return std::make_unique<ql3::LowMid>(); },
          [] (int p, int band, bool narrow) {
              const double L[11] = { 5.1, 5.1204, 5.1102, 5.049, 3.507, 3.5, 3.5, 2.0706, 2.1, 1.3916, 1.4224 };
              const double C[11] = { 1e-7, 1.004e-7, 6.8136e-8, 4.653e-8, 4.7094e-8, 3.3e-8, 2.2e-8, 2.63262e-8, 1.77e-8, 1.81902e-8, 1.23952e-8 };
              const double Rb[11] = { 3000, 3000, 3000, 3000, 3300, 3300, 3300, 3300, 3300, 3600, 3600 };
              double f = 1.0;
              if (p == 6)
                  f = band < 2 ? 1.024 : 1.026;
              if (p == 8)
                  f = band < 2 ? 1.006 : 1.008;
              return Resonance { L[p], C[p], f, narrow ? Rb[p] : Rb[p] + 6200.0 };
          } },
        { "ql3::HighMid", 10, 30000.0, [] { return std::make_unique<ql3::HighMid>(); },
          [] (int p, int band, bool narrow) {
              const double L[11] = { 0.76, 0.76, 0.76, 0.76, 0.5, 0.5, 0.5, 0.3, 0.3, 0.2, 0.2 };
              const double C[11] = { 1.5e-8, 1.5e-8, 1e-8, 6.8e-9, 6.8e-9, 4.7e-9, 3.3e-9, 3.9e-9, 2.7e-9, 2.7e-9, 1.8e-9 };
              const double f[11][4] = { { 1, 1, 1, 1 }, { 0.99, 0.99, 0.992, 0.992 }, { 1.008, 1.008, 1.01, 1.01 },
                                        { 0.998, 0.998, 1.004, 1.004 }, { 0.998, 1, 1.004, 1.004 }, { 0.974, 0.978, 0.988, 0.99 },
                                        { 0.98, 0.982, 0.998, 1 }, { 0.954, 0.962, 0.982, 0.984 }, { 0.944, 0.952, 0.984, 0.986 },
                                        { 0.926, 0.938, 0.986, 0.988 }, { 0.902, 0.922, 0.992, 0.996 } };
              return Resonance { L[p], C[p], f[p][band], narrow ? 4300.0 : 11100.0 };
          } },
    };
}

void design (MidBand& m, float rate, float freq, float q, float gain)
{
    m.setSampleRate (rate);
    m.reset();
    m.setFreq (freq);
    m.setQ (q);
    m.setGain (gain);
    m.updateCoefficients();
}

const struct
{
    float rate;
    int band;
} rates[] = { { 44100.0f, 0 }, { 45999.0f, 0 }, { 46000.0f, 1 }, { 68099.0f, 1 }, { 68100.0f, 2 }, { 92100.0f, 3 }, { 192000.0f, 3 } };
} // namespace

// At full boost the pot arm B is zero and the gain at the resonance is
// (X + Y) / Y; full cut gives the reciprocal; DC and Nyquist stay at unity.
TEST (MidBands, EveryPositionPeaksAtItsResonanceWithTheAnalyticGain)
{
    for (const auto& band : bands())
    {
        for (const auto& r : rates)
        {
            for (int p = 1; p <= band.steps; ++p)
            {
                for (bool narrow : { false, true })
                {
                    const auto res = band.resonance (p, r.band, narrow);
                    const double w0 = 1.0 / std::sqrt (res.Lr * res.factor * res.Cr * res.factor);
                    const double wd = digitalOmegaFor (w0, r.rate);
                    const double peak = (band.X + res.Y) / res.Y;

                    auto m = band.make();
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

TEST (MidBands, CentredGainIsTransparentAndMirroredGainsAreReciprocal)
{
    for (const auto& band : bands())
    {
        for (int p = 1; p <= band.steps; ++p)
        {
            auto m = band.make();
            design (*m, 48000.0f, (float) p / (float) band.steps, 1.0f, 0.5f);
            EXPECT_EQ (m->getTargetB()[0], 1.0);
            for (size_t k = 0; k < 2; ++k)
                EXPECT_EQ (m->getTargetB()[k + 1], m->getTargetA()[k]) << band.name << " " << p;

            for (float g : { 0.1f, 0.325f, 0.73f, 0.95f })
            {
                auto mirrored = band.make();
                design (*m, 48000.0f, (float) p / (float) band.steps, 0.0f, g);
                design (*mirrored, 48000.0f, (float) p / (float) band.steps, 0.0f, 1.0f - g);
                for (double w : probeFrequencies (48000.0))
                    EXPECT_NEAR (std::abs (digitalResponse (*m, w) * digitalResponse (*mirrored, w)), 1.0, 2e-6)
                        << band.name << " " << p << " g " << g;
            }
        }
    }
}

TEST (MidBands, BottomPositionIsOffAndDesignsItsOffNetworkOnlyOnce)
{
    for (const auto& band : bands())
    {
        auto m = band.make();
        design (*m, 96000.0f, std::nextafter (1.0f / (float) band.steps, 0.0f), 1.0f, 1.0f);
        EXPECT_EQ (m->getMixTarget(), 0.0) << band.name;
        EXPECT_EQ (m->getMix(), 0.0);
        EXPECT_FALSE (m->isFirstUpdate());

        const auto res = band.resonance (0, 3, true);
        const double w0 = 1.0 / std::sqrt (res.Lr * res.factor * res.Cr * res.factor);
        EXPECT_NEAR (std::abs (digitalResponse (*m, digitalOmegaFor (w0, 96000.0))), (band.X + res.Y) / res.Y, 1e-8);

        // A later design in the off position keeps the coefficients.
        const auto a = m->getTargetA();
        m->setGain (0.0f);
        m->updateCoefficients();
        EXPECT_EQ (m->getTargetA(), a) << band.name;
        EXPECT_TRUE (m->isRampPending());
    }
}

TEST (MidBands, ThePositionJustBelowEachEdgeIsTheOneBelow)
{
    ql7::Mid m;
    design (m, 44100.0f, 0.1666f, 0.0f, 1.0f);
    EXPECT_EQ (m.getMixTarget(), 0.0);
    design (m, 44100.0f, 0.16666667f, 0.0f, 1.0f);
    EXPECT_EQ (m.getMixTarget(), 1.0);

    // float(5/6) selects M5 (about 5.2 kHz), not M4.
    design (m, 44100.0f, 5.0f / 6.0f, 1.0f, 1.0f);
    const double w0 = 1.0 / std::sqrt (0.2 * 1.036 * 4.7e-9 * 1.036);
    EXPECT_NEAR (std::abs (digitalResponse (m, digitalOmegaFor (w0, 44100.0))), (23200.0 + 2700.0) / 2700.0, 1e-9);
}

TEST (MidBands, FieldsOutsideTheirRangeAreClamped)
{
    ql3::HighMid reference, m;
    design (reference, 48000.0f, 1.0f, 1.0f, 1.0f);
    design (m, 48000.0f, 3.0f, 2.0f, 7.5f);
    EXPECT_EQ (m.getTargetA(), reference.getTargetA());
    EXPECT_EQ (m.getTargetB(), reference.getTargetB());

    design (reference, 48000.0f, 0.5f, 0.0f, 0.0f);
    design (m, 48000.0f, 0.5f, -1.0f, -4.0f);
    EXPECT_EQ (m.getTargetB(), reference.getTargetB());

    // NaN gain counts as the centre: transparent.
    design (m, 48000.0f, 0.5f, 0.0f, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (m.getTargetB()[1], m.getTargetA()[0]);
    EXPECT_EQ (m.getMixTarget(), 1.0);
}
