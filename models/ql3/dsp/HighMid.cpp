/*
 * Looks up the upper mid band's resonator values by position, rate band and width for MidBand.
 */
#include "HighMid.h"

namespace oro::ql3
{

HighMid::HighMid() : MidBand (constants)
{
    clearState();
    initCoefficients();
}

MidBand::Resonator HighMid::resonator (int position, int band, bool narrow) const
{
    const auto& p = positions[position];
    return { p.Lr, p.Cr, p.bandFactors[band], narrow ? narrowY : wideY };
}

} // namespace oro::ql3
