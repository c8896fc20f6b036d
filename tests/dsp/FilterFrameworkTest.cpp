/*
 * Drives the filter base through its design and processing cycle and reads the coefficients back
 * between steps. A design computes targets from an analog prototype; the first one also becomes
 * current at once, while a later one stays pending until a process call takes it up and moves the
 * current set towards the targets frame by frame. Tests that need a rate other than the default
 * set it before designing, and a reset returns the filter to its undesigned state. Other cases
 * cover decaying tails, undesigned modules and glides replaced by immediate changes.
 */
#include "FilterTestUtils.h"

#include <dsp/FxSZFilter.h>
#include <models/ql3/dsp/CutFilters.h>

#include <cfloat>
#include <cmath>
#include <vector>

using namespace oro;
using namespace oro::test;

namespace
{
// A resonant low-pass at about 1 kHz and a gentler one at about 3 kHz.
const double lowPassDen[3] = { 1.0, 1.0e-4, 2.5e-8 };
const double lowPassNum[3] = { 1.0, 0.0, 0.0 };
const double otherDen[3] = { 1.0, 5.0e-5, 2.8e-9 };
const double otherNum[3] = { 1.0, 0.0, 0.0 };

// Holds a copy of all coefficients in one vector, so a snapshot stays as it was while the filter
// moves on, and one comparison covers the whole set.
struct Coefficients
{
    std::vector<double> values; // a_1..a_N, then b_0..b_N

    template <class A, class B>
    static Coefficients of (const A& as, const B& bs)
    {
        Coefficients c;
        c.values.assign (as.begin(), as.end());
        c.values.insert (c.values.end(), bs.begin(), bs.end());
        return c;
    }

    template <class Filter>
    static Coefficients current (const Filter& f) { return of (f.getCurrentA(), f.getCurrentB()); }

    template <class Filter>
    static Coefficients target (const Filter& f) { return of (f.getTargetA(), f.getTargetB()); }
};

// Steps a glide by an exact number of frames, since coefficients advance even when the input is
// zero. The count must not be negative, because it is converted to size_t for the buffers.
void processSilence (FxSZBase& f, int frames)
{
    std::vector<float> left ((size_t) frames, 0.0f), right ((size_t) frames, 0.0f);
    f.processStereo (left.data(), right.data(), frames);
}
} // namespace

TEST (FilterFramework, GlideLengthFollowsHalfOpenRateBands)
{
    // 68000 and 136000 already belong to the band above. Doubling the length at each limit holds
    // the glide between roughly 30 and 60 ms at the listed rates: 2048 / 67999 is 30.1 ms and 4096
    // / 68000 is 60.2 ms.
    const struct
    {
        float rate;
        int length;
    } cases[] = { { 33999.0f, 1024 }, { 34050.0f, 2048 }, { 67999.0f, 2048 },
                  { 68000.0f, 4096 }, { 135999.0f, 4096 }, { 136000.0f, 8192 } };

    for (const auto& c : cases)
    {
        FxSZBase3 f;
        f.setSampleRate (c.rate);
        EXPECT_EQ (f.getRampLength(), c.length) << c.rate;
        EXPECT_EQ (f.getRampStep(), 1.0 / c.length) << c.rate;
        EXPECT_EQ (f.getSampleRate(), c.rate);
    }
}

TEST (FilterFramework, ConstructedFilterIsUndesignedAndOutputsSilence)
{
    FxSZBase2 f;
    EXPECT_EQ (f.getSampleRate(), 44100.0f);
    EXPECT_EQ (f.getRampLength(), 2048);
    EXPECT_TRUE (f.isFirstUpdate());
    EXPECT_FALSE (f.isRampPending());
    EXPECT_EQ (f.getA0(), 1.0);

    // Non-zero input makes sure the zeros come from the filter. The bare base filter mutes until
    // it is designed, whereas the module in UndesignedModulePassesDryInput lets its input through.
    std::vector<float> left (300, 0.7f), right (300, -0.3f);
    f.processStereo (left.data(), right.data(), 300);
    for (size_t i = 0; i < left.size(); ++i)
    {
        EXPECT_EQ (left[i], 0.0f);
        EXPECT_EQ (right[i], 0.0f);
    }
}

