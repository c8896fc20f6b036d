/*
 * Describes one equaliser at compile time, as the template argument of EqualiserProcessor: its
 * modules, the orders to visit them in, and its preset constants. The order functions return
 * pointers into the Modules object, so they hold only while it lives.
 */
#pragma once

#include "../ParameterModel.h"

#include <dsp/ql3/CutFilters.h>
#include <dsp/ql3/HighMid.h>
#include <dsp/ql3/LowMid.h>
#include <dsp/ql3/ShelfPeakBand.h>

#include <array>

namespace oro::ql3
{

// The ORO-QL3 modules, constructed in this order.
struct Modules
{
    HighCut highCut;
    HighMid highMid;
    LowMid lowMid;
    High high;
    Low low;
    LowCut lowCut;

    std::array<FxSZBase*, 6> chain() { return { &highCut, &high, &highMid, &lowMid, &low, &lowCut }; }
    std::array<FxSZBase*, 6> sampleRateOrder() { return chain(); }
    // Follows the declaration order, unlike chain(), where high comes straight after highCut.
    std::array<FxSZBase*, 6> resetOrder() { return { &highCut, &highMid, &lowMid, &high, &low, &lowCut }; }
};

struct Model
{
    using Modules = ql3::Modules;
    static constexpr int numParameters = 17;
    static constexpr const char* name = "ORO-QL3";
    static constexpr const char* defaultPresetPath = "Init.to3p";
    static constexpr const char* presetExtension = ".to3p";
    static constexpr const char* legacyMagic = "PTOQ3";
    // As LegacyLayout's imageSize this gives program blocks of 528 + 2 * 108 = 744 bytes.
    static constexpr int legacyImageSize = 108;

    static const std::array<ParameterSpec<Modules>, numParameters>& parameters();
};

} // namespace oro::ql3
