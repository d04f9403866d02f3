/*
 * Draws the history map in two cached layers. setHistory copies the band's frequency axis, level
 * rows and history length, rebuilds the per-type colour ramps and emits historyChanged; a change
 * of axis or master mode emits freqsChanged, which runs backgroundPass directly. backgroundPass
 * measures the label font, stores the Layout in lay and draws the level and frequency labels.
 * imagePass relies on that stored lay to draw the cells, grid and border, then emits imageReady,
 * and paint places the map at lay.left.
 */
#include "hist-view.h"

#include "freq-list.h"
#include "plot-math.h"
#include "sig-type-colors.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The levels that carry a label and a grid line.
constexpr int LABEL_LEVELS[] = {-95, -90, -85, -80, -75};

} // namespace

// Worked example: a 400 x 300 item with textSize 10, charW 7 and labelWidth 21 gives left =
// max(28, 28) = 28, bottom 20, a 372 x 280 map and dH = 280 / 26 = 10. An axis from 430 to 440 MHz
// then gives 37.2 px per MHz.
HistView::Layout HistView::layoutFor(double itemW, double itemH, int textSize, int charW,
                                     const std::vector<float>& axis, int labelWidth)
{
    Layout lay;
    lay.w = plotmath::side(itemW);
    lay.h = plotmath::side(itemH);
    // Font widths come from the font engine; bounded like the item.
    lay.charW = plotmath::side(charW);
    // The labels start one character in; the column ends where the widest
    // of them does, and is never narrower than four characters.
    lay.left = std::max(4 * lay.charW, lay.charW + plotmath::side(labelWidth));
    lay.bottom = 2 * plotmath::textSize(textSize);
    lay.width = lay.w - lay.left;
    lay.height = lay.h - lay.bottom;
    lay.dH = std::max(0, lay.height) / LEVEL_BANDS;
    if (axis.empty())
        return lay;
    lay.first = axis.front();
    lay.last = axis.back();
    // A single point, equal ends, a reversed or non-finite axis, or a map of
    // no width: nothing can be placed by frequency.
    const double span = static_cast<double>(lay.last) - static_cast<double>(lay.first);
    if (lay.width <= 0 || !std::isfinite(span) || span <= 0)
        return lay;
    // The ratio is taken in double and stored as float, so a span only a few float steps wide can
    // overflow to infinity, which the next check turns away.
    const float dX = static_cast<float>(lay.width / span);
    if (!std::isfinite(dX) || dX <= 0)
        return lay;
    lay.scalable = true;
    lay.dXByFreq = dX;
    lay.div = labelStep(span, lay.width, lay.charW);
    return lay;
}

// Starts at 1 and multiplies alternately by 5 and 2 while the labels, each given four characters
// plus a fifth more, need more than the width. With charW 7, span 100 and width 372: 3360 and 672
// exceed 372, and 336 at div 10 fits.
int HistView::labelStep(double span, int width, int charW)
{
    int div = 1;
    if (width <= 0 || !std::isfinite(span) || span <= 0)
        return div;
    bool byFive = true;
    while (1.2 * (4 * charW) * (span / div) > width) {
        const int factor = byFive ? 5 : 2;
        if (div > INT_MAX / factor)
            break;
        div *= factor;
        byFive = !byFive;
    }
    return div;
}

std::vector<double> HistView::gridFreqs(const Layout& lay)
{
    std::vector<double> out;
    if (!lay.scalable || lay.div <= 0)
        return out;
    const double span = static_cast<double>(lay.last) - static_cast<double>(lay.first);
    // More lines than pixels would only overlap.
    const double count = std::min(std::floor(span / lay.div), static_cast<double>(lay.width));
    const int n = static_cast<int>(count);
    out.reserve(static_cast<std::size_t>(n) + 1);
    for (int k = 0; k <= n; ++k)
        out.push_back(static_cast<double>(lay.first) + static_cast<double>(k) * lay.div);
    return out;
}

int HistView::cellLevel(float rssi) { return plotmath::truncClamped(rssi, PLOT_MIN_Y, PLOT_MAX_Y); }

int HistView::freqX(double freq, const Layout& lay)
{
    return plotmath::truncInt(static_cast<double>(lay.dXByFreq) * (freq - static_cast<double>(lay.first)));
}

