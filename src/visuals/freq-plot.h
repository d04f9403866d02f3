#pragma once

#include "cached-painted-item.h"
#include "history.h"

#include <QColor>
#include <QPixmap>
#include <QString>

#include <cstdint>
#include <vector>

// The level over time of the strongest typed channel of one master band
// ("FreqPlot" in module "freqPlot" 1.0): from the band's history it follows
// the strongest channel of the newest scan back through the scans of the same
// signal type and draws its level as a polyline, on a level axis from -105
// to -75 dBm and a time axis counted back from the newest scan.
//
// Two cached layers: the background (level labels) is redrawn on a size or
// text-size change, the plot area (grid, time labels, curve, caption) on a new
// history; paint() only copies them. GUI thread only.
class FreqPlot : public CachedPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QColor textColor READ getTextColor WRITE setTextColor NOTIFY sizeChanged)
    Q_PROPERTY(QColor borderColor READ getBorderColor WRITE setBorderColor)
    Q_PROPERTY(History history READ getHistory WRITE setHistory NOTIFY historyChanged)
    Q_PROPERTY(QString lang READ getLang WRITE setLang)

public:
    static constexpr int PLOT_MIN_Y = -105;
    static constexpr int PLOT_MAX_Y = -75;
    static constexpr int MIN_LVL = -95; // a channel is followed only above this level

    // The channel the plot follows: its index on the frequency axis, its
    // frequency (MHz, truncated), its type and its points, newest first.
    struct Followed {
        int index = -1; // -1: no channel qualifies
        int freq = 0;
        SigTypeEnum sigType = SigTypeEnum::NONE;
        std::vector<History::_HistoryPoint> points;
    };

    // One time label: its value (seconds or milliseconds back from the newest
    // scan), its x in the plot area and the width of its text.
    struct TimeLabel {
        int64_t value = 0;
        int x = 0;
        int labelWidth = 0;
    };
    struct TimeAxis {
        bool seconds = false; // the labels count seconds, else milliseconds
        int64_t total = 0;    // the span in the labels' unit
        int64_t div = 1;      // the label step in that unit
        std::vector<TimeLabel> labels;
    };

    explicit FreqPlot(QQuickItem* parent = nullptr);

    // Height in pixels above the bottom of a level scale of height `heigth`:
    // 0 below -105 dBm (and for NaN), heigth - lineWidth above -75 dBm.
    static int getY(float level, int heigth, int lineWidth);
    // charW times the number of decimal digits of n (0 for n <= 0).
    static int getLabelWidth(int64_t n, int charW);
    // x of a point taken at `timeMs` on a curve whose oldest point is at t0
    // and whose newest is span ms later, in a plot area `width` wide.
    static int timeToX(int64_t timeMs, int64_t t0, int64_t span, int width);
    // The time labels of a span (ms, > 0) in a plot area `width` wide with
    // labels of average character width charW.
    static TimeAxis timeAxis(int64_t span, int width, int charW);
    // The strongest point of the newest row above MIN_LVL whose type is not
    // NONE (the first on equal levels), followed back through the rows while
    // its type stays the same.
    static Followed followChannel(const History& history);
    // The type itself, or NONE for a value outside the vocabulary.
    static SigTypeEnum knownType(SigTypeEnum type);

    QColor getTextColor() const { return textColor; }
    void setTextColor(const QColor& c) { textColor = c; }
    QColor getBorderColor() const { return borderColor; }
    void setBorderColor(const QColor& c) { borderColor = c; }
    QString getLang() const { return lang; }
    void setLang(const QString& l) { lang = l; }
    Q_INVOKABLE void setHistory(const History& history);

    // The layout of the last background pass.
    int getLeftPad() const { return leftPad; }
    int getTopPad() const { return topPad; }
    int getPlotWidth() const { return plotWidth; }
    int getScaleHeight() const { return heigth; }
    // The followed channel's points, newest first.
    const std::vector<History::_HistoryPoint>& getPoints() const { return points; }

    void paint(QPainter* painter) override;

protected:
    void backgroundPass() override;
    void imagePass() override;

private:
    // Left edge of a level label in the label column.
    int labelX(int level) const;

    QString lang;
    int freq = 0;
    SigTypeEnum sigType = SigTypeEnum::NONE;
    std::vector<History::_HistoryPoint> points;
    QColor textColor;
    QColor borderColor;
    QPixmap image;      // the plot area
    QPixmap background; // the whole item with the level labels
    int w = 0;          // item size at the last background pass
    int h = 0;
    int charW = 0;   // average character width of the label font
    // Plot area width, w - leftPad (not `width`, which would hide
    // QQuickItem::width()).
    int plotWidth = 0;
    int heigth = 0;  // level scale height: h - topPad - 2 x textSize
    int topPad = 0;  // textSize
    // Level label column: 4 x charW, or wider where the widest level label
    // needs it.
    int leftPad = 0;
};
