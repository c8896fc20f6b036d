// The ORO-QL3's mid bells as their documentation describes them.

#include <tests/dsp/MidBandCases.h>

#include <models/ql3/dsp/HighMid.h>
#include <models/ql3/dsp/LowMid.h>

#include <limits>

using namespace oro;
using namespace oro::test;

// Runs the shared MidBands suite once for each mid band. The first lambda creates the module, and
// the second returns the expected resonance for a position, a rate band and the bandwidth setting.
// The naming lambda at the end goes by index, so swapping the two entries would swap their labels.
INSTANTIATE_TEST_SUITE_P (Ql3, MidBands,
                          ::testing::Values (BandUnderTest { "ql3::LowMid", 10, 30000.0, [] { return std::make_unique<ql3::LowMid>(); },
                                               [] (int p, int band, bool narrow) {
                                                   // Indexed by position, 0 to 10. At position 5, L =
                                                   // 3.5 and C = 3.3e-8 resonate at 1 / (2 * pi * sqrt
                                                   // (L * C)), about 468 Hz, which the display calls
                                                   // 470 Hz.
                                                   const double L[11] = { 5.1, 5.1204, 5.1102, 5.049, 3.507, 3.5, 3.5, 2.0706, 2.1, 1.3916, 1.4224 };
                                                   const double C[11] = { 1e-7, 1.004e-7, 6.8136e-8, 4.653e-8, 4.7094e-8, 3.3e-8, 2.2e-8, 2.63262e-8, 1.77e-8, 1.81902e-8, 1.23952e-8 };
                                                   const double Rb[11] = { 3000, 3000, 3000, 3000, 3300, 3300, 3300, 3300, 3300, 3600, 3600 };
                                                   double f = 1.0;
                                                   // Only positions 6 and 8 depend on the sample rate,
                                                   // and they distinguish just two groups: bands 0 and
                                                   // 1, and bands 2 and 3.
                                                   if (p == 6)
                                                       f = band < 2 ? 1.024 : 1.026;
                                                   if (p == 8)
                                                       f = band < 2 ? 1.006 : 1.008;
                                                   // The wide setting adds 6200 to the position's own
                                                   // resistance, so position 4 goes from 3300 to 9500.
                                                   return Resonance { L[p], C[p], f, narrow ? Rb[p] : Rb[p] + 6200.0 };
                                               } },
                                             BandUnderTest { "ql3::HighMid", 10, 30000.0, [] { return std::make_unique<ql3::HighMid>(); },
                                               [] (int p, int band, bool narrow) {
                                                   const double L[11] = { 0.76, 0.76, 0.76, 0.76, 0.5, 0.5, 0.5, 0.3, 0.3, 0.2, 0.2 };
                                                   const double C[11] = { 1.5e-8, 1.5e-8, 1e-8, 6.8e-9, 6.8e-9, 4.7e-9, 3.3e-9, 3.9e-9, 2.7e-9, 2.7e-9, 1.8e-9 };
                                                   // Rows are positions and columns are rate bands.
                                                   // Position 10 has the largest spread, from 0.902 in
                                                   // band 0 to 0.996 in band 3.
                                                   const double f[11][4] = { { 1, 1, 1, 1 }, { 0.99, 0.99, 0.992, 0.992 }, { 1.008, 1.008, 1.01, 1.01 },
                                                                             { 0.998, 0.998, 1.004, 1.004 }, { 0.998, 1, 1.004, 1.004 }, { 0.974, 0.978, 0.988, 0.99 },
                                                                             { 0.98, 0.982, 0.998, 1 }, { 0.954, 0.962, 0.982, 0.984 }, { 0.944, 0.952, 0.984, 0.986 },
                                                                             { 0.926, 0.938, 0.986, 0.988 }, { 0.902, 0.922, 0.992, 0.996 } };
                                                   return Resonance { L[p], C[p], f[p][band], narrow ? 4300.0 : 11100.0 };
                                               } }),
                          [] (const auto& info) { return info.index == 0 ? std::string ("LowMid") : std::string ("HighMid"); });

TEST (Ql3HighMid, FieldsOutsideTheirRangeAreClamped)
{
    ql3::HighMid reference, m;
    design (reference, 48000.0f, 1.0f, 1.0f, 1.0f);
    // Values above the range have to give exactly the design of 1.0 in all three controls, so the
    // coefficients are compared without a tolerance.
    design (m, 48000.0f, 3.0f, 2.0f, 7.5f);
    EXPECT_EQ (m.getTargetA(), reference.getTargetA());
    EXPECT_EQ (m.getTargetB(), reference.getTargetB());

    design (reference, 48000.0f, 0.5f, 0.0f, 0.0f);
    design (m, 48000.0f, 0.5f, -1.0f, -4.0f);
    EXPECT_EQ (m.getTargetB(), reference.getTargetB());

    // NaN gain counts as the centre: transparent.
    design (m, 48000.0f, 0.5f, 0.0f, std::numeric_limits<float>::quiet_NaN());
    // The A array starts at the coefficient after the leading 1, so B[1] pairs with A[0]. Equal
    // values mean numerator and denominator cancel, and the mix target of 1 shows that the band is
    // flat while still engaged.
    EXPECT_EQ (m.getTargetB()[1], m.getTargetA()[0]);
    EXPECT_EQ (m.getMixTarget(), 1.0);
}
