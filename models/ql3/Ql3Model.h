#pragma once

#include <models/ql3/ModelIdentity.h>
#include <models/ModelParts.h>

#include <models/ql3/dsp/CutFilters.h>
#include <models/ql3/dsp/HighMid.h>
#include <models/ql3/dsp/LowMid.h>
#include <models/ql3/dsp/ShelfPeakBand.h>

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
    std::array<FxSZBase*, 6> resetOrder() { return { &highCut, &highMid, &lowMid, &high, &low, &lowCut }; }
};

// The ORO-QL3: its identity (model.cmake), parameter table (Ql3Model.cpp),
// faceplate (Ql3Layout.cpp) and demonstration settings (Ql3Scenes.cpp).
struct Model : Identity
{
    using Modules = ql3::Modules;
    static constexpr int numParameters = 17;

    static const std::array<ParameterSpec<Modules>, numParameters>& parameters();
    static const layout::ModelLayout& layout();
    static const scenes::ModelScenes& scenes();
    static const pictures::ModelPictures& pictures();
};

} // namespace oro::ql3
