// The ORO-QL7's mid bell as its documentation describes it.

#include <tests/dsp/MidBandCases.h>

#include <models/ql7/dsp/Mid.h>

using namespace oro;
using namespace oro::test;

INSTANTIATE_TEST_SUITE_P (Ql7, MidBands,
                          ::testing::Values (BandUnderTest { "ql7::Mid", 6, 23200.0, [] { return std::make_unique<ql7::Mid>(); },
                                               [] (int p, int band, bool narrow) {
                                                   // Inductance, capacitance and a correction factor
                                                   // for the expected resonance; f has a row for each
                                                   // position and a column for each band.
                                                   const double L[6] = { 2.0, 1.05, 0.45, 0.2, 0.2, 0.2 };
                                                   const double C[6] = { 1e-7, 4.935e-8, 2.2e-8, 1.22e-8, 4.7e-9, 2.42e-9 };
                                                   const double f[6][4] = { { 1.014, 1.014, 1.014, 1.012 }, { 1, 1, 1, 1 }, { 0.998, 1.0, 0.998, 1.0 },
                                                                            { 0.99, 0.992, 1.004, 1.004 }, { 1.036, 1.044, 1.07, 1.072 }, { 0.916, 0.928, 0.982, 0.984 } };
                                                   // Positions 0 and 1 share the first entry, so
                                                   // position 0 still has a defined resonance to
                                                   // compare with; position 6 takes the last, index 5.
                                                   const int i = p == 0 ? 0 : p - 1;
                                                   return Resonance { L[i], C[i], f[i][band], narrow ? 2700.0 : 6800.0 };
                                               } }),
                          [] (const auto&) { return std::string ("Mid"); });

TEST (Ql7Mid, ThePositionJustBelowEachEdgeIsTheOneBelow)
{
    ql7::Mid m;
    // The edge is at 1/6: 0.1666 falls short and leaves the mix target at 0, while 0.16666667
    // reaches it and gives 1.
    design (m, 44100.0f, 0.1666f, 0.0f, 1.0f);
    EXPECT_EQ (m.getMixTarget(), 0.0);
    design (m, 44100.0f, 0.16666667f, 0.0f, 1.0f);
    EXPECT_EQ (m.getMixTarget(), 1.0);

    // float(5/6) selects M5 (about 5.2 kHz), not M4.
    design (m, 44100.0f, 5.0f / 6.0f, 1.0f, 1.0f);
    // Position 5 uses index 4 of the tables above. The factor 1.036 scales both L and C, so it
    // divides the frequency once. The expected peak is 25900 / 2700, about 9.59.
    const double w0 = 1.0 / std::sqrt (0.2 * 1.036 * 4.7e-9 * 1.036);
    EXPECT_NEAR (std::abs (digitalResponse (m, digitalOmegaFor (w0, 44100.0))), (23200.0 + 2700.0) / 2700.0, 1e-9);
}
