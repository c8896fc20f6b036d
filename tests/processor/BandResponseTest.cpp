// What a band really does at its knob's nominal marks, from the current
// design: the figures measured on the hardware, as the model's facts list
// them (the marks are nominal: "+10" on a bell may boost 12.9 dB).

#include "ModelUnderTest.h"

#include <processor/BandResponse.h>

TEST (BandResponse, StrongestGainsAreTheHardwaresAtItsNominalMarks)
{
    const auto& measured = oro::test::modelFacts().measuredGains;
    ASSERT_FALSE (measured.empty());
    for (const auto& m : measured)
    {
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
