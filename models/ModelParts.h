#pragma once

// What every model's description (models/<id>/) declares.
//
// A model is a struct Model in its own namespace, deriving from its generated
// Identity, with:
//   using Modules;                       its DSP modules, in construction order
//   static constexpr int numParameters;
//   static parameters();                 the parameter table (ParameterModel.h)
//   static layout();                     where its controls sit (ModelLayouts.h)
//   static scenes();                     demonstration settings and response plots (ModelScenes.h)
//   static pictures();                   its embedded pictures, defined with the plug-in

#include <processor/ParameterModel.h>

namespace oro::pictures
{
struct ModelPictures;
}

namespace oro::scenes
{
struct ModelScenes;
}

namespace oro::layout
{
struct ModelLayout;
}
