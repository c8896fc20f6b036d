#pragma once

#include <cstddef>

#include <array>

namespace oro
{

// Wiper positions of a boost/cut potentiometer: entry k + 1 is the wiper at a
// knob distance of k (0..10) from the centre, entry 0 the mirrored point for
// -1, entries 11 to 14 are 1.0.
using TaperTable = std::array<float, 15>;

// Builds a table from its eleven distinct entries T[0]..T[10].
constexpr TaperTable makeTaperTable (const float (&firstEleven)[11])
{
    TaperTable table {};
    for (int i = 0; i < 11; ++i)
        table[(std::size_t) i] = firstEleven[i];
    for (int i = 11; i < 15; ++i)
        table[(std::size_t) i] = 1.0f;
    return table;
}

// Catmull-Rom value between y1 (t = 0) and y2 (t = 1).
float hermite4 (float t, float y0, float y1, float y2, float y3);

// Distance of the knob from its centre on a 0..10 scale, rounded to float
// before and after the absolute value (0.325 gives 3.5000002, not 3.5).
float taperDistance (float gain);

// Wiper position for a gain field in [0, 1] (0.5 = centre).
float taperWiper (float gain, const TaperTable& table);

// The two arms of a pot of total resistance potOhms: arm A grows with boost.
struct PotArms
{
    double a;
    double b;
};

PotArms potArms (float gain, const TaperTable& table, double potOhms);

} // namespace oro
