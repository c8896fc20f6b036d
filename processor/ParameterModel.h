#pragma once

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

namespace oro
{

class FxSZBase;

// What a parameter is to the user and to the DSP.
enum class ParameterKind
{
    toggle,     // two states: 0.0 off, anything else on
    stepped,    // rotary switch with `steps` + 1 positions, position p = p / steps
    continuous  // any value in [0, 1]
};

// How the processor itself uses a parameter; everything else goes to a module.
enum class ParameterRole
{
    module,
    power,   // "bypass": 1.0 processes, 0.0 passes the signal untouched
    phase,   // "phaseOn": polarity inverted when above 0
    output   // "outputVol": -20 dB .. +20 dB
};

// How the display text is formed.
enum class TextStyle
{
    onOff,      // "Off" / "On"
    bandGain,   // v * 20 - 10, two decimals
    outputGain, // v * 40 - 20, two decimals, "db"
    labels      // one of the step labels
};

// One label of a stepped switch's display: it applies while the value is
// below `limit` (or up to and including it when `inclusive`). The last label
// of a list has no limit.
struct StepLabel
{
    const char* text;
    double limit;
    bool inclusive;
};

constexpr double noLimit = 1.0e300;

// Host-visible description of one parameter plus the module field it drives.
template <class Modules>
struct ParameterSpec
{
    const char* name;
    ParameterKind kind;
    int steps;
    float defaultValue;
    ParameterRole role;
    TextStyle textStyle;
    const StepLabel* labels;   // TextStyle::labels only
    std::size_t numLabels;
    // Writes the value into the module field and returns the module to redesign.
    FxSZBase* (*route) (Modules&, float);
    bool roundProductToFloat;  // position rounding quirk of one switch
};

// The entry of a model's table with this name, or none.
template <class Table>
const typename Table::value_type* parameterNamed (const Table& table, const char* name)
{
    for (const auto& parameter : table)
        if (std::strcmp (parameter.name, name) == 0)
            return &parameter;
    return nullptr;
}

// Table builders for the model descriptions.
template <class Modules>
using Route = FxSZBase* (*) (Modules&, float);

template <class Modules, std::size_t N>
constexpr ParameterSpec<Modules> steppedParameter (const char* name, int steps, float defaultValue, const StepLabel (&labels)[N],
                                                   Route<Modules> route, bool roundProductToFloat = false)
{
    return { name, ParameterKind::stepped, steps, defaultValue, ParameterRole::module, TextStyle::labels, labels, N, route, roundProductToFloat };
}

template <class Modules>
constexpr ParameterSpec<Modules> toggleParameter (const char* name, Route<Modules> route)
{
    return { name, ParameterKind::toggle, 0, 0.0f, ParameterRole::module, TextStyle::onOff, nullptr, 0, route, false };
}

template <class Modules>
constexpr ParameterSpec<Modules> gainParameter (const char* name, Route<Modules> route)
{
    return { name, ParameterKind::continuous, 0, 0.5f, ParameterRole::module, TextStyle::bandGain, nullptr, 0, route, false };
}

// "bypass", "phaseOn" and "outputVol": read by the processor itself.
template <class Modules>
constexpr ParameterSpec<Modules> powerParameter()
{
    return { "bypass", ParameterKind::toggle, 0, 1.0f, ParameterRole::power, TextStyle::onOff, nullptr, 0, nullptr, false };
}

template <class Modules>
constexpr ParameterSpec<Modules> phaseParameter()
{
    return { "phaseOn", ParameterKind::toggle, 0, 0.0f, ParameterRole::phase, TextStyle::onOff, nullptr, 0, nullptr, false };
}

template <class Modules>
constexpr ParameterSpec<Modules> outputParameter()
{
    return { "outputVol", ParameterKind::continuous, 0, 0.5f, ParameterRole::output, TextStyle::outputGain, nullptr, 0, nullptr, false };
}

// round(x) with halves away from zero.
inline int roundHalfAway (double x)
{
    return (int) (x >= 0.0 ? std::floor (x + 0.5) : std::ceil (x - 0.5));
}

// The switch position nearest to value: round(v * N), the product formed in
// double (or rounded to float first where a switch asks for it).
inline int nearestPosition (float value, int steps, bool roundProductToFloat)
{
    const double product = (double) value * (double) steps;
    return roundHalfAway (roundProductToFloat ? (double) (float) product : product);
}

// The value of switch position p: p / N rounded to float.
inline float positionValue (int position, int steps)
{
    return (float) ((double) position / (double) steps);
}

// Output level factor for an "outputVol" value, rounded to float at every
// step: 0.5 gives exactly 1.0, 0.0 gives 0.1 and 1.0 gives 10.0.
inline float outputGainFactor (float value)
{
    const float decibels = (float) ((double) value * 40.0 - 20.0);
    const float x = decibels * 0.115129254758358f; // ln(10) / 20 in single precision
    return (float) std::exp ((double) x);
}

// Normalised values arriving from a host, a document or a file: clamped into
// [0, 1], NaN taking the parameter's default.
inline float sanitiseParameterValue (float value, float defaultValue)
{
    if (std::isnan (value))
        return defaultValue;
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

std::string formatTwoDecimals (double value);

template <class Modules>
std::string parameterText (const ParameterSpec<Modules>& parameter, float v)
{
    switch (parameter.textStyle)
    {
        case TextStyle::onOff:
            return v == 0.0f ? "Off" : "On";
        case TextStyle::bandGain:
            return formatTwoDecimals ((double) v * 20.0 - 10.0);
        case TextStyle::outputGain:
            return formatTwoDecimals ((double) v * 40.0 - 20.0) + "db";
        case TextStyle::labels:
            for (std::size_t i = 0; i + 1 < parameter.numLabels; ++i)
            {
                const auto& label = parameter.labels[i];
                if (label.inclusive ? (double) v <= label.limit : (double) v < label.limit)
                    return label.text;
            }
            return parameter.numLabels > 0 ? parameter.labels[parameter.numLabels - 1].text : "";
    }
    return {};
}

} // namespace oro