TEST (FilterFramework, FirstDesignAppliesAtOnceAndLaterDesignsGlideExactly)
{
    FxSZBase2 f;
    f.setSampleRate (48000.0f);
    f.setAnalogPrototype (lowPassDen, lowPassNum);

    EXPECT_FALSE (f.isFirstUpdate());
    // The flag is raised even though current and target already agree; the process call below
    // clears it.
    EXPECT_TRUE (f.isRampPending());
    EXPECT_EQ (Coefficients::current (f).values, Coefficients::target (f).values);
    expectRealisesAnalog (f, lowPassDen, lowPassNum, 3, 48000.0);

    processSilence (f, 4096); // consume the pending design
    const auto from = Coefficients::current (f);

    f.setAnalogPrototype (otherDen, otherNum);
    const auto to = Coefficients::target (f);
    EXPECT_EQ (Coefficients::current (f).values, from.values) << "a later design only sets targets";

    // Linear in amplitude: after k frames each coefficient is k/2048 of the way.
    processSilence (f, 512);
    auto reached = Coefficients::current (f);
    for (size_t i = 0; i < reached.values.size(); ++i)
        EXPECT_NEAR (reached.values[i], from.values[i] + (to.values[i] - from.values[i]) * 0.25,
                     1e-12 * (std::abs (from.values[i]) + std::abs (to.values[i])));

    processSilence (f, 2047 - 512);
    EXPECT_NE (Coefficients::current (f).values, to.values) << "not there one frame early";

    // The last frame has to land on the targets exactly, so rounding gathered over 2048 steps may
    // not remain in the coefficients.
    processSilence (f, 1);
    EXPECT_EQ (Coefficients::current (f).values, to.values) << "exactly at the targets after rampLength frames";

    processSilence (f, 100);
    EXPECT_EQ (Coefficients::current (f).values, to.values);
}

TEST (FilterFramework, DesignDuringGlideRestartsFromCoefficientsReached)
{
    FxSZBase2 f;
    f.setAnalogPrototype (lowPassDen, lowPassNum);
    processSilence (f, 2048);
    f.setAnalogPrototype (otherDen, otherNum);
    // Stops the glide after 1000 of 2048 frames. If the next design kept this count, its glide
    // would end after 1048 frames and the halfway check below would fail.
    processSilence (f, 1000);

    const auto reached = Coefficients::current (f);
    f.setAnalogPrototype (lowPassDen, lowPassNum);
    const auto to = Coefficients::target (f);

    // The new glide runs a full rampLength from where the old one stopped.
    processSilence (f, 1024);
    const auto halfway = Coefficients::current (f);
    for (size_t i = 0; i < halfway.values.size(); ++i)
        EXPECT_NEAR (halfway.values[i], reached.values[i] + (to.values[i] - reached.values[i]) * 0.5,
                     1e-12 * (std::abs (reached.values[i]) + std::abs (to.values[i])));

    processSilence (f, 1024);
    EXPECT_EQ (Coefficients::current (f).values, to.values);
}

TEST (FilterFramework, ZeroLengthCallConsumesPendingDesignWithoutGliding)
{
    FxSZBase2 f;
    f.setAnalogPrototype (lowPassDen, lowPassNum);
    processSilence (f, 3000);
    const auto before = Coefficients::current (f);

    f.setAnalogPrototype (otherDen, otherNum);
    EXPECT_TRUE (f.isRampPending());

    float dummy = 0.0f;
    // Even an empty call takes up the pending design: it clears the flag and puts the counter at
    // zero, but moves no coefficient because no frame passes.
    EXPECT_EQ (f.processMono (&dummy, 0), 0);
    EXPECT_FALSE (f.isRampPending());
    EXPECT_EQ (f.getRampCounter(), 0);
    EXPECT_EQ (Coefficients::current (f).values, before.values);

    EXPECT_EQ (f.processMono (&dummy, -5), 0);
    EXPECT_EQ (f.processMono (&dummy, 1), 1);
    EXPECT_EQ (f.getRampCounter(), 1);
}

