#pragma once

#include <cstdint>

namespace oro
{

// Root of every DSP module: the sample rate and the lifecycle operations the
// processor calls. Nothing here filters audio; FxSZBase adds that.
class DspBase
{
public:
    DspBase() = default;
    DspBase (const DspBase&) = default;
    DspBase& operator= (const DspBase&) = default;
    virtual ~DspBase() = default;

    virtual void setSampleRate (float newSampleRate) { sampleRate = newSampleRate; }
    virtual int getTag() const { return tag; }

    // Clears the filter memory, then puts the coefficients back to their
    // undesigned state. initCoefficients dispatches to the module's override.
    virtual void reset()
    {
        clearState();
        initCoefficients();
    }

    virtual void clearState() {}
    virtual void initCoefficients() {}
    virtual void updateCoefficients() {}

    float getSampleRate() const { return sampleRate; }

protected:
    float sampleRate = 44100.0f;
    std::int32_t tag = 0;
};

// Kept as its own level of the class tree so modules share one ancestor type.
class FxModuleBase : public DspBase
{
};

// Adds in-place processing and the analog prototype hand-over.
class FxSZBase : public FxModuleBase
{
public:
    virtual void processStereo (float* left, float* right, int numSamples) = 0;
    virtual int processMono (float* buffer, int numSamples) = 0;

    // den and num each hold order + 1 coefficients of s^0, s^1, ...
    virtual void setAnalogPrototype (const double* den, const double* num) = 0;

    // What the module does to a sine at hz once its glide has settled, for
    // displays; never called while processing.
    virtual double settledMagnitudeAt (double hz) const = 0;
};

} // namespace oro
