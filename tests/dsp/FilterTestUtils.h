#pragma once

#include <cmath>
#include <complex>
#include <vector>

#include <gtest/gtest.h>

namespace oro::test
{

using Complex = std::complex<double>;
constexpr double pi = 3.14159265358979323846;

// Evaluates a polynomial with coefficients c[0] + c[1] x + ... at x.
template <class Coefficients>
Complex polynomialAt (const Coefficients& c, size_t count, Complex x)
{
    Complex sum = 0.0, power = 1.0;
    for (size_t k = 0; k < count; ++k)
    {
        sum += c[k] * power;
        power *= x;
    }
    return sum;
}

// H(e^jw) of the coefficient set a_1..a_N, b_0..b_N.
template <class A, class B>
Complex responseOf (const A& a, const B& b, double w)
{
    const Complex zInv = std::polar (1.0, -w);
    Complex den = 1.0, num = 0.0, power = 1.0;
    for (size_t k = 0; k < b.size(); ++k)
    {
        num += b[k] * power;
        if (k > 0)
            den += a[k - 1] * power;
        power *= zInv;
    }
    return num / den;
}

// Response of the filter's current coefficients at digital angular frequency w.
template <class Filter>
Complex digitalResponse (const Filter& f, double w)
{
    return responseOf (f.getCurrentA(), f.getCurrentB(), w);
}

// Without pre-warping, digital frequency w corresponds to analog
// frequency 2 fs tan(w / 2).
inline double analogOmegaFor (double w, double sampleRate)
{
    return 2.0 * sampleRate * std::tan (w / 2.0);
}

inline double digitalOmegaFor (double analogOmega, double sampleRate)
{
    return 2.0 * std::atan (analogOmega / (2.0 * sampleRate));
}

// A log-spaced set of digital frequencies from 10 Hz to just below Nyquist.
inline std::vector<double> probeFrequencies (double sampleRate)
{
    std::vector<double> w;
    for (double hz = 10.0; hz < sampleRate * 0.49; hz *= 1.37)
        w.push_back (2.0 * pi * hz / sampleRate);
    return w;
}

// A polynomial in z^-1 whose roots crowd around z = 1 (poles or zeros far
// below Nyquist) evaluates with a relative error of about
// eps * sum |c_k| / |C(e^jw)|; the comparisons below allow for that in both
// the numerator and the denominator.
template <class Filter>
double conditioning (const Filter& f, double w)
{
    const Complex zInv = std::polar (1.0, -w);
    Complex den = 1.0, num = 0.0, power = 1.0;
    double denSum = 1.0, numSum = 0.0;
    const auto& a = f.getCurrentA();
    const auto& b = f.getCurrentB();
    for (size_t k = 0; k < b.size(); ++k)
    {
        num += b[k] * power;
        numSum += std::abs (b[k]);
        if (k > 0)
        {
            den += a[k - 1] * power;
            denSum += std::abs (a[k - 1]);
        }
        power *= zInv;
    }
    return denSum / std::abs (den) + numSum / std::abs (num);
}

// Checks that the filter's current coefficients realise the analog transfer
// function den/num (coefficients of s^0 upwards) at every probe frequency.
template <class Filter, class Den, class Num>
void expectRealisesAnalog (const Filter& f, const Den& den, const Num& num, size_t count, double sampleRate,
                           double tolerance = 1e-9)
{
    for (double w : probeFrequencies (sampleRate))
    {
        const Complex s (0.0, analogOmegaFor (w, sampleRate));
        const Complex expected = polynomialAt (num, count, s) / polynomialAt (den, count, s);
        const Complex actual = digitalResponse (f, w);
        const double allowed = tolerance + 64.0 * 1e-16 * conditioning (f, w);
        EXPECT_NEAR (std::abs (actual - expected) / std::abs (expected), 0.0, allowed)
            << "at " << w * sampleRate / (2.0 * pi) << " Hz";
    }
}

inline double dB (double gain) { return 20.0 * std::log10 (gain); }

// A module designed at a sample rate and frequency, from rest.
template <class Module>
void prepare (Module& m, float rate, float freq)
{
    m.setSampleRate (rate);
    m.reset();
    m.setFreq (freq);
    m.updateCoefficients();
}

} // namespace oro::test
