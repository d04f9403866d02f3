#pragma once

#include "cached-painted-item.h"
#include "history.h"

#include <QColor>
#include <QPixmap>
#include <QRgb>

#include <memory>
#include <vector>

// The latest scan of one master band as a bar chart: one bar per channel, its
// height the level on a fixed -105..-75 dBm scale and its colour the signal
// type, over a grid with frequency and level labels and three dashed alarm
// levels. Two cached layers: `background` (whole item: colour and labels),
// redrawn on size and band changes, and `image` (the bar area), redrawn on
// every new history while visible; paint() only copies them. GUI thread only.
class BarScanResultPlot : public CachedPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QColor innerBorderColor READ getInnerBorderColor WRITE setInnerBorderColor)
    Q_PROPERTY(History history READ getHistory WRITE setHistory NOTIFY historyChanged)

public:
    static constexpr float PLOT_MIN_Y = -105.0f;
    static constexpr float PLOT_MAX_Y = -75.0f;
    static constexpr float MIN_DATA_LEVEL = -105.0f;
    static constexpr float PLOT_X_DELTA_MHZ = 200.0f;
    static constexpr int PLOT_LEVELS_COUNT = 3;
    static constexpr float PLOT_LEVELS[PLOT_LEVELS_COUNT] = {-100.0f, -94.0f, -88.0f};
    // Green, yellow, red; only the RGB part is used, the lines are opaque.
    static constexpr QRgb PLOT_COLORS[PLOT_LEVELS_COUNT] = {0xC000FF00, 0xC0FFFF00, 0xC0FF0000};

    explicit BarScanResultPlot(QQuickItem* parent = nullptr);

    // Frequency in MHz to pixels from the left of a bar area `plotWidth` wide
    // showing [minFreq, maxFreq]: 0 below (and for NaN), plotWidth above.
    // An empty or inverted range scales nothing and gives 0.
    static int scaleX(float f, float minFreq, float maxFreq, int plotWidth);
    // Level in dBm to a bar height in pixels: 0 at -105 and below, plotHeight
    // at -75 and above.
    static int scaleY(int level, int plotHeight);
    // A level from the detector as the int that scaleY takes: truncated, with
    // NaN and out-of-range values clamped first (they are off the scale).
    static int levelToInt(float level);

    QColor getInnerBorderColor() const { return innerBorderColor; }
    void setInnerBorderColor(const QColor& c) { innerBorderColor = c; }
    Q_INVOKABLE void setHistory(const History& history);

    // Frequencies and levels of the labels of the current legend.
    const std::vector<float>& getXLabels() const { return xLabels; }
    const std::vector<int>& getYLabels() const { return yLabels; }

    void paint(QPainter* painter) override;

signals:
    void masterModeChanged();

protected:
    void backgroundPass() override;
    void imagePass() override;

private:
    int scaleX(float f) const { return scaleX(f, minFreq, maxFreq, plotWidth); }
    int scaleY(int level) const { return scaleY(level, plotHeight); }
    bool canScaleX() const;
    void legendPass(QPainter* painter, int textSize);

    History::Points freqScanResults;
    float minFreq = 0;
    float maxFreq = 0;
    QColor innerBorderColor;
    int plotHeight = 0;
    int plotWidth = 0;
    float barWidth = 0;
    std::vector<float> xLabels;
    std::vector<int> yLabels;
    int xStep = 0;
    int yStep = 0;
    QPixmap image;
    QPixmap background;
};
