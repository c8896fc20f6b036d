#pragma once

#include "BilinearTransform.h"
#include "DspBase.h"
#include "FrequencyResponse.h"
#include "SampleRateBands.h"

#include <array>
#include <cstddef>
#include <cmath>
#include <cstdint>

namespace oro
{

// Direct-form order-N IIR filter in double precision with a per-sample linear
// glide between coefficient sets. Used through the aliases FxSZBase2/3/4.
template <int Order>
class FxSZFilter : public FxSZBase
{
public:
    static_assert (Order >= 1 && Order <= 4, "networks are of order 1 to 4");
    static constexpr int order = Order;
    static constexpr int numCoefficients = 2 * Order + 1;

    using ACoefficients = std::array<double, (std::size_t) Order>;     // a_1 .. a_N
    using BCoefficients = std::array<double, (std::size_t) Order + 1>; // b_0 .. b_N

    FxSZFilter()
    {
        clearState();
        FxSZFilter::initCoefficients();
    }

    void setSampleRate (float newSampleRate) override
    {
        sampleRate = newSampleRate;
        rampLength = glideLengthForRate (newSampleRate);
        rampStep = 1.0 / (double) rampLength;
    }

    void clearState() override
    {
        for (auto& channel : history)
            channel = {};
    }

    void initCoefficients() override
    {
        a0 = 1.0;
        targetA = {};
        targetB = {};
        currentA = {};
        currentB = {};
        step = {};
        rampCounter = 0;
        firstUpdate = true;
        rampPending = false;
    }

    void processStereo (float* left, float* right, int numSamples) override
    {
        PlainOutput output;
        float* channels[2] = { left, right };
        run<2> (channels, numSamples, output);
    }

    int processMono (float* buffer, int numSamples) override
    {
        PlainOutput output;
        float* channels[1] = { buffer };
        run<1> (channels, numSamples, output);
        return numSamples > 0 ? numSamples : 0;
    }

    void setAnalogPrototype (const double* den, const double* num) override
    {
        setPrototypeOfOrder<Order> (den, num);
    }

    double settledMagnitudeAt (double hz) const override
    {
        return std::abs (transferAt (targetA, targetB, angularFrequency (hz, getSampleRate())));
    }

    // Read-only views for diagnostics and tests.
    double getA0() const { return a0; }
    const ACoefficients& getTargetA() const { return targetA; }
    const BCoefficients& getTargetB() const { return targetB; }
    const ACoefficients& getCurrentA() const { return currentA; }
    const BCoefficients& getCurrentB() const { return currentB; }
    int getRampLength() const { return rampLength; }
    double getRampStep() const { return rampStep; }
    int getRampCounter() const { return rampCounter; }
    bool isRampPending() const { return rampPending; }
    bool isFirstUpdate() const { return firstUpdate; }
    int getUnstableGlidesAvoided() const { return unstableGlidesAvoided; }

    // True when every root of 1 + a_1 z^-1 + ... + a_N z^-N lies inside the
    // circle of the given radius (Schur-Cohn step-down).
    static bool rootsWithin (const ACoefficients& a, double radius)
    {
        std::array<double, (std::size_t) Order + 1> c {};
        c[0] = 1.0;
        double scale = 1.0;
        for (int k = 1; k <= Order; ++k)
        {
            scale /= radius;
            c[(std::size_t) k] = a[(std::size_t) k - 1] * scale;
        }
        for (int m = Order; m >= 1; --m)
        {
            const double reflection = c[(std::size_t) m];
            if (! (std::abs (reflection) < 1.0))
                return false;
            const double norm = 1.0 - reflection * reflection;
            std::array<double, (std::size_t) Order + 1> next {};
            next[0] = 1.0;
            for (int i = 1; i < m; ++i)
                next[(std::size_t) i] = (c[(std::size_t) i] - reflection * c[(std::size_t) (m - i)]) / norm;
            c = next;
        }
        return true;
    }

protected:
    // Transforms a network of order M <= Order at its own order and pads the
    // higher coefficients with zeros. Transforming a padded lower-order network
    // at the full order would add a cancelled pole/zero pair on z = -1.
    template <int M>
    void setPrototypeOfOrder (const double* den, const double* num)
    {
        static_assert (M >= 1 && M <= Order, "a network cannot exceed the filter order");
        rampPending = false;

        const auto digital = bilinearTransform<M> (den, num, 2.0 * (double) sampleRate);

        // D_0 is the denominator at s = T, positive for passive networks; the
        // leading coefficients may vanish at full boost or cut.
        a0 = digital.den[0];
        for (int k = 1; k <= Order; ++k)
            targetA[(std::size_t) k - 1] = k <= M ? digital.den[(std::size_t) k] / a0 : 0.0;
        for (int k = 0; k <= Order; ++k)
            targetB[(std::size_t) k] = k <= M ? digital.num[(std::size_t) k] / a0 : 0.0;

        rampPending = true;
        if (firstUpdate)
        {
            firstUpdate = false;
            currentA = targetA;
            currentB = targetB;
        }
    }