int HistView::cellX(int j, double freq, float cellW, const Layout& lay)
{
    if (!lay.scalable)
        return plotmath::truncInt(static_cast<double>(j) * cellW);
    const int maxX = std::max(0, plotmath::truncInt(lay.width - static_cast<double>(cellW)));
    return std::clamp(freqX(freq, lay), 0, maxX);
}

int HistView::rampAlpha(int i, int historyLen)
{
    if (historyLen <= 0)
        return 0;
    // The newest colour (i = historyLen - 1) is fully opaque: for historyLen 4 the alphas are 63,
    // 127, 191 and 255. The min keeps float rounding from passing 255.
    const float k = static_cast<float>(255.0 / historyLen);
    return plotmath::truncClamped(std::min(255.0f, static_cast<float>(i + 1) * k), 0, 255);
}

int HistView::rampIndex(int r, int rows, int historyLen)
{
    if (historyLen <= 0)
        return -1;
    // Aligns the newest shown row with the last, opaque colour: with 3 rows and historyLen 5, rows
    // 0..2 take colours 2..4. With more rows than colours the oldest rows share colour 0.
    const long long idx = static_cast<long long>(r) + historyLen - rows;
    return static_cast<int>(std::clamp<long long>(idx, 0, historyLen - 1));
}

HistView::HistView(QQuickItem* parent) : CachedPaintedItem(0, parent)
{
    connect(this, &HistView::freqsChanged, this, &HistView::backgroundPass);
}

void HistView::setHistory(const History& history)
{
    const MasterFreqModeEnum mm = history.getMasterMode();
    // A new master mode signals freqsChanged even when the axis stays, so the labels are laid out
    // again.
    if (mm != masterMode) {
        masterMode = mm;
        // Before the first scan the band's widest channel plan is the axis.
        if (history.freqs().empty() && historyFreqs.empty() && vocabulary::has(mm)) {
            const auto list = FreqMode(MasterFreqMode(mm).getMaxRangeFreqMode()).getFreqList();
            if (list)
                historyFreqs = list->getFreqs();
        }
        emit freqsChanged();
    }
    // An empty history keeps the rows, ramps and axis of the last non-empty one.
    if (history.getSize() == 0)
        return;

    const std::vector<float>& freqs = history.freqs();
    if (freqs.size() != historyFreqs.size()) {
        historyFreqs = freqs;
        emit freqsChanged();
    } else if (!historyFreqs.empty()
               && (freqs.front() != historyFreqs.front() || freqs.back() != historyFreqs.back())) {
        // Only the ends are compared: an axis with the same ends keeps the
        // labels as they are.
        historyFreqs = freqs;
        emit freqsChanged();
    }

    historyLevels = history.levels();
    historyLen = history.getHistoryLen();
    updateColors();
    emit historyChanged();
}

void HistView::updateColors()
{
    paints.clear();
    for (const SigTypeEnum type : SigType::values()) {
        std::vector<QColor> ramp;
        ramp.reserve(static_cast<std::size_t>(std::max(0, historyLen)));
        for (int i = 0; i < historyLen; ++i) {
            QColor c = SigTypeColors::getColor(type);
            c.setAlpha(rampAlpha(i, historyLen));
            ramp.push_back(c);
        }
        paints[type] = std::move(ramp);
    }
}

const std::vector<QColor>& HistView::rampOf(SigTypeEnum type) const
{
    // A type without a ramp falls back to NONE's ramp, and failing that to an empty one, which
    // imagePass skips by its size check.
    static const std::vector<QColor> none;
    auto it = paints.find(type);
    if (it == paints.end())
        it = paints.find(SigTypeEnum::NONE);
    return it == paints.end() ? none : it->second;
}

