#pragma once

#include <cmath>

// Numbers from the detector reach the plots as floats of any value. These
// keep every conversion to int defined: NaN counts as the lowest value, and
// values are clamped into a range before they are truncated.
namespace plotmath {

// v inside [lo, hi]; NaN gives lo.
inline double clamp(double v, double lo, double hi)
{
    if (std::isnan(v) || v < lo)
        return lo;
    return v > hi ? hi : v;
}

// Truncation toward zero of v clamped to [lo, hi].
inline int truncClamped(double v, int lo, int hi) { return static_cast<int>(clamp(v, lo, hi)); }

// Truncation toward zero of any finite or infinite value; NaN gives the
// lowest int. For pixel arithmetic whose inputs are already bounded.
inline int truncInt(double v) { return truncClamped(v, -1000000000, 1000000000); }

// Nearest int, halves away from zero, as qRound does; same clamping.
inline int roundInt(double v)
{
    const double c = clamp(v, -1000000000.0, 1000000000.0);
    return static_cast<int>(c >= 0.0 ? c + 0.5 : c - 0.5);
}

} // namespace plotmath