    // What a processing pass writes back: the base filters write the filtered
    // sample; modules add their crossfade through an Output of their own that
    // provides beginGlide, advanceGlide, endGlide and write.
    struct PlainOutput
    {
        void beginGlide (double) {}
        void advanceGlide() {}
        void endGlide() {}
        float write (double /*dry*/, double wet) const { return (float) wet; }
    };

    template <int NumChannels, class Output>
    void run (float* const* channels, int numSamples, Output& output)
    {
        if (rampPending)
        {
            rampCounter = 0;
            rampPending = false;
            for (int k = 0; k < Order; ++k)
                step[(std::size_t) k] = (targetA[(std::size_t) k] - currentA[(std::size_t) k]) * rampStep;
            for (int k = 0; k <= Order; ++k)
                step[(std::size_t) (Order + k)] = (targetB[(std::size_t) k] - currentB[(std::size_t) k]) * rampStep;
            output.beginGlide (rampStep);

            // Every design is stable, but the straight line between two
            // designs of order 3 or 4 need not be: a jump across several
            // switch positions (or a restart from a mixture) can pass through
            // growing filters and blow up to infinity. Such a glide becomes
            // an immediate change with the filter memory cleared, which
            // starts the new filter from rest; the crossfade still glides.
            if (! glidePathIsStable())
            {
                currentA = targetA;
                currentB = targetB;
                step = {};
                clearState();
                ++unstableGlidesAvoided;
            }
        }

        int i = 0;
        for (; i < numSamples && rampCounter < rampLength; ++i)
        {
            advanceGlide (output);
            filterFrame<NumChannels> (channels, i, output);
        }

        // Coefficients are settled: the rest of the block runs without the check.
        for (; i < numSamples; ++i)
            filterFrame<NumChannels> (channels, i, output);
    }

    double a0 = 1.0;
    ACoefficients targetA {};
    BCoefficients targetB {};
    ACoefficients currentA {};
    BCoefficients currentB {};
    std::array<double, (std::size_t) numCoefficients> step {};

    struct ChannelHistory
    {
        std::array<double, (std::size_t) Order> x {}; // x[n-1] .. x[n-N]
        std::array<double, (std::size_t) Order> y {}; // y[n-1] .. y[n-N]
    };
    std::array<ChannelHistory, 2> history {};

    std::int16_t rampCounter = 0;
    bool firstUpdate = true;
    std::int32_t rampLength = 2048;
    bool rampPending = false;
    double rampStep = 0.00048828125;
    int unstableGlidesAvoided = 0;

private:
    // Checks the coefficient sets the glide passes through. Roots slightly
    // outside the unit circle are accepted as long as they could not grow by
    // more than about four times within one glide (designs at an end stop of
    // a pot carry a cancelled pair on z = -1 that moves a little).
    bool glidePathIsStable() const
    {
        if constexpr (Order <= 2)
        {
            // The stability region of a biquad is convex: a line between
            // stable designs stays inside it.
            return true;
        }
        else
        {
            constexpr int points = 16;
            for (int i = 0; i < points; ++i)
            {
                const double t = (double) i / (double) points;
                ACoefficients a;
                for (int k = 0; k < Order; ++k)
                    a[(std::size_t) k] = currentA[(std::size_t) k] + (targetA[(std::size_t) k] - currentA[(std::size_t) k]) * t;
                if (! rootsWithin (a, 1.0 + 1.4 * rampStep))
                    return false;
            }
            return true;
        }
    }

    template <class Output>
    void advanceGlide (Output& output)
    {
        ++rampCounter;
        for (int k = 0; k < Order; ++k)
            currentA[(std::size_t) k] += step[(std::size_t) k];
        for (int k = 0; k <= Order; ++k)
            currentB[(std::size_t) k] += step[(std::size_t) (Order + k)];
        output.advanceGlide();

        if (rampCounter == rampLength)
        {
            currentA = targetA;
            currentB = targetB;
            output.endGlide();
        }
    }

    template <int NumChannels, class Output>
    void filterFrame (float* const* channels, int i, Output& output)
    {
        for (int c = 0; c < NumChannels; ++c)
        {
            auto& h = history[(std::size_t) c];
            const double x = (double) channels[c][i];

            double y = currentB[0] * x;
            for (int k = 0; k < Order; ++k)
                y += currentB[(std::size_t) k + 1] * h.x[(std::size_t) k];
            for (int k = 0; k < Order; ++k)
                y -= currentA[(std::size_t) k] * h.y[(std::size_t) k];

            // Denormal guard: anything far below 1e-20 collapses to zero.
            y = (y - 1e-20) + 1e-20;

            for (int k = Order - 1; k > 0; --k)
            {
                h.x[(std::size_t) k] = h.x[(std::size_t) k - 1];
                h.y[(std::size_t) k] = h.y[(std::size_t) k - 1];
            }
            h.x[0] = x;
            h.y[0] = y;

            channels[c][i] = output.write (x, y);
        }
    }
};

using FxSZBase2 = FxSZFilter<2>;
using FxSZBase3 = FxSZFilter<3>;
using FxSZBase4 = FxSZFilter<4>;

} // namespace oro
