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
        const auto strongest = p.getBandResponse().strongestGain (model.parameterNamed (m.gain));
        ASSERT_TRUE (strongest.has_value()) << m.gain;
        EXPECT_NEAR (strongest->gainDb, m.db, m.tolerance) << m.gain;
    }
}

TEST (BandResponse, AParameterWithoutABandHasNone)
{
    Processor p;
    const auto& model = Processor::model();
    EXPECT_FALSE (p.getBandResponse().strongestGain (model.parameterNamed ("outputVol")).has_value());
    EXPECT_FALSE (p.getBandResponse().strongestGain (-1).has_value());
    EXPECT_FALSE (p.getBandResponse().strongestGain (model.numParameters).has_value());
}

// What the readout names, the strongest gain and where it is, checked
// through the audio path as a host measures it: a tone at that frequency
// comes out at that gain, and tones a quarter of an octave either side come
// out no stronger. Every band kind of the model, from its faceplate: each
// gain knob's band at a middle step of its selector, with every setting of
// the switches in its panel, boosted and cut.
namespace
{
double measuredGainDb (Processor& p, double hz)
{
    constexpr double rate = 48000.0;
    constexpr int block = 512, blocks = 160; // 1.7 s: the last half is measured
    juce::AudioBuffer<float> buffer (2, block);
    juce::MidiBuffer midi;
    double inPower = 0.0, s = 0.0, c = 0.0;
    long n = 0;
    for (int b = 0; b < blocks; ++b)
    {
        for (int i = 0; i < block; ++i)
        {
            const auto x = 0.25 * std::sin (2.0 * juce::MathConstants<double>::pi * hz * (double) n++ / rate);
            buffer.setSample (0, i, (float) x);
            buffer.setSample (1, i, (float) x);
        }
        p.processBlock (buffer, midi);
        if (b < blocks / 2)
            continue;
        for (int i = 0; i < block; ++i)
        {
            const auto phase = 2.0 * juce::MathConstants<double>::pi * hz * (double) (n - block + i) / rate;
            s += buffer.getSample (0, i) * std::sin (phase);
            c += buffer.getSample (0, i) * std::cos (phase);
            inPower += 0.25 * std::sin (phase) * std::sin (phase);
        }
    }
    // The output's component at hz against the input's own.
    return 20.0 * std::log10 (std::sqrt (s * s + c * c) / inPower);
}
} // namespace

TEST (BandResponse, TheStrongestGainIsWhereAToneThroughTheBandIsStrongest)
{
    const auto& layout = oro::plugin::Model::layout();
    const auto& model = Processor::model();
    const auto sectionOf = [&layout] (juce::Rectangle<int> control) -> const oro::layout::Section* {
        for (const auto& section : layout.sections)
            if (section.area.contains (control.getCentre()))
                return &section;
        return nullptr;
    };
    int kinds = 0;
    for (const auto& knob : layout.knobs)
    {
        const auto* section = sectionOf (knob.bounds);
        if (knob.output || section == nullptr)
            continue;
        const oro::layout::Selector* selector = nullptr;
        for (const auto& s : layout.selectors)
            if (sectionOf (s.bounds) == section)
                selector = &s;
        ASSERT_NE (selector, nullptr) << knob.parameter;
        std::vector<const oro::layout::Switch*> switches;
        for (const auto& sw : layout.bandSwitches)
            if (sectionOf (sw.bounds) == section)
                switches.push_back (&sw);

        const int count = (int) selector->labels.size();
        for (int states = 0; states < (1 << switches.size()); ++states)
            for (const float gain : { 0.8f, 0.2f })
            {
                Processor p;
                p.setParameter (model.parameterNamed (selector->parameter), (float) (count / 2) / (float) (count - 1));
                for (std::size_t k = 0; k < switches.size(); ++k)
                    p.setParameter (model.parameterNamed (switches[k]->parameter), (states >> k) & 1 ? 1.0f : 0.0f);
                p.setParameter (model.parameterNamed (knob.parameter), gain);
                p.prepareToPlay (48000.0, 512);
                const auto where = juce::String (knob.parameter) + " at " + juce::String (gain) + ", switches " + juce::String (states);

                const auto strongest = p.getBandResponse().strongestGain (model.parameterNamed (knob.parameter));
                ASSERT_TRUE (strongest.has_value()) << where;
                EXPECT_NEAR (measuredGainDb (p, strongest->hz), strongest->gainDb, 0.05) << where << " near " << strongest->hz << " Hz";
                for (const double side : { std::exp2 (-0.25), std::exp2 (0.25) })
                    if (const double hz = strongest->hz * side; hz >= 20.0 && hz <= 20000.0)
                        EXPECT_LE (std::abs (measuredGainDb (p, hz)), std::abs (strongest->gainDb) + 0.05) << where << ": stronger at " << hz << " Hz";
                ++kinds;
            }
    }
    EXPECT_GT (kinds, 0) << "no band gain was checked";
}
