#pragma once

#include <dsp/CrossfadeModule.h>

namespace oro::ql7
{

// Shared part of the two inductor cut filters: their networks lose
// Ra / (Ra + Rb) in the passband, which a fixed make-up gain restores while
// the filter is engaged.
class InductorCutFilter : public CrossfadeModule<FxSZBase3>
{
public:
    static constexpr double makeupGain = 1.656;

    void setFreq (float value) { freq = value; }
    float getFreq() const { return freq; }
    double getOutputGain() const { return outputGain; }
    double getOutputLevel() const override { return outputGain; }

protected:
    float freq = 0.0f;
    double outputGain = 1.0;
};

// High-pass: two capacitors and an inductor, four switch positions above off.
class LowCut : public InductorCutFilter
{
public:
    LowCut();
    void updateCoefficients() override;

    static constexpr double Ra = 2900.0, Rb = 1900.0;

    struct Components
    {
        double L, Ca, Cb;
    };
    static constexpr Components positions[4] = {
        { 10.76, 1.808e-6, 5.9e-7 },
        { 7.0, 8.6198e-7, 3.1302e-7 },
        { 3.15, 3.102e-7, 1.496e-7 },
        { 1.3806, 1.692e-7, 9.34e-8 },
    };

private:
    void designNetwork (const Components& c);
};

// Low-pass: inductor into two capacitors, five positions below off. The
// component values are tuned per sample-rate band to match the analog curve.
class HighCut : public InductorCutFilter
{
public:
    HighCut();
    void updateCoefficients() override;

    static constexpr double Ra = 12200.0, Rb = 8000.0;

    struct Factors
    {
        double o, t, r; // inductance, Ct and Cr multipliers
    };
    struct Position
    {
        double Lb, Cbase;
        Factors bands[4];
    };
    static constexpr Position positions[5] = {
        { 0.2, 5.8e-9, { { 1.192, 0.616, 1.256 }, { 1.192, 0.68, 1.294 }, { 1.268, 0.68, 1.308 }, { 1.268, 0.68, 1.308 } } },
        { 0.16, 4.7e-9, { { 1.012, 0.602, 1.18 }, { 1.064, 0.616, 1.18 }, { 1.116, 0.666, 1.256 }, { 1.116, 0.666, 1.256 } } },
        { 0.1, 5.5e-9, { { 1.206, 0.358, 0.756 }, { 1.23, 0.372, 0.782 }, { 1.384, 0.424, 0.872 }, { 1.384, 0.424, 0.872 } } },
        { 0.08, 3.3e-9, { { 0.794, 0.346, 0.794 }, { 0.872, 0.358, 0.834 }, { 1.076, 0.474, 1.064 }, { 1.128, 0.474, 1.064 } } },
        { 0.05, 3.3e-9, { { 0.526, 0.114, 0.34 }, { 0.718, 0.142, 0.41 }, { 1.334, 0.23, 0.654 }, { 1.436, 0.23, 0.654 } } },
    };
};

} // namespace oro::ql7