// The glide advances once per frame: both channels of a frame see the same
// coefficients, and a stereo pass equals two mono passes on fresh copies.
TEST (FilterFramework, StereoFramesShareOneCoefficientSet)
{
    std::vector<float> signal (5000);
    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = (float) std::sin ((double) i * 0.05) * 0.5f + (i % 7 == 0 ? 0.25f : 0.0f);

    FxSZBase3 stereo, mono;
    const double den[4] = { 1.0, 2e-4, 3e-8, 1e-12 }, num[4] = { 1.0, 1e-4, 2e-8, 0.0 };
    const double den2[4] = { 1.0, 5e-5, 2e-9, 4e-14 }, num2[4] = { 1.0, 0.0, 0.0, 0.0 };
    for (auto* f : { &stereo, &mono })
    {
        // The first design becomes current at once and the second sets targets, so processing
        // starts with a glide from den to den2.
        f->setAnalogPrototype (den, num);
        f->setAnalogPrototype (den2, num2); // glide in progress
    }

    auto left = signal, right = signal, alone = signal;
    stereo.processStereo (left.data(), right.data(), (int) signal.size());
    mono.processMono (alone.data(), (int) signal.size());

    // Had the glide advanced per channel, the right channel would have met later coefficients than
    // the left, and the stereo filter would have glided twice as fast as the mono one.
    EXPECT_EQ (left, right);
    EXPECT_EQ (left, alone);
    EXPECT_EQ (Coefficients::current (stereo).values, Coefficients::current (mono).values);
}

TEST (FilterFramework, SilentTailNeverProducesSubnormals)
{
    // A low resonance at 20 Hz, 192 kHz: its tail decays slowly through the
    // subnormal range unless the guard catches it.
    for (float rate : { 44100.0f, 192000.0f })
    {
        FxSZBase4 f;
        f.setSampleRate (rate);
        // Two resonators, 20 Hz at Q 2 and 200 Hz at Q 0.7, multiplied out.
        const double w1 = 2.0 * pi * 20.0, w2 = 2.0 * pi * 200.0;
        // Each section is 1 + s / (Q w) + s^2 / w^2. The slower one decays with a time constant of
        // 2 Q / w1 = 31.8 ms, so it takes about 2.8 seconds to fall from 1 to 1e-38, near where
        // float subnormals begin. The 60 blocks below last about 20 seconds at 192 kHz, well
        // beyond that.
        const double p[3] = { 1.0, 1.0 / (2.0 * w1), 1.0 / (w1 * w1) };
        const double q[3] = { 1.0, 1.0 / (0.7 * w2), 1.0 / (w2 * w2) };
        const double den[5] = { 1.0, p[1] + q[1], p[2] + q[2] + p[1] * q[1], p[1] * q[2] + p[2] * q[1], p[2] * q[2] };
        const double num[5] = { 1.0, 0.0, 0.0, 0.0, 0.0 };
        f.setAnalogPrototype (den, num);

        std::vector<float> left (1 << 16, 0.0f), right (1 << 16, 0.0f);
        left[0] = 1.0f;
        right[0] = -1e-30f;
        for (int block = 0; block < 60; ++block)
        {
            f.processStereo (left.data(), right.data(), (int) left.size());
            for (size_t i = 0; i < left.size(); ++i)
            {
                ASSERT_NE (std::fpclassify (left[i]), FP_SUBNORMAL) << block << ":" << i;
                ASSERT_NE (std::fpclassify (right[i]), FP_SUBNORMAL) << block << ":" << i;
            }
            // Processing is in place, so without clearing, the output would be fed back in as the
            // next block's input.
            std::fill (left.begin(), left.end(), 0.0f);
            std::fill (right.begin(), right.end(), 0.0f);
        }
        // The tail has died away. In double precision the guard need not reach
        // exact zero (a rounding limit cycle far below audibility may remain);
        // what it guarantees is that nothing left is subnormal.
        f.processStereo (left.data(), right.data(), 64);
        for (int i = 0; i < 64; ++i)
            EXPECT_LT (std::abs (left[(size_t) i]), 1e-20f);
    }
}

TEST (FilterFramework, InputFarBelowGuardLevelGivesExactZero)
{
    FxSZBase2 f;
    f.setAnalogPrototype (lowPassDen, lowPassNum);
    // 1e-37 is still a normal float and the low-pass has unity gain at DC, so the zeros expected
    // here come from the guard and not from float underflow.
    std::vector<float> buffer (256, 1e-37f);
    f.processMono (buffer.data(), (int) buffer.size());
    for (float v : buffer)
        EXPECT_EQ (v, 0.0f);
}

