#pragma once

#include <cmath>
#include <complex>
#include <cstddef>

namespace oro
{

// Frequency responses for displays and diagnostics; never used while
// processing audio.

// H(e^jw) of a coefficient set a_1..a_N, b_0..b_N.
template <class ACoefficients, class BCoefficients>
std::complex<double> transferAt (const ACoefficients& a, const BCoefficients& b, double w)
{
    const std::complex<double> zInv = std::polar (1.0, -w);
    std::complex<double> num = 0.0, den = 1.0, power = 1.0;
    for (std::size_t k = 0; k < b.size(); ++k)
    {
        num += b[k] * power;
        if (k > 0)
            den += a[k - 1] * power;
        power *= zInv;
    }
    return num / den;
}

inline double angularFrequency (double hz, float sampleRate)
{
    return 2.0 * 3.14159265358979323846 * hz / (double) sampleRate;
}

// What a band module does to a sine at hz once its glide has settled: the
// filter crossfaded with the dry signal, times the module's output level.
template <class Module>
double moduleMagnitudeAt (const Module& module, double hz)
{
    const auto h = transferAt (module.getTargetA(), module.getTargetB(), angularFrequency (hz, module.getSampleRate()));
    const double mix = module.getMixTarget();
    return std::abs (module.getOutputLevel() * (mix * h + (1.0 - mix)));
}

} // namespace oro
