// What a band really does at its knob's nominal marks, from the current
// design: the figures measured on the hardware (the marks are nominal: "+10"
// on the ORO-QL7 mid bell boosts 12.9 dB, its high shelf 22 dB, the ORO-QL3
// low peak 19 dB, and "+3" on that peak 5.6 dB).

#include "ModelUnderTest.h"

#include <processor/BandResponse.h>

namespace
{
struct Setting
{
    const char* parameter;
    float value;
};

struct Measured
{
    const char* product;
    std::vector<Setting> settings;
    const char* gain;
    double db, tolerance;
};

const Measured measured[] = {
    { "ORO-QL7", { { "midFreq", 3.0f / 6.0f }, { "midQ", 0.0f }, { "midGain", 1.0f } }, "midGain", 12.9, 0.05 },
    { "ORO-QL7", { { "midFreq", 1.0f / 6.0f }, { "midQ", 0.0f }, { "midGain", 0.0f } }, "midGain", -12.9, 0.05 },
    { "ORO-QL7", { { "highFreq", 1.0f / 3.0f }, { "highGain", 1.0f } }, "highGain", 22.0, 0.5 },
    { "ORO-QL3", { { "lowFreq", 3.0f / 5.0f }, { "lowShelfPeak", 1.0f }, { "lowGain", 1.0f } }, "lowGain", 19.0, 0.05 },
    { "ORO-QL3", { { "lowFreq", 3.0f / 5.0f }, { "lowShelfPeak", 1.0f }, { "lowGain", 0.65f } }, "lowGain", 5.6, 0.05 },
};
} // namespace

TEST (BandResponse, StrongestGainsAreTheHardwaresAtItsNominalMarks)
{
    for (const auto& m : measured)
    {
        if (Processor::productName() != m.product)
            continue;
        Processor p;
        p.prepareToPlay (48000.0, 256);
        const auto& model = Processor::model();
        for (const auto& s : m.settings)
            p.setParameter (model.parameterNamed (s.parameter), s.value);
        const auto db = p.getBandResponse().strongestGainDb (model.parameterNamed (m.gain));
        ASSERT_TRUE (db.has_value()) << m.gain;
        EXPECT_NEAR (*db, m.db, m.tolerance) << m.gain;
    }
}

TEST (BandResponse, AParameterWithoutABandHasNone)
{
    Processor p;
    const auto& model = Processor::model();
    EXPECT_FALSE (p.getBandResponse().strongestGainDb (model.parameterNamed ("outputVol")).has_value());
    EXPECT_FALSE (p.getBandResponse().strongestGainDb (-1).has_value());
    EXPECT_FALSE (p.getBandResponse().strongestGainDb (model.numParameters).has_value());
}
