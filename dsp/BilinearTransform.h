#pragma once

#include <array>
#include <cstddef>

namespace oro
{

// Digital polynomials (in z^-1) of an analog transfer function of order N.
template <int N>
struct DigitalPolynomials
{
    std::array<double, std::size_t (N + 1)> den {};
    std::array<double, std::size_t (N + 1)> num {};
};

namespace detail
{
    constexpr long long binomial (int n, int k)
    {
        if (k < 0 || k > n)
            return 0;
        long long result = 1;
        for (int i = 1; i <= k; ++i)
            result = result * (n - k + i) / i;
        return result;
    }

    // weights[i][k]: the z^-k coefficient of (1 - z^-1)^i (1 + z^-1)^(N - i),
    // i.e. what s^i contributes after s = T (1 - z^-1) / (1 + z^-1) and
    // multiplying through by (1 + z^-1)^N.
    template <int N>
    constexpr std::array<std::array<double, std::size_t (N + 1)>, std::size_t (N + 1)> bilinearWeights()
    {
        std::array<std::array<double, std::size_t (N + 1)>, std::size_t (N + 1)> weights {};
        for (int i = 0; i <= N; ++i)
        {
            for (int k = 0; k <= N; ++k)
            {
                long long sum = 0;
                const int first = k + i - N > 0 ? k + i - N : 0;
                const int last = i < k ? i : k;
                for (int j = first; j <= last; ++j)
                    sum += (j % 2 == 0 ? 1 : -1) * binomial (i, j) * binomial (N - i, k - j);
                weights[(std::size_t) i][(std::size_t) k] = (double) sum;
            }
        }
        return weights;
    }
} // namespace detail

// Bilinear transform without pre-warping, T = 2 * sampleRate. The results are
// not normalised: den[0] is the analog denominator evaluated at s = T.
template <int N>
DigitalPolynomials<N> bilinearTransform (const double* analogDen, const double* analogNum, double T)
{
    static constexpr auto weights = detail::bilinearWeights<N>();

    std::array<double, std::size_t (N + 1)> powers {};
    powers[0] = 1.0;
    for (int i = 1; i <= N; ++i)
        powers[(std::size_t) i] = powers[(std::size_t) i - 1] * T;

    DigitalPolynomials<N> result;
    for (int k = 0; k <= N; ++k)
    {
        double d = 0.0, n = 0.0;
        for (int i = 0; i <= N; ++i)
        {
            d += analogDen[i] * powers[(std::size_t) i] * weights[(std::size_t) i][(std::size_t) k];
            n += analogNum[i] * powers[(std::size_t) i] * weights[(std::size_t) i][(std::size_t) k];
        }
        result.den[(std::size_t) k] = d;
        result.num[(std::size_t) k] = n;
    }
    return result;
}

} // namespace oro
