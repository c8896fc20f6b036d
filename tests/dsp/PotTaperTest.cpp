// The pot taper: interpolation, rounding and the arms; every taper table of
// every model (each model's tests/dsp/<id>/ instantiates TaperTables with
// its own) keeps the taper's laws.

#include "PotTaperTables.h"

#include <cmath>
#include <limits>

using namespace oro;
using namespace oro::test;

namespace
{
// Catmull-Rom in its textbook polynomial form, in long double.
long double catmullRom (long double t, long double y0, long double y1, long double y2, long double y3)
{
    return y1 + 0.5L * t * (y2 - y0) + t * t * (y0 - 2.5L * y1 + 2.0L * y2 - 0.5L * y3)
         + t * t * t * (1.5L * (y1 - y2) + 0.5L * (y3 - y0));
}

// A table of the same shape as the models' (centre 0.5, full at the end).
constexpr TaperTable plainTable = makeTaperTable ({ 0.42f, 0.5f, 0.58f, 0.66f, 0.73f, 0.79f, 0.84f, 0.88f, 0.92f, 0.95f, 0.98f });
} // namespace

TEST (PotTaper, Hermite4MatchesCatmullRomAndHitsItsKnots)
{
    const float y[4] = { 0.417f, 0.5f, 0.583f, 0.661f };
    EXPECT_EQ (hermite4 (0.0f, y[0], y[1], y[2], y[3]), y[1]);
    EXPECT_NEAR (hermite4 (1.0f, y[0], y[1], y[2], y[3]), y[2], 1e-7);
    for (float t : { 0.1f, 0.25f, 0.5f, 0.75f, 0.9f })
        EXPECT_NEAR (hermite4 (t, y[0], y[1], y[2], y[3]), (double) catmullRom (t, y[0], y[1], y[2], y[3]), 1.5e-7) << t;
}

TEST (PotTaper, DistanceIsRoundedToFloat)
{
    // 0.325 as float is 0.32499998...; in double 20g - 10 = -3.50000024, which
    // rounds to the float just above 3.5.
    EXPECT_EQ (taperDistance (0.325f), std::nextafter (3.5f, 4.0f));
    EXPECT_EQ (taperDistance (0.5f), 0.0f);
    EXPECT_EQ (taperDistance (1.0f), 10.0f);
    EXPECT_EQ (taperDistance (0.0f), 10.0f);
    EXPECT_EQ (taperDistance (0.75f), 5.0f);
}

TEST_P (TaperTables, WiperFollowsTableAtExactKnobPositions)
{
    {
        const auto& T = *GetParam().table;
        EXPECT_EQ (T[1], 0.5f);
        EXPECT_NEAR (T[0], 1.0f - T[2], 1e-7);
        EXPECT_EQ (T[11], 1.0f);
        EXPECT_EQ (T[14], 1.0f);

        EXPECT_EQ (taperWiper (0.5f, T), 0.5f);
        EXPECT_EQ (taperWiper (1.0f, T), 1.0f);
        EXPECT_EQ (taperWiper (0.0f, T), 0.0f);
        EXPECT_EQ (taperWiper (0.75f, T), T[6]);
        EXPECT_EQ (taperWiper (0.25f, T), 1.0f - T[6]);
        EXPECT_NEAR (taperWiper (0.875f, T), (double) catmullRom (0.5L, T[7], T[8], T[9], T[10]), 1.5e-7);
    }
}

TEST_P (TaperTables, MirroredGainsGiveWipersSummingToOne)
{
    const auto* table = GetParam().table;
    for (float g = 0.0f; g <= 1.0f; g += 0.0137f)
        EXPECT_NEAR (taperWiper (g, *table) + taperWiper (1.0f - g, *table), 1.0, 3e-7) << g;
}

TEST_P (TaperTables, WiperRisesMonotonicallyWithGain)
{
    {
        const auto* table = GetParam().table;
        float last = -1.0f;
        for (int i = 0; i <= 2000; ++i)
        {
            const float w = taperWiper ((float) i / 2000.0f, *table);
            EXPECT_GE (w, last) << i;
            last = w;
        }
    }
}

TEST (PotTaper, ArmsSplitThePot)
{
    const auto centre = potArms (0.5f, plainTable, 50000.0);
    EXPECT_EQ (centre.a, 25000.0);
    EXPECT_EQ (centre.b, 25000.0);
    const auto full = potArms (1.0f, plainTable, 50000.0);
    EXPECT_EQ (full.a, 50000.0);
    EXPECT_EQ (full.b, 0.0);
}
