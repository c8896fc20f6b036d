#pragma once

#include <dsp/CrossfadeModule.h>

namespace oro::ql3
{

// Third-order RC high-pass with three equal capacitors; five positions above
// off. Unit passband gain, independent of the sample rate.
class LowCut : public CrossfadeModule<FxSZBase3>
{
public:
    LowCut();

    void setFreq (float value) { freq = value; }
    float getFreq() const { return freq; }
    void updateCoefficients() override;

    static constexpr double C0 = 1.5e-7;

    struct Resistors
    {
        double Ra, Rb, Rc;
    };
    static constexpr Resistors positions[5] = {
        { 44399.2, 30192.0, 77927.2 },
        { 27087.8, 18892.8, 46059.8 },
        { 14141.4, 8800.0, 24723.4 },
        { 7900.0, 4900.0, 13700.0 },
        { 4300.0, 2700.0, 7500.0 },
    };

private:
    float freq = 0.0f;
};

// Third-order RC low-pass; five positions below off. The resistors are
// scaled per sample-rate band so the digital curve follows the analog one.
class HighCut : public CrossfadeModule<FxSZBase3>
{
public:
    HighCut();

    void setFreq (float value) { freq = value; }
    float getFreq() const { return freq; }
    void updateCoefficients() override;

    static constexpr double C1 = 3.3e-9, C2 = 1e-8;

    struct Factors
    {
        double f1, f2, f3;
    };
    struct Position
    {
        double R1, R2, R3;
        Factors bands[4];
    };
    static constexpr Position positions[5] = {
        { 8000.0, 8670.0, 5790.0, { { 0.8, 1.248, 0.698 }, { 0.8, 1.264, 0.716 }, { 1.0, 1.15, 0.82 }, { 1.0, 1.15, 0.84 } } },
        { 5600.0, 5970.0, 3990.0, { { 0.8, 1.248, 0.698 }, { 0.8, 1.264, 0.716 }, { 1.0, 1.15, 0.82 }, { 1.0, 1.15, 0.84 } } },
        { 3800.0, 3970.0, 2690.0, { { 0.8, 1.188, 0.622 }, { 0.8, 1.208, 0.66 }, { 1.0, 1.15, 0.82 }, { 1.0, 1.15, 0.84 } } },
        { 2600.0, 2770.0, 1870.0, { { 0.32, 1.264, 0.378 }, { 0.32, 1.32, 0.426 }, { 1.0, 1.15, 0.66 }, { 1.0, 1.15, 0.68 } } },
        // At the lower rates two poles move far above the audio band and H4
        // becomes a gentle first-order roll-off.
        { 1780.0, 1670.0, 1250.0, { { 0.92, 0.002, 0.002 }, { 0.92, 0.02, 0.02 }, { 1.0, 1.114, 0.51 }, { 1.0, 1.15, 0.56 } } },
    };

private:
    float freq = 0.0f;
};

} // namespace oro::ql3
