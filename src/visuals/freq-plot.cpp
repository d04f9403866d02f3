#include "freq-plot.h"

#include "plot-math.h"
#include "sig-type-colors.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace {

// a x b / c for c > 0, with b clamped into [0, c], so the quotient lies in
// [0, a]; the product is taken in 128 bits and cannot overflow.
int scaleDiv(int a, int64_t b, int64_t c)
{
    b = std::clamp<int64_t>(b, 0, c);
    return static_cast<int>(static_cast<__int128>(a) * b / c);
}

// The level of a grid line or label row, counted from the top of the scale:
// the seven levels -105, -100, ..., -75 are evenly spaced over heigth.
int levelOffset(int heigth, int level)
{
    return heigth * (level - FreqPlot::PLOT_MIN_Y) / (FreqPlot::PLOT_MAX_Y - FreqPlot::PLOT_MIN_Y);
}

} // namespace

FreqPlot::FreqPlot(QQuickItem* parent) : CachedPaintedItem(0, parent)
{
    w = itemWidth();
    h = itemHeight();
}

int FreqPlot::getY(float level, int heigth, int lineWidth)
{
    if (std::isnan(level) || level < PLOT_MIN_Y)
        return 0;
    if (level > PLOT_MAX_Y)
        return heigth - lineWidth;
    return plotmath::truncInt(static_cast<float>(heigth) * (level - PLOT_MIN_Y) / (PLOT_MAX_Y - PLOT_MIN_Y));
}

int FreqPlot::getLabelWidth(int64_t n, int charW)
{
    int digits = 0;
    for (; n > 0; n /= 10)
        ++digits;
    return charW * digits;
}

int FreqPlot::timeToX(int64_t timeMs, int64_t t0, int64_t span, int width)
{
    if (span <= 0 || width <= 0)
        return 0;
    // Times past the ends are clamped to them; the difference is taken with a
    // check so that no pair of times overflows.
    int64_t age = 0;
    if (__builtin_sub_overflow(timeMs, t0, &age))
        age = timeMs < t0 ? 0 : span;
    return scaleDiv(width, age, span);
}

FreqPlot::TimeAxis FreqPlot::timeAxis(int64_t span, int width, int charW)
{
    TimeAxis axis;
    if (span <= 0 || width <= 0)
        return axis;
    axis.seconds = span > 1000;
    axis.total = axis.seconds ? span / 1000 : span;
    const int64_t unit = axis.seconds ? 1000 : 1;
    // A font without width still spaces its labels, so their count stays
    // bounded by the width.
    const int cw = std::max(charW, 1);

    // Widen the step (x5, x2, x5, ...) until the labels, two label widths
    // apart, fit across the width. Compared in double: the product may
    // exceed 64 bits, and then it is far above any width.
    int lw = getLabelWidth(axis.total, cw);
    bool timesFive = true;
    while (static_cast<double>(axis.total / axis.div) * lw * 2 > width) {
        axis.div *= timesFive ? 5 : 2;
        timesFive = !timesFive;
        lw = getLabelWidth(axis.total / axis.div, cw);
    }

    // Each label stands where the curve's point of its age stands: v units
    // before the newest point, v x unit / span of the width from the right.
    for (int64_t v = 0; v < axis.total; v += axis.div)
        axis.labels.push_back({v, width - scaleDiv(width, v * unit, span), getLabelWidth(v, cw)});
    return axis;
}

FreqPlot::Followed FreqPlot::followChannel(const History& history)
{
    Followed f;
    const auto& freqs = history.freqs();
    const auto& rows = history.levels();
    if (rows.empty() || freqs.empty())
        return f;

    const History::Row& newest = rows.back();
    const std::size_t n = std::min(newest.size(), freqs.size());
    float best = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const History::_HistoryPoint& p = newest[i];
        // NaN fails the comparisons, so it never qualifies nor wins.
        if (p.sigType == SigTypeEnum::NONE || !(p.rssi > MIN_LVL))
            continue;
        if (f.index < 0 || p.rssi > best) {
            f.index = static_cast<int>(i);
            best = p.rssi;
        }
    }
    if (f.index < 0)
        return f;

    const auto i = static_cast<std::size_t>(f.index);
    f.freq = plotmath::truncInt(freqs[i]);
    f.sigType = newest[i].sigType;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (row->size() <= i || (*row)[i].sigType != f.sigType)
            break;
        f.points.push_back((*row)[i]);
    }
    return f;
}

SigTypeEnum FreqPlot::knownType(SigTypeEnum type) { return vocabulary::has(type) ? type : SigTypeEnum::NONE; }

void FreqPlot::setHistory(const History& history)
{
    masterMode = history.getMasterMode();
    points.clear();
    Followed f = followChannel(history);
    if (f.index >= 0) {
        freq = f.freq;
        sigType = f.sigType;
        points = std::move(f.points);
    }
    emit historyChanged();
}

