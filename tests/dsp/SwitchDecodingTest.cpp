/*
 * Pins the conversion of float controls and sample rates into discrete choices: a value k / N
 * decodes as position k, a stray control value is clamped or replaced, and a rate selects a
 * component band. For positions and bands a limit belongs to the choice above it, so the checks
 * place inputs on the limit and just below it.
 */
#include <dsp/SampleRateBands.h>
#include <dsp/SwitchDecoding.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace oro;

// Every switch in both models: the processor writes float(k/N) for position
// k; that value and everything up to the next one must decode as k, and the
// float just below it as k - 1.
TEST (SwitchDecoding, PositionValuesLandOnTheLowerEdgeOfTheirInterval)
{
    for (int steps : { 3, 4, 5, 6, 10 })
    {
        // N steps give N + 1 positions, the last one being reached at 1.0.
        for (int k = 0; k <= steps; ++k)
        {
            const float value = (float) k / (float) steps;
            EXPECT_EQ (switchPosition (value, steps), k) << k << "/" << steps;
            if (k > 0)
                EXPECT_EQ (switchPosition (std::nextafter (value, 0.0f), steps), k - 1) << k << "/" << steps;
            if (k < steps)
            {
                const float nextValue = (float) (k + 1) / (float) steps;
                EXPECT_EQ (switchPosition (std::nextafter (nextValue, 0.0f), steps), k) << k << "/" << steps;
            }
        }
    }
}

TEST (SwitchDecoding, LimitsThatADoubleConstantWouldGetWrong)
{
    // Each of these floats lies below its double counterpart.
    EXPECT_LT ((double) (5.0f / 6.0f), 5.0 / 6.0);
    // 0.7f is about 0.69999999, so multiplying by 10 in double and truncating would give 6 instead
    // of 7.
    EXPECT_LT ((double) 0.7f, 0.7);
    EXPECT_LT ((double) 0.9f, 0.9);

    EXPECT_EQ (switchPosition (5.0f / 6.0f, 6), 5);
    EXPECT_EQ (switchPosition (0.7f, 10), 7);
    EXPECT_EQ (switchPosition (0.9f, 10), 9);
    EXPECT_EQ (switchPosition (0.16666667f, 6), 1);
    EXPECT_EQ (switchPosition (0.1666f, 6), 0);
    EXPECT_EQ (switchPosition (0.2499f, 4), 0);
    EXPECT_EQ (switchPosition (0.3333f, 3), 0);
}

TEST (SwitchDecoding, OutOfRangeFieldsAreClampedAndNaNTakesTheDefault)
{
    EXPECT_EQ (sanitiseField (std::numeric_limits<float>::quiet_NaN(), 0.5f), 0.5f);
    EXPECT_EQ (sanitiseField (-3.0f, 0.5f), 0.0f);
    EXPECT_EQ (sanitiseField (7.0f, 0.5f), 1.0f);
    // Infinities clamp like other out-of-range values. The default passed here is the opposite
    // end, so falling back to it would show.
    EXPECT_EQ (sanitiseField (std::numeric_limits<float>::infinity(), 0.0f), 1.0f);
    EXPECT_EQ (sanitiseField (-std::numeric_limits<float>::infinity(), 1.0f), 0.0f);
    EXPECT_EQ (sanitiseField (0.37f, 0.0f), 0.37f);
}

TEST (SwitchDecoding, ComponentBandsAreHalfOpenOnTheFloatRate)
{
    const struct
    {
        // These limits are not those of the glide length: 68000 Hz already has the longer
        // 4096-frame glide, while 68099 Hz still uses component band 1.
        float rate;
        int band;
    } cases[] = { { 44100.0f, 0 }, { 45999.0f, 0 }, { 46000.0f, 1 }, { 68099.0f, 1 }, { 68100.0f, 2 },
                  { 92099.0f, 2 }, { 92100.0f, 3 }, { 192000.0f, 3 }, { 8000.0f, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ (componentBandForRate (c.rate), c.band) << c.rate;
}
