/*
 * Draws a band's latest scan as bars. setHistory() keeps the points and, on a band change, the
 * range and bar width of the band's widest frequency mode. backgroundPass() runs legendPass(),
 * which sets the margins, the bar-area size and the label lists and paints the labels. imagePass()
 * paints the grid, bars and alarm lines from those values, so it follows the layout of the last
 * background pass.
 */
#include "bar-scan-result-plot.h"

#include "freq-list.h"
#include "plot-math.h"
#include "sig-type-colors.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QString>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace {

// Levels further out than this are off the scale whatever the plot size.
constexpr int LEVEL_LIMIT = 1000;

} // namespace

BarScanResultPlot::BarScanResultPlot(QQuickItem* parent) : CachedPaintedItem(10, parent)
{
    // setHistory() emits this before historyChanged, so a new band's labels are laid out before
    // the bars are drawn against them.
    connect(this, &BarScanResultPlot::masterModeChanged, this, &BarScanResultPlot::backgroundPass);
}

int BarScanResultPlot::scaleX(float f, float minFreq, float maxFreq, int plotWidth)
{
    if (!(maxFreq > minFreq) || !std::isfinite(minFreq) || !std::isfinite(maxFreq))
        return 0;
    if (std::isnan(f) || f < minFreq)
        return 0;
    if (f > maxFreq)
        return plotWidth;
    // 2400..2500 MHz over 500 pixels maps 2450 to 500 x 50 / 100 = 250.
    return plotmath::roundInt(static_cast<float>(plotWidth) * (f - minFreq) / (maxFreq - minFreq));
}

int BarScanResultPlot::scaleY(int level, int plotHeight)
{
    if (level < PLOT_MIN_Y)
        return 0;
    if (level > PLOT_MAX_Y)
        return plotHeight;
    // With plotHeight 300 and level -90: 300 - round(300 x -15 / -30) = 150.
    return plotHeight
           - plotmath::roundInt(static_cast<float>(plotHeight) * (static_cast<float>(level) - PLOT_MAX_Y)
                                / (PLOT_MIN_Y - PLOT_MAX_Y));
}

int BarScanResultPlot::levelToInt(float level)
{
    // The bounds lie far beyond the scale, so clamping changes no height that scaleY gives.
    return plotmath::truncClamped(level, -LEVEL_LIMIT, LEVEL_LIMIT);
}

bool BarScanResultPlot::canScaleX() const
{
    return std::isfinite(minFreq) && std::isfinite(maxFreq) && maxFreq > minFreq;
}

void BarScanResultPlot::setHistory(const History& history)
{
    const MasterFreqModeEnum mm = history.getMasterMode();
    // The same band keeps its range and bar width; only the points are replaced.
    if (mm != masterMode) {
        masterMode = mm;
        // A band outside the vocabulary leaves an empty range: nothing scales.
        minFreq = 0;
        maxFreq = 0;
        barWidth = 0;
        if (vocabulary::has(mm)) {
            const FreqMode widest(MasterFreqMode(mm).getMaxRangeFreqMode());
            minFreq = widest.getMinFreq();
            maxFreq = widest.getMaxFreq();
            if (const auto list = widest.getFreqList()) {
                const std::vector<float> freqs = list->getFreqs();
                // The bar width is the spacing of the first two channels; fewer than two channels
                // leave it at 0.
                if (freqs.size() >= 2)
                    barWidth = freqs[1] - freqs[0];
            }
        }
        emit masterModeChanged();
    }
    freqScanResults = history.scanResults();
    emit historyChanged();
}

void BarScanResultPlot::backgroundPass()
{
    const int textSize = layoutTextSize();
    if (!startLayer(background, itemWidth(), itemHeight(), backgroundColor)) {
        // Without a layer the layout still runs, so the bar area follows the new size.
        legendPass(nullptr, textSize);
        return;
    }
    QPainter painter(&background);
    painter.setRenderHint(QPainter::Antialiasing);
    legendPass(&painter, textSize);
}