void FreqPlot::backgroundPass()
{
    const int textSize = layoutTextSize();
    w = itemWidth();
    h = itemHeight();
    const QFont font = plotmath::sizedFont(QFont(), textSize);
    const QFontMetrics metrics(font);
    charW = metrics.averageCharWidth();
    topPad = textSize;
    // The labels of -105 and -100 start at the left edge, the others one
    // character in; the column ends where the widest of them does.
    leftPad = 4 * charW;
    for (int level = PLOT_MIN_Y; level <= PLOT_MAX_Y; level += 5)
        leftPad = std::max(leftPad, labelX(level) + plotmath::textWidth(metrics, QString::number(level)));
    plotWidth = w - leftPad;
    heigth = h - topPad - 2 * textSize;

    if (!startLayer(background, w, h, backgroundColor))
        return;
    QPainter p(&background);
    p.setRenderHint(QPainter::Antialiasing);

    // Level labels, each with its baseline half a text size below its grid
    // line, so that it is centred on it.
    p.setFont(font);
    p.setPen(QPen(textColor, lineWidth, Qt::SolidLine));
    for (int level = PLOT_MIN_Y; level <= PLOT_MAX_Y; level += 5) {
        const int off = plotmath::truncInt(0.5 * textSize + levelOffset(heigth, level));
        p.drawText(QPoint(labelX(level), h - off - topPad), QString::number(level));
    }
}

int FreqPlot::labelX(int level) const { return level < -99 ? 0 : charW; }

void FreqPlot::imagePass()
{
    const int textSize = layoutTextSize();
    const int areaH = h - topPad;
    if (!startLayer(image, plotWidth, areaH, backgroundColor)) {
        emit imageReady();
        return;
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QPen borderPen(borderColor, lineWidth, Qt::SolidLine);
    const QPen textPen(textColor, lineWidth, Qt::SolidLine);
    const int64_t t0 = points.empty() ? 0 : points.back().timeMsg;
    const int64_t t1 = points.empty() ? 0 : points.front().timeMsg;

    if (heigth > 0) {
        p.setPen(borderPen);
        for (int level = PLOT_MIN_Y; level <= PLOT_MAX_Y; level += 5) {
            const int y = levelOffset(heigth, level);
            p.drawLine(0, y, plotWidth, y);
        }

        if (points.size() < 2 || t1 <= t0) {
            // Nothing to follow yet: evenly spaced vertical lines.
            const int step = std::max(1, plotmath::truncInt(0.18 * plotWidth));
            for (int x = 0; x < plotWidth; x += step)
                p.drawLine(x, 0, x, heigth);
        } else {
            const int64_t span = t1 - t0;

            // Time labels, counted back from the newest point at the right edge.
            p.setFont(plotmath::sizedFont(QFont(), textSize));
            for (const TimeLabel& label : timeAxis(span, plotWidth, charW).labels) {
                p.setPen(borderPen);
                p.drawLine(label.x, 0, label.x, heigth);
                p.setPen(textPen);
                const int xl = plotmath::truncInt(label.x - 0.5 * label.labelWidth);
                if (xl > 0)
                    p.drawText(QRect(xl, heigth, 2 * label.labelWidth, 2 * textSize),
                               Qt::AlignLeft | Qt::AlignTop, QString::number(label.value));
            }

            // Legend square and curve in the colour of the followed type.
            const SigTypeEnum shownType = knownType(sigType);
            const QColor c = SigTypeColors::getColor(shownType);
            p.fillRect(QRect(textSize, textSize, textSize, textSize), c);
            p.setPen(QPen(c, lineWidth, Qt::SolidLine));
            QPolygon curve;
            curve.reserve(static_cast<int>(points.size()));
            for (const History::_HistoryPoint& pt : points)
                curve << QPoint(timeToX(pt.timeMsg, t0, span, plotWidth), heigth - getY(pt.rssi, heigth, lineWidth));
            p.drawPolyline(curve);

            // Caption: frequency, unit and signal type.
            p.setPen(textPen);
            p.setFont(plotmath::sizedFont(QFont(), textSize * 3 / 2));
            const QString unit = lang == QLatin1String("ru") ? QStringLiteral("МГц ") : QStringLiteral("MHz ");
            p.drawText(QPoint(2 * textSize + charW, plotmath::truncInt(2.5 * textSize)),
                       QString::number(freq) + unit + QString::fromStdString(SigType(shownType).name()));
        }
    }
    p.end();
    emit imageReady();
}

void FreqPlot::paint(QPainter* painter)
{
    painter->drawPixmap(0, 0, background);
    painter->drawPixmap(leftPad, topPad, image);
}
