#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <algorithm>
#include <cmath>

// Rules shared by the painted items and the models that feed them.
//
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

// Item sides and text sizes beyond this are taken as this: no pixmap could
// hold them, and sums and small multiples of them stay far inside an int.
constexpr int MAX_SIDE = 1000000;

// An item side in whole pixels: truncated, inside [0, MAX_SIDE].
inline int side(double v) { return truncClamped(v, 0, MAX_SIDE); }

// A text size as layouts and fonts take it: inside [0, MAX_SIDE]. The QML
// may write any int; a size below 0 is laid out as 0.
inline int textSize(int size) { return std::clamp(size, 0, MAX_SIDE); }

// The font with the point size of a text size. A size of 0 or below keeps
// the font's own size (QFont rejects it with a warning).
inline QFont sizedFont(QFont font, int size)
{
    const int points = textSize(size);
    if (points > 0)
        font.setPointSize(points);
    return font;
}

// How far right of its origin a text reaches when drawn in the font: its
// advance, or its ink where that goes further.
inline int textWidth(const QFontMetrics& metrics, const QString& text)
{
    return std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1);
}

} // namespace plotmath
