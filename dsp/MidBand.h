#pragma once

#include "CrossfadeModule.h"
#include "PotTaper.h"

namespace oro
{

// Second-order bell: an LC resonator inside a boost/cut pot network. The
// transfer function is symmetric in the two pot arms, so cut mirrors boost
// exactly. Models differ in their fixed resistors, taper tables and the
// resonator table (see the subclasses).
class MidBand : public CrossfadeModule<FxSZBase2>
{
public:
    struct Constants
    {
        int steps;               // frequency switch positions above off
        double P, R1, X;         // pot and fixed resistors (ohm)
        TaperTable narrowTaper;  // q > 0
        TaperTable wideTaper;    // q <= 0
    };

    // Resonator of one switch position at one sample-rate band; Y is the
    // bandwidth resistor of the chosen setting.
    struct Resonator
    {
        double Lr, Cr, factor, Y;
    };

    explicit MidBand (const Constants& constantsToUse) : constants (constantsToUse) {}

    void setFreq (float value) { freq = value; }
    void setQ (float value) { q = value; }
    void setGain (float value) { gain = value; }
    float getFreq() const { return freq; }
    float getQ() const { return q; }
    float getGain() const { return gain; }

    void updateCoefficients() override;

    // The analog polynomials (s^0..s^2) of the current fields, for inspection.
    struct Analog
    {
        double den[3], num[3];
    };
    Analog analogNetwork() const;

protected:
    // position 0 is the fixed network used while the band is off.
    virtual Resonator resonator (int position, int band, bool narrow) const = 0;

    float freq = 0.0f;
    float q = 0.0f;
    float gain = 0.5f;

private:
    Analog networkAt (int position) const;

    const Constants& constants;
};

} // namespace oro
