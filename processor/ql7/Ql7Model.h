/*
 * Supplies EqualiserProcessor with the modules, visiting orders and preset constants of a
 * four-module equaliser. The modules are held by value and handed out as base pointers, which stay
 * valid only as long as their Modules object.
 */
#pragma once

#include "../ParameterModel.h"

#include <dsp/ql7/CutFilters.h>
#include <dsp/ql7/HighLow.h>
#include <dsp/ql7/Mid.h>

#include <array>

namespace oro::ql7
{

// The ORO-QL7 modules, constructed in this order.
struct Modules
{
    HighCut highCut;
    HighLow highLow;
    Mid mid;
    LowCut lowCut;

    std::array<FxSZBase*, 4> chain() { return { &highCut, &highLow, &mid, &lowCut }; }
    std::array<FxSZBase*, 4> sampleRateOrder() { return chain(); }
    // Swaps mid and highLow against chain(), so the two lists are not interchangeable.
    std::array<FxSZBase*, 4> resetOrder() { return { &highCut, &mid, &highLow, &lowCut }; }
};

struct Model
{
    using Modules = ql7::Modules;
    static constexpr int numParameters = 12;
    static constexpr const char* name = "ORO-QL7";
    static constexpr const char* defaultPresetPath = "Init.to7p";
    static constexpr const char* presetExtension = ".to7p";
    static constexpr const char* legacyMagic = "PTOQ7";
    // As LegacyLayout's imageSize this gives program blocks of 528 + 2 * 84 = 696 bytes.
    static constexpr int legacyImageSize = 84;

    static const std::array<ParameterSpec<Modules>, numParameters>& parameters();
};

} // namespace oro::ql7
