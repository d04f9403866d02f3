#pragma once

#include "cached-painted-item.h"
#include "history.h"

#include <QColor>
#include <QPixmap>

#include <map>
#include <vector>

// The history map of one master band: frequency across, level down, one cell
// per channel and history row, coloured by signal type, older rows fainter.
// Draws into two cached pixmaps (the labels of the whole item, and the map
// area) that paint() only copies. GUI thread only.
class HistView : public CachedPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QColor textColor READ getTextColor WRITE setTextColor NOTIFY sizeChanged)
    Q_PROPERTY(QColor borderColor READ getBorderColor WRITE setBorderColor)
    Q_PROPERTY(History history READ getHistory WRITE setHistory NOTIFY historyChanged)

public:
    static constexpr int PLOT_MIN_Y = -105;
    // Stronger levels are drawn at this one.
    static constexpr int PLOT_MAX_Y = -75;
    // The level at the top edge of the map.
    static constexpr int minLevelDb = -100;
    // Whole-dB levels from minLevelDb to PLOT_MAX_Y, each one band of the map.
    static constexpr int LEVEL_BANDS = PLOT_MAX_Y - minLevelDb + 1;

    // The placement of labels and map inside the item, set by the background
    // pass.
    struct Layout {
        int w = 0, h = 0;          // item size, truncated
        int left = 0, bottom = 0;  // label column width, label row height
        int width = 0, height = 0; // map area
        int dH = 0;                // height of one 1 dB level band
        int charW = 0;             // average character width of the labels
        int div = 1;               // frequency step of labels and grid, MHz
        float first = 0, last = 0; // first and last axis frequency, MHz
        float dXByFreq = 0;        // pixels per MHz; 0 when not scalable
        // The axis spans a positive, finite range over a map of some width:
        // only then are frequencies turned into positions.
        bool scalable = false;
    };

    // Geometry, pure so that it can be checked on its own. labelWidth is the
    // width of the widest level label in the label font; the label column is
    // 4 x charW, or wider where that label needs it.
    static Layout layoutFor(double itemW, double itemH, int textSize, int charW,
                            const std::vector<float>& axis, int labelWidth = 0);
    // Label and grid step in MHz for the span over a map of the given width:
    // 1, 5, 10, 50, 100, ... until the labels fit.
    static int labelStep(double span, int width, int charW);
    // The whole-dB level of a cell: clamped to PLOT_MIN_Y..PLOT_MAX_Y, NaN
    // counts as the weakest.
    static int cellLevel(float rssi);
    // Top of the band of a whole-dB level inside the map.
    static int levelY(int level, int dH) { return dH * (level - minLevelDb); }
    // Frequencies of the grid lines and labels: from the first axis
    // frequency up by div to the last; none when the axis is not scalable.
    static std::vector<double> gridFreqs(const Layout& lay);
    // Offset of a frequency from the map's left edge (grid, labels, cells).
    static int freqX(double freq, const Layout& lay);
    // Left edge of cell j (frequency freq) of width cellW, inside the map.
    static int cellX(int j, double freq, float cellW, const Layout& lay);
    // Alpha of colour i (0 = oldest row) of a ramp of historyLen colours.
    static int rampAlpha(int i, int historyLen);
    // Ramp colour of row r (0 = oldest) of rows shown, kept inside a ramp of
    // historyLen colours; -1 when the ramp is empty.
    static int rampIndex(int r, int rows, int historyLen);

    explicit HistView(QQuickItem* parent = nullptr);

    QColor getTextColor() const { return textColor; }
    void setTextColor(const QColor& c) { textColor = c; }
    QColor getBorderColor() const { return borderColor; }
    void setBorderColor(const QColor& c) { borderColor = c; }
    Q_INVOKABLE void setHistory(const History& history);

    const Layout& layout() const { return lay; }
    const std::vector<float>& getHistoryFreqs() const { return historyFreqs; }

    void paint(QPainter* painter) override;

signals:
    void freqsChanged();

protected:
    void backgroundPass() override;
    void imagePass() override;

private:
    void updateColors();
    const std::vector<QColor>& rampOf(SigTypeEnum type) const;

    std::vector<float> historyFreqs;
    std::vector<History::Row> historyLevels;
    std::map<SigTypeEnum, std::vector<QColor>> paints;
    int historyLen = 0;
    QColor textColor;
    QColor borderColor;
    QPixmap image;
    QPixmap background;
    Layout lay;
};