TEST (FilterFramework, ResetClearsHistoryAndUndesigns)
{
    FxSZBase2 f;
    f.setAnalogPrototype (lowPassDen, lowPassNum);
    // A run of ones leaves non-zero history behind, giving reset something to clear.
    std::vector<float> buffer (100, 1.0f);
    f.processMono (buffer.data(), 100);

    f.reset();
    EXPECT_TRUE (f.isFirstUpdate());
    EXPECT_FALSE (f.isRampPending());
    EXPECT_EQ (f.getA0(), 1.0);
    for (double c : Coefficients::current (f).values)
        EXPECT_EQ (c, 0.0);

    // Histories are clear: the next first design gives the same impulse
    // response as a fresh filter.
    FxSZBase2 fresh;
    f.setAnalogPrototype (lowPassDen, lowPassNum);
    fresh.setAnalogPrototype (lowPassDen, lowPassNum);
    std::vector<float> a (64, 0.0f), b (64, 0.0f);
    a[0] = b[0] = 1.0f;
    f.processMono (a.data(), 64);
    fresh.processMono (b.data(), 64);
    EXPECT_EQ (a, b);
}

TEST (FilterFramework, UndesignedModulePassesDryInput)
{
    ql3::LowCut module;
    std::vector<float> left (500), right (500);
    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = (float) std::sin ((double) i * 0.1);
        right[i] = (float) std::cos ((double) i * 0.3) * 0.5f;
    }
    auto l = left, r = right;
    module.processStereo (l.data(), r.data(), 500);
    EXPECT_EQ (l, left);
    EXPECT_EQ (r, right);
}

// A direct change across the whole high-cut switch passes through unstable
// third-order filters when glided linearly; the filter changes at once
// instead and its output stays bounded. Neighbouring positions still glide.
TEST (FilterFramework, GlidesThatWouldBlowUpBecomeImmediateChanges)
{
    for (float rate : { 44100.0f, 48000.0f })
    {
        ql3::HighCut m;
        m.setSampleRate (rate);
        m.reset();
        m.setFreq (0.0f);
        m.updateCoefficients();
        std::vector<float> noise (8192);
        unsigned seed = 1;
        const auto refill = [&] {
            for (auto& x : noise)
            {
                seed = seed * 1664525u + 1013904223u;
                // The top 23 bits fit a float exactly and scale to the range from -0.25 to just
                // below 0.25. From seed 1 the first draw is 1015568748, the shift gives 1983532
                // and the sample is about -0.132.
                x = ((float) (seed >> 9) / 8388608.0f - 0.5f) * 0.5f;
            }
        };
        refill();
        m.processMono (noise.data(), 8192);

        m.setFreq (0.8f); // H0 straight to H4
        m.updateCoefficients();
        refill();
        m.processMono (noise.data(), 8192);
        for (float x : noise)
            ASSERT_LT (std::abs (x), 2.0f) << rate;
        // The count tells the two cases apart: after 8192 frames an ordinary 2048-frame glide
        // would also have reached its targets.
        EXPECT_EQ (m.getUnstableGlidesAvoided(), 1);
        EXPECT_EQ (Coefficients::current (m).values, Coefficients::target (m).values);

        // H4 to H3 is a safe neighbour: it glides.
        m.setFreq (0.6f);
        m.updateCoefficients();
        const auto from = Coefficients::current (m);
        // A single frame moves the coefficients 1/2048 of the way, which must differ from both
        // ends.
        m.processMono (noise.data(), 1);
        EXPECT_NE (Coefficients::current (m).values, from.values);
        EXPECT_NE (Coefficients::current (m).values, Coefficients::target (m).values);
        EXPECT_EQ (m.getUnstableGlidesAvoided(), 1);
    }
}

TEST (FilterFramework, RootTestMatchesKnownPolynomials)
{
    // (1 - 0.5 z^-1)(1 + 0.9 z^-1)(1 - 0.99 z^-1): roots 0.5, -0.9, 0.99.
    const double p1 = 0.5, p2 = -0.9, p3 = 0.99;
    // The leading 1 is left out. Expanding the product gives a_1 = -0.59, a_2 = -0.846 and a_3 =
    // 0.4455.
    const FxSZBase3::ACoefficients inside { -(p1 + p2 + p3), p1 * p2 + p1 * p3 + p2 * p3, -p1 * p2 * p3 };
    EXPECT_TRUE (FxSZBase3::rootsWithin (inside, 1.0));
    // One root beyond the radius is enough to fail: 0.99 lies outside 0.98.
    EXPECT_FALSE (FxSZBase3::rootsWithin (inside, 0.98));
    // A root at 1.01.
    const double q3 = 1.01;
    const FxSZBase3::ACoefficients outside { -(p1 + p2 + q3), p1 * p2 + p1 * q3 + p2 * q3, -p1 * p2 * q3 };
    EXPECT_FALSE (FxSZBase3::rootsWithin (outside, 1.0));
    EXPECT_TRUE (FxSZBase3::rootsWithin (outside, 1.02));
}
