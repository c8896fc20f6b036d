#pragma once

#include "FxSZFilter.h"

namespace oro
{

// A band module: the filter of its base plus a wet/dry crossfade that glides
// together with the coefficients, so bands fade in and out instead of
// clicking when they are switched on or off.
template <class Filter>
class CrossfadeModule : public Filter
{
public:
    void initCoefficients() override
    {
        Filter::initCoefficients();
        mix = 0.0;
        mixTarget = 0.0;
        mixStep = 0.0;
    }

    void processStereo (float* left, float* right, int numSamples) override
    {
        CrossfadeOutput output { *this, getOutputLevel() };
        float* channels[2] = { left, right };
        this->template run<2> (channels, numSamples, output);
    }

    int processMono (float* buffer, int numSamples) override
    {
        CrossfadeOutput output { *this, getOutputLevel() };
        float* channels[1] = { buffer };
        this->template run<1> (channels, numSamples, output);
        return numSamples > 0 ? numSamples : 0;
    }

    double getMix() const { return mix; }
    double getMixTarget() const { return mixTarget; }

    double settledMagnitudeAt (double hz) const override { return moduleMagnitudeAt (*this, hz); }

    // Make-up gain applied to the whole module output; only networks with a
    // passband loss override it.
    virtual double getOutputLevel() const { return 1.0; }

protected:
    // Engaged band: the crossfade heads for the filtered signal; the first
    // design after a reset starts there.
    void engage()
    {
        mixTarget = 1.0;
        if (this->firstUpdate)
            mix = 1.0;
    }

    // Band switched off: the filter keeps running on its last coefficients and
    // fades out. Only the first design after a reset designs a network
    // (designOffNetwork) so the filter starts from valid coefficients.
    template <class DesignOffNetwork>
    void disengage (DesignOffNetwork&& designOffNetwork)
    {
        mixTarget = 0.0;
        this->rampPending = false;
        if (this->firstUpdate)
        {
            mix = 0.0;
            designOffNetwork();
        }
        this->rampPending = true;
    }

    double mix = 0.0;
    double mixTarget = 0.0;
    double mixStep = 0.0;

private:
    struct CrossfadeOutput
    {
        CrossfadeModule& module;
        double level;

        void beginGlide (double rampStep) { module.mixStep = (module.mixTarget - module.mix) * rampStep; }
        void advanceGlide() { module.mix += module.mixStep; }
        void endGlide() { module.mix = module.mixTarget; }

        float write (double dry, double wet) const
        {
            return (float) (level * (dry * (1.0 - module.mix) + wet * module.mix));
        }
    };
};

} // namespace oro
