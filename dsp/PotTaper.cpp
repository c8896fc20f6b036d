/*
 * Converts a gain field into the two arm resistances of a pot. taperWiper interpolates the table
 * at the knob's distance from centre, and potArms splits the resistance at that fraction. Cut
 * mirrors the boost curve.
 */
#include <cstddef>
#include "PotTaper.h"

#include <algorithm>
#include <cmath>

namespace oro
{

float hermite4 (float t, float y0, float y1, float y2, float y3)
{
    const float c1 = (float) (((double) y2 - (double) y0) * 0.5);
    const float c3 = (float) (((double) y3 - (double) y0) * 0.5 + ((double) y1 - (double) y2) * 1.5);
    // Makes t = 1 land on y2: y1 + c1 + c2 + c3 reduces to y0 + 2 * c1.
    const float c2 = (float) ((double) y0 - (double) y1 + (double) c1 - (double) c3);
    return (float) ((double) y1 + (double) t * ((double) c1 + (double) t * ((double) c2 + (double) c3 * (double) t)));
}

float taperDistance (float gain)
{
    const float signedDistance = (float) ((double) gain * 20.0 - 10.0);
    return (float) std::fabs (signedDistance);
}

float taperWiper (float gain, const TaperTable& table)
{
    const float v = taperDistance (gain);

    // Gains are clamped by the callers; the index clamp keeps any float inside the table.
    const int i = std::clamp ((int) std::floor (v), 0, 10);
    const float t = v - (float) i;

    // Gain 0.75 gives i = 5, t = 0 and p = table[6]; gain 0.25 returns 1 - p. Index 10 reads up to
    // entry 13.
    const float p = hermite4 (t, table[(std::size_t) i], table[(std::size_t) i + 1], table[(std::size_t) i + 2], table[(std::size_t) i + 3]);
    return gain >= 0.5f ? p : (float) (0.5 - ((double) p - 0.5));
}

PotArms potArms (float gain, const TaperTable& table, double potOhms)
{
    const double w = (double) taperWiper (gain, table);
    return { w * potOhms, (1.0 - w) * potOhms };
}

} // namespace oro
