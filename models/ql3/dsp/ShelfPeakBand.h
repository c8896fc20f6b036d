#pragma once

#include <dsp/CrossfadeModule.h>
#include <dsp/PotTaper.h>

namespace oro::ql3
{

// Outer boost/cut band that switches between a second-order shelf and a
// third-order bell. Five positions above off select the capacitors; the
// numerator is the denominator with the pot arms exchanged.
class ShelfPeakBand : public CrossfadeModule<FxSZBase3>
{
public:
    static constexpr double P = 10000.0, Rg = 15000.0, R2 = 620.0;

    struct Capacitors
    {
        double Ca, Cb;
    };

    // Analog polynomials (s^0 upwards); a shelf leaves index 3 at zero.
    struct Network
    {
        double den[4] {};
        double num[4] {};
    };

    explicit ShelfPeakBand (const TaperTable& taperToUse) : taper (taperToUse) {}

    void setFreq (float value) { freq = value; }
    void setShelfPeak (float value) { shelfPeak = value; }
    void setGain (float value) { gain = value; }
    float getFreq() const { return freq; }
    float getShelfPeak() const { return shelfPeak; }
    float getGain() const { return gain; }

    void updateCoefficients() override;

protected:
    // position 0 gives the capacitors of the fixed off network.
    virtual Capacitors capacitors (int position, int band) const = 0;
    virtual Network shelf (double A, double B, double Ca) const = 0;
    virtual Network bell (double A, double B, double Ca, double Cb) const = 0;

    float freq = 0.0f;
    float shelfPeak = 0.0f;
    float gain = 0.5f;

private:
    const TaperTable& taper;
};

// Low band: shelf with gain GA/GB at DC, or bell. No rate dependence.
class Low : public ShelfPeakBand
{
public:
    Low();

    static constexpr TaperTable taperTable = makeTaperTable ({ 0.408f, 0.5f, 0.592f, 0.678f, 0.75f, 0.813f, 0.865f, 0.906f, 0.937f, 0.963f, 0.984f });
    static constexpr Capacitors positions[6] = {
        { 7.75e-7, 3.2e-6 },
        { 7.75e-7, 3.2e-6 },
        { 4.6992e-7, 1.8598e-6 },
        { 2.7135e-7, 1.09752e-6 },
        { 1.5075e-7, 6.017e-7 },
        { 7.82e-8, 3.4254e-7 },
    };

protected:
    Capacitors capacitors (int position, int band) const override;
    Network shelf (double A, double B, double Ca) const override;
    Network bell (double A, double B, double Ca, double Cb) const override;
};

// High band: shelf with gain GA/GB towards Nyquist, or bell. Some capacitors
// are scaled per sample-rate band.
class High : public ShelfPeakBand
{
public:
    High();

    static constexpr TaperTable taperTable = makeTaperTable ({ 0.411f, 0.5f, 0.589f, 0.672f, 0.743f, 0.806f, 0.858f, 0.9f, 0.933f, 0.961f, 0.983f });

    struct Position
    {
        double Ca, CaFactors[4];
        double Cb, CbFactors[4];
    };
    static constexpr Position positions[6] = {
        { 7.2e-8, { 1, 1, 1, 1 }, 4.98e-9, { 1, 1, 1, 1 } },
        { 7.7472e-8, { 1, 1, 1, 1 }, 7.84056e-9, { 1, 1, 1, 1 } },
        { 5.46e-8, { 1, 1, 1, 1 }, 4.98e-9, { 1.094, 1.094, 1.112, 1.112 } },
        { 3.5e-8, { 1.036, 1.036, 1.038, 1.038 }, 3.48e-9, { 1.076, 1.076, 1.114, 1.114 } },
        { 2.405e-8, { 1, 1, 1, 1 }, 2.48e-9, { 0.83, 0.85, 1.056, 1.056 } },
        { 1.5e-8, { 1, 1, 1, 1 }, 1.8e-9, { 0.38, 0.49, 0.924, 0.944 } },
    };

protected:
    Capacitors capacitors (int position, int band) const override;
    Network shelf (double A, double B, double Ca) const override;
    Network bell (double A, double B, double Ca, double Cb) const override;
};

} // namespace oro::ql3
