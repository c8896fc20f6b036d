#pragma once

#include <models/ql7/ModelIdentity.h>
#include <models/ModelParts.h>

#include <models/ql7/dsp/CutFilters.h>
#include <models/ql7/dsp/HighLow.h>
#include <models/ql7/dsp/Mid.h>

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
    std::array<FxSZBase*, 4> resetOrder() { return { &highCut, &mid, &highLow, &lowCut }; }
};

// The ORO-QL7: its identity (model.cmake), parameter table (Ql7Model.cpp),
// faceplate (Ql7Layout.cpp) and demonstration settings (Ql7Scenes.cpp).
struct Model : Identity
{
    using Modules = ql7::Modules;
    static constexpr int numParameters = 12;

    static const std::array<ParameterSpec<Modules>, numParameters>& parameters();
    static const layout::ModelLayout& layout();
    static const scenes::ModelScenes& scenes();
    static const pictures::ModelPictures& pictures();
};

} // namespace oro::ql7