// Lays out the bar area and the labels, and draws the labels when a painter
// is given.
void BarScanResultPlot::legendPass(QPainter* painter, int textSize)
{
    // Text size 10 gives margins of 32 on the left and 12 at the top and bottom, so a 400 x 300
    // item has a 368 x 276 bar area.
    xStep = 3 * textSize + 2;
    yStep = textSize + 2;
    plotHeight = itemHeight() - 2 * yStep;
    plotWidth = itemWidth() - xStep;
    xLabels.clear();
    yLabels.clear();

    if (painter) {
        painter->setFont(plotmath::sizedFont(painter->font(), textSize));
        painter->setPen(Qt::black);
    }

    if (canScaleX()) {
        const int step = static_cast<int>(PLOT_X_DELTA_MHZ);
        const int r = plotmath::roundInt(minFreq);
        // The first label is the first multiple of the step at or above the rounded minimum: 2400
        // stays 2400, while 2401 becomes 2600.
        int f = r - r % step;
        if (f != r)
            f += step;
        const int baseline = itemHeight();
        // The strict comparison leaves the upper edge itself without a label.
        for (; maxFreq > f; f += step) {
            xLabels.push_back(static_cast<float>(f));
            if (painter)
                painter->drawText(scaleX(static_cast<float>(f)) + xStep, baseline, QString::number(f));
        }
    }

    const int levelStep = 5;
    for (int level = static_cast<int>(PLOT_MIN_Y); level <= static_cast<int>(PLOT_MAX_Y); level += levelStep) {
        yLabels.push_back(level);
        if (painter) {
            // The baseline sits half a text size below the level's line, so the label is centred
            // on it; levels below -99 have four characters and start at the left edge.
            const int y = plotHeight - scaleY(level) + textSize / 2 + yStep;
            const int x = level < -99 ? 0 : textSize / 2;
            painter->drawText(x, y, QString::number(level));
        }
    }
}

void BarScanResultPlot::imagePass()
{
    if (!startLayer(image, plotWidth, plotHeight, backgroundColor)) {
        emit imageReady();
        return;
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    // Grid: the label positions of the current legend.
    painter.fillRect(QRect(0, 0, plotWidth, plotHeight), backgroundColor);
    for (const float f : xLabels)
        painter.fillRect(QRect(scaleX(f), 0, lineWidth, plotHeight), innerBorderColor);
    for (const int level : yLabels)
        painter.fillRect(QRect(0, scaleY(level), plotWidth, lineWidth), innerBorderColor);

    // Bars; later ones cover earlier ones. Frequencies outside the band (NaN
    // and infinities included) are not drawn. The bar of the upper edge would
    // start at the right border; it is moved left so that it lies inside.
    if (canScaleX()) {
        // This is one channel's width in pixels: 5 MHz over 2400..2500 on 500 pixels gives 25, and
        // maxX 475 keeps the last bar inside.
        const int bw = scaleX(minFreq + barWidth);
        const int maxX = std::max(0, plotWidth - bw);
        for (const auto& point : freqScanResults) {
            if (!point)
                continue;
            const float f = point->getFreqMHz();
            if (!(f >= minFreq && f <= maxFreq))
                continue;
            const int h = scaleY(levelToInt(point->getRssi()));
            // Levels at or below -105 dBm give no bar.
            if (h <= 0)
                continue;
            const int x = std::min(scaleX(f), maxX);
            painter.fillRect(QRect(x, plotHeight - h, bw, h), SigTypeColors::getColor(point->getType()));
        }
    }

    // Base line and the dashed alarm levels.
    painter.fillRect(QRectF(0.0, double(plotHeight) - lineWidth, plotWidth, 2.0 * lineWidth), innerBorderColor);
    QPen pen = painter.pen();
    pen.setStyle(Qt::DashLine);
    // Integer division: text size 10 gives dashes and gaps of 2.
    const qreal d = layoutTextSize() / 4;
    pen.setDashPattern(QVector<qreal>{d, d});
    pen.setDashOffset(d);
    pen.setWidth(lineWidth);
    for (int i = 0; i < PLOT_LEVELS_COUNT; ++i) {
        pen.setColor(QColor(PLOT_COLORS[i]));
        painter.setPen(pen);
        // With plotHeight 300, the -100 line is at 300 - 50 = 250, level with the top of a -100
        // bar.
        const int y = plotHeight - scaleY(levelToInt(PLOT_LEVELS[i]));
        painter.drawLine(0, y, plotWidth, y);
    }
    painter.end();
    emit imageReady();
}

void BarScanResultPlot::paint(QPainter* painter)
{
    if (!background.isNull())
        painter->drawPixmap(0, 0, background);
    // The target rectangle scales a layer drawn at another size to the current bar area.
    if (!image.isNull())
        painter->drawPixmap(QRect(xStep, yStep, plotWidth, plotHeight), image);
}
