#include "ParameterModel.h"

#include <cstdio>

namespace oro
{

std::string formatTwoDecimals (double value)
{
    // No "-0.00": values that round to zero show without a sign.
    if (std::fabs (value) < 0.005)
        value = 0.0;
    char text[64];
    std::snprintf (text, sizeof (text), "%.2f", value);
    return text;
}

} // namespace oro
