#pragma once

// The suite every bell band of a model runs (tests/dsp/MidBandTest.cpp):
// each model's tests instantiate MidBands with its bands as their
// documentation describes them.

#include "FilterTestUtils.h"

#include <dsp/MidBand.h>

#include <functional>
#include <memory>
#include <ostream>

namespace oro::test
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

inline void PrintTo (const BandUnderTest& band, std::ostream* os)
{
    *os << band.name;
}

class MidBands : public ::testing::TestWithParam<BandUnderTest>
{
};

inline void design (MidBand& m, float rate, float freq, float q, float gain)
{
    m.setSampleRate (rate);
    m.reset();
    m.setFreq (freq);
    m.setQ (q);
    m.setGain (gain);
    m.updateCoefficients();
}

} // namespace oro::test
