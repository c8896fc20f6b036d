/*
 * Looks up the lower mid band's resonator values for MidBand; bands 0 and 1 share one factor,
 * higher bands another.
 */
#include "LowMid.h"

namespace oro::ql3
{

LowMid::LowMid() : MidBand (constants)
{
    clearState();
    initCoefficients();
}

MidBand::Resonator LowMid::resonator (int position, int band, bool narrow) const
{
    const auto& p = positions[position];
    const double factor = band < 2 ? p.lowRateFactor : p.highRateFactor;
    return { p.Lr, p.Cr, factor, narrow ? p.Rb : p.Rb + wideExtraOhms };
}

} // namespace oro::ql3
