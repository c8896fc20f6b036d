#pragma once

#include <dsp/CrossfadeModule.h>
#include <dsp/PotTaper.h>

namespace oro::ql7
{

// Low and high shelving sections modelled as one passive network, so each
// section's setting shapes the other. Both engaged: fourth order; high only:
// second order; low only: third order; both off: fade to dry.
class HighLow : public CrossfadeModule<FxSZBase4>
{
public:
    HighLow();

    void setHighFreq (float value) { highFreq = value; }
    void setHighGain (float value) { highGain = value; }
    void setLowFreq (float value) { lowFreq = value; }
    void setLowGain (float value) { lowGain = value; }
    float getHighFreq() const { return highFreq; }
    float getHighGain() const { return highGain; }
    float getLowFreq() const { return lowFreq; }
    float getLowGain() const { return lowGain; }

    void updateCoefficients() override;

    static constexpr double R1 = 6800.0, R2 = 620.0, R3 = 12000.0;
    static constexpr double C1 = 1.5e-8, Cx = 1e-8;
    static constexpr double highPot = 10000.0, lowPot = 50000.0;
    static constexpr double Hc = highPot / 2.0;

    // Indexed by switch position; position 0 (off) keeps the first capacitor.
    static constexpr double highCapacitors[4] = { 3.3e-8, 3.3e-8, 2.2e-8, 1e-8 };
    static constexpr double lowCapacitors[5] = { 2e-7, 2e-7, 1e-7, 4.7e-8, 1.5e-8 };

    static constexpr TaperTable highTaper = makeTaperTable ({ 0.43f, 0.5f, 0.57f, 0.637f, 0.7f, 0.758f, 0.81f, 0.856f, 0.896f, 0.931f, 0.963f });
    static constexpr TaperTable lowTaper = makeTaperTable ({ 0.434f, 0.5f, 0.566f, 0.631f, 0.693f, 0.751f, 0.805f, 0.854f, 0.897f, 0.936f, 0.969f });

    // Denominators of the three networks (s^0 upwards). Each numerator is the
    // same expression with the arms of the pots exchanged.
    static void bothSections (double Ah, double Bh, double Al, double Bl, double Ch, double Cl, double (&d)[5]);
    static void highSection (double Ah, double Bh, double Ch, double (&d)[3]);
    static void lowSection (double Al, double Bl, double Cl, double (&d)[4]);

private:
    float highFreq = 0.0f;
    float highGain = 0.5f;
    float lowFreq = 0.0f;
    float lowGain = 0.5f;
};

} // namespace oro::ql7