void HistView::backgroundPass()
{
    const int textSize = layoutTextSize();
    const QFont font = plotmath::sizedFont(QFont(), textSize);
    const QFontMetrics metrics(font);
    int labelWidth = 0;
    for (const int level : LABEL_LEVELS)
        labelWidth = std::max(labelWidth, plotmath::textWidth(metrics, QString::number(level)));
    // Stored so that imagePass and paint use the same geometry without measuring again.
    lay = layoutFor(itemWidth(), itemHeight(), textSize, metrics.averageCharWidth(), historyFreqs, labelWidth);
    if (!startLayer(background, lay.w, lay.h, backgroundColor))
        return;

    QPainter p(&background);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font);

    if (!historyFreqs.empty()) {
        QPen pen;
        pen.setWidth(lineWidth);
        pen.setStyle(Qt::SolidLine);
        pen.setColor(textColor);
        p.setPen(pen);
        const int charW = lay.charW;
        for (const int level : LABEL_LEVELS)
            p.drawText(QRect(charW, levelY(level, lay.dH) - textSize, lay.left - charW, 2 * textSize),
                       Qt::AlignLeft | Qt::AlignTop, QString::number(level));
        for (const double f : gridFreqs(lay)) {
            const int x = lay.left + freqX(f, lay);
            // Four-digit frequencies get a four-character slot, others three; each slot is centred
            // on its grid line.
            const int lw = f >= 1000.0 ? charW * 4 : charW * 3;
            const int xl = x - lw / 2;
            // Grid frequencies rise, so once one label would cross the right edge, every later one
            // would too.
            if (xl + lw > lay.w)
                break;
            p.drawText(QRect(xl, lay.height, charW + lw, 2 * textSize), Qt::AlignLeft | Qt::AlignTop,
                       QString::number(plotmath::truncInt(f)));
        }
    }
}

void HistView::imagePass()
{
    // imageReady goes out on this path as well, so a listener hears back whether or not the layer
    // was started.
    if (!startLayer(image, lay.width, lay.height, backgroundColor)) {
        emit imageReady();
        return;
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    if (!historyFreqs.empty()) {
        const std::size_t n = historyFreqs.size();
        // Each channel's whole-pixel share of the width: 372 px over 50 channels gives 7. With
        // more channels than pixels it is 0, and only the grid and border are drawn.
        const float cellW = n > static_cast<std::size_t>(lay.width)
                                ? 0.0f
                                : static_cast<float>(lay.width / static_cast<int>(n));
        const int rows = static_cast<int>(historyLevels.size());
        if (cellW > 0) {
            for (int r = 0; r < rows; ++r) {
                const int idx = rampIndex(r, rows, historyLen);
                if (idx < 0)
                    continue;
                const History::Row& row = historyLevels[static_cast<std::size_t>(r)];
                // A row with fewer or more points than the axis is drawn only as far as both
                // reach.
                const std::size_t points = std::min(row.size(), n);
                for (std::size_t j = 0; j < points; ++j) {
                    const std::vector<QColor>& ramp = rampOf(row[j].sigType);
                    if (static_cast<std::size_t>(idx) >= ramp.size())
                        continue;
                    const int x = cellX(static_cast<int>(j), historyFreqs[j], cellW, lay);
                    const int y = levelY(cellLevel(row[j].rssi), lay.dH);
                    p.setBrush(ramp[static_cast<std::size_t>(idx)]);
                    p.drawRect(QRectF(x, y, cellW, lay.dH));
                }
            }
        }

        QPen pen;
        pen.setWidth(lineWidth);
        pen.setStyle(Qt::SolidLine);
        pen.setColor(borderColor);
        p.setPen(pen);
        for (const int level : LABEL_LEVELS) {
            const int y = levelY(level, lay.dH);
            p.drawLine(0, y, lay.width, y);
        }
        for (const double f : gridFreqs(lay)) {
            const int x = freqX(f, lay);
            p.drawLine(x, 0, x, lay.height);
        }
        p.drawLine(0, 0, lay.width, 0);
        p.drawLine(0, lay.height, lay.width, lay.height);
        p.drawLine(0, 0, 0, lay.height);
        // The right border is drawn lineWidth in so that its stroke stays inside the pixmap.
        p.drawLine(lay.width - lineWidth, 0, lay.width - lineWidth, lay.height);
    }
    p.end();
    emit imageReady();
}

void HistView::paint(QPainter* painter)
{
    painter->drawPixmap(0, 0, background);
    // The map sits right of the label column; the frequency labels below it belong to the
    // background.
    painter->drawPixmap(lay.left, 0, image);
}
