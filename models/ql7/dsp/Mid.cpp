#include "Mid.h"

namespace oro::ql7
{

Mid::Mid() : MidBand (constants)
{
    clearState();
    initCoefficients();
}

MidBand::Resonator Mid::resonator (int position, int band, bool narrow) const
{
    // Off uses the M1 network.
    const auto& p = positions[position == 0 ? 0 : position - 1];
    return { p.Lr, p.Cr, p.bandFactors[band], narrow ? 2700.0 : 6800.0 };
}

} // namespace oro::ql7
