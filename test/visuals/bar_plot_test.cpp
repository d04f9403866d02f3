// The bar plot rendered offscreen: scales as tables of cases, then pixels of
// paint() at positions the scales give (never text pixels).
#include "bar-scan-result-plot.h"
#include "freq-plot.h"
#include "hist-view.h"
#include "plot-test-support.h"
#include "sig-type-colors.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// textSize 8 gives a label column of 26 and a label row of 10 pixels; the
// item size then makes a bar area of 900 x 300: 1 pixel per MHz in the
// 1.2 GHz band (830 to 1730 MHz) and 10 pixels per dB.
constexpr int TEXT = 8;
constexpr int X0 = 3 * TEXT + 2;
constexpr int Y0 = TEXT + 2;
constexpr int PW = 900;
constexpr int PH = 300;

const char* const BG = "#202020";
const char* const BORDER = "#606060";

struct Pt {
    float f;
    float rssi;
    SigTypeEnum type;
};

History makeHistory(MasterFreqModeEnum band, const std::vector<Pt>& pts, bool withNull = false)
{
    History::Points points;
    for (const Pt& p : pts)
        points.push_back(
            std::make_shared<FreqScanResult>(FreqScanResultBuilder().freqMHz(p.f).rssi(p.rssi).type(p.type).build()));
    if (withNull)
        points.push_back(nullptr);
    History h(band, History::DEFAULT_HISTORY_LEN);
    h.acceptScan(points);
    return h;
}

void setUp(BarScanResultPlot& plot, int pw = PW, int ph = PH)
{
    plot.setBackgroundColor(QColor(BG));
    plot.setInnerBorderColor(QColor(BORDER));
    plot.setLineWidth(2);
    plot.setWidth(pw + X0);
    plot.setHeight(ph + 2 * Y0);
    plot.setTextSize(TEXT);
    QCoreApplication::sendPostedEvents();
}

QImage render(BarScanResultPlot& plot)
{
    QCoreApplication::sendPostedEvents();
    return plottest::paintOn(plot, Qt::magenta);
}

// Colour name of the pixel at (x, y) of the bar area.
std::string px(const QImage& img, int x, int y) { return QColor(img.pixel(X0 + x, Y0 + y)).name().toStdString(); }

// The colour of each signal type, as the plots' colour table gives it; white
// for a value outside the vocabulary.
std::string colorOf(SigTypeEnum t)
{
    static const std::map<SigTypeEnum, std::string> table = {
        {SigTypeEnum::NONE, "#93cddd"}, {SigTypeEnum::WIFI, "#00b050"}, {SigTypeEnum::DIG, "#ffc000"},
        {SigTypeEnum::FPV, "#ff0000"},  {SigTypeEnum::BLOCK, "#cccccc"}, {SigTypeEnum::ALL, "#93cddd"},
    };
    const auto it = table.find(t);
    return it == table.end() ? "#ffffff" : it->second;
}

using plottest::WarningCatcher;

} // namespace

TEST(BarPlotScale, FrequencyToX)
{
    struct Case {
        float f, minF, maxF;
        int width, x;
    };
    const Case cases[] = {
        {830, 830, 1730, 900, 0},      {1730, 830, 1730, 900, 900}, {829, 830, 1730, 900, 0},
        {1731, 830, 1730, 900, 900},   {1280, 830, 1730, 900, 450}, {840, 830, 1730, 900, 10},
        {830.5f, 830, 1730, 900, 1},   {2400, 2350, 2550, 400, 100}, {NaN, 830, 1730, 900, 0},
        {1e30f, 830, 1730, 900, 900},  {-1e30f, 830, 1730, 900, 0}, {Inf, 830, 1730, 900, 900},
        {-Inf, 830, 1730, 900, 0},
        // Ranges that cannot be scaled: equal edges, a band not known, inverted.
        {1000, 1000, 1000, 900, 0},    {0, 0, 0, 900, 0},           {1e30f, 0, 0, 900, 0},
        {1000, 1730, 830, 900, 0},     {1000, NaN, 1730, 900, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BarScanResultPlot::scaleX(c.f, c.minF, c.maxF, c.width), c.x)
            << c.f << " in [" << c.minF << ", " << c.maxF << "] over " << c.width;
}

TEST(BarPlotScale, LevelToHeight)
{
    struct Case {
        int level, height, h;
    };
    const Case cases[] = {
        {-105, 300, 0}, {-106, 300, 0},   {-1000, 300, 0},  {-75, 300, 300}, {-74, 300, 300},
        {1000, 300, 300}, {-90, 300, 150}, {-100, 300, 50}, {-94, 300, 110}, {-88, 300, 170},
        {-104, 300, 10}, {-91, 301, 140}, {-90, 301, 150},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BarScanResultPlot::scaleY(c.level, c.height), c.h) << c.level << " dBm over " << c.height;
}

TEST(BarPlotScale, DetectorLevelsBecomeBoundedInts)
{
    struct Case {
        float level;
        int value;
    };
    const Case cases[] = {{-89.9f, -89}, {-90.5f, -90}, {-75.0f, -75}, {NaN, -1000},
                          {1e30f, 1000}, {-1e30f, -1000}, {Inf, 1000}, {-Inf, -1000}};
    for (const Case& c : cases)
        EXPECT_EQ(BarScanResultPlot::levelToInt(c.level), c.value) << c.level;
}

TEST(BarPlot, BarsHaveLevelHeightAndTypeColour)
{
    BarScanResultPlot plot;
    setUp(plot);
    QSignalSpy bandSpy(&plot, &BarScanResultPlot::masterModeChanged);
    // A first scan, then a second of the same band: the band and labels stay.
    plot.setHistory(makeHistory(MasterFreqModeEnum::R_1200, {{1000, -80, SigTypeEnum::FPV}}));
    plot.setHistory(makeHistory(MasterFreqModeEnum::R_1200,
                                {
                                    {830, -80, SigTypeEnum::FPV},     // lower edge: rows 50..299
                                    {829, -75, SigTypeEnum::WIFI},    // below the band
                                    {900, -75, SigTypeEnum::WIFI},    // full height
                                    {1100, 20, SigTypeEnum::FPV},     // stronger than -75: full height
                                    {1300, -105, SigTypeEnum::DIG},   // no bar
                                    {1500, -90, SigTypeEnum::BLOCK},  // half height
                                    {1510, -89.9f, SigTypeEnum::WIFI}, // truncated to -89
                                    {1730, -80, SigTypeEnum::DIG},    // upper edge
                                    {1731, -75, SigTypeEnum::FPV},    // above the band
                                }));
    EXPECT_EQ(bandSpy.count(), 1);
    const QImage img = render(plot);
    const std::string wifi = colorOf(SigTypeEnum::WIFI), fpv = colorOf(SigTypeEnum::FPV),
                      dig = colorOf(SigTypeEnum::DIG), block = colorOf(SigTypeEnum::BLOCK);

    // Lower edge bar, not covered by the point below the band.
    EXPECT_EQ(px(img, 5, 20), BG);
    EXPECT_EQ(px(img, 5, 49), BG);
    EXPECT_EQ(px(img, 5, 50), fpv);
    EXPECT_EQ(px(img, 5, 280), fpv);
    // Full height, 10 pixels (one channel step) wide from scaleX(900) = 70.
    EXPECT_EQ(px(img, 69, 60), BG);
    EXPECT_EQ(px(img, 70, 0), wifi);
    EXPECT_EQ(px(img, 79, 60), wifi);
    EXPECT_EQ(px(img, 75, 280), wifi);
    EXPECT_EQ(px(img, 80, 60), BG);
    EXPECT_EQ(px(img, 275, 0), fpv);
    EXPECT_EQ(px(img, 275, 280), fpv);
    // No bar at -105.
    for (int y : {20, 120, 280, 296})
        EXPECT_EQ(px(img, 475, y), BG) << y;
    // Half height: rows 150..299.
    EXPECT_EQ(px(img, 675, 149), BG);
    EXPECT_EQ(px(img, 675, 150), block);
    EXPECT_EQ(px(img, 675, 280), block);
    // -89.9 counts as -89: rows 140..299.
    EXPECT_EQ(px(img, 685, 139), BG);
    EXPECT_EQ(px(img, 685, 140), wifi);
    // Upper edge bar inside the area (890..899), not covered by the point above.
    EXPECT_EQ(px(img, 889, 120), BG);
    EXPECT_EQ(px(img, 890, 120), dig);
    EXPECT_EQ(px(img, 899, 120), dig);
    EXPECT_EQ(px(img, 895, 20), BG);
}

TEST(BarPlot, EverySignalTypeHasItsColour)
{
    // One bar per type, 100 MHz apart, all at full height.
    const SigTypeEnum types[] = {SigTypeEnum::NONE,  SigTypeEnum::WIFI, SigTypeEnum::DIG,
                                 SigTypeEnum::FPV,   SigTypeEnum::BLOCK, SigTypeEnum::ALL,
                                 static_cast<SigTypeEnum>(6), static_cast<SigTypeEnum>(-1)};
    std::vector<Pt> pts;
    for (std::size_t i = 0; i < std::size(types); ++i)
        pts.push_back({900.0f + 100 * i, -75, types[i]});
    BarScanResultPlot plot;
    setUp(plot);
    plot.setHistory(makeHistory(MasterFreqModeEnum::R_1200, pts));
    const QImage img = render(plot);
    for (std::size_t i = 0; i < std::size(types); ++i) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(types[i]));
        EXPECT_EQ(px(img, 75 + 100 * static_cast<int>(i), 20), colorOf(types[i]));
        EXPECT_EQ(SigTypeColors::getColor(types[i]).name().toStdString(), colorOf(types[i]));
        EXPECT_EQ(SigTypeColors::getColor(types[i]).alpha(), 255);
    }
}

// A width of 0 or below keeps the previous one: the grid stays 2 pixels
// wide, the base line fills the bottom two rows, and nothing warns.
TEST(BarPlot, LineWidthOfZeroOrBelowKeepsThePrevious)
{
    for (const int width : {0, -1, -3, INT_MIN}) {
        SCOPED_TRACE(testing::Message() << "width " << width);
        WarningCatcher catcher;
        BarScanResultPlot plot;
        setUp(plot);
        plot.setLineWidth(width);
        EXPECT_EQ(plot.getLineWidth(), 2);
        plot.setHistory(makeHistory(MasterFreqModeEnum::R_1200, {}));
        const QImage img = render(plot);
        EXPECT_EQ(px(img, 169, 20), BG);
        EXPECT_EQ(px(img, 170, 20), BORDER);
        EXPECT_EQ(px(img, 171, 20), BORDER);
        EXPECT_EQ(px(img, 172, 20), BG);
        EXPECT_EQ(px(img, 30, 297), BG);
        EXPECT_EQ(px(img, 30, 298), BORDER);
        EXPECT_EQ(px(img, 30, 299), BORDER);
        EXPECT_TRUE(WarningCatcher::warnings().empty()) << WarningCatcher::first();
    }
}

// The three plots share one rule for the line width.
template <class Plot>
class PlotLineWidth : public testing::Test {};
using Plots = testing::Types<BarScanResultPlot, FreqPlot, HistView>;
TYPED_TEST_SUITE(PlotLineWidth, Plots);

TYPED_TEST(PlotLineWidth, ZeroOrBelowIsIgnoredAboveIsTaken)
{
    TypeParam plot;
    EXPECT_EQ(plot.getLineWidth(), 2);
    const std::pair<int, int> writes[] = {{3, 3}, {0, 3}, {-1, 3}, {INT_MIN, 3}, {1, 1}, {-7, 1}, {INT_MAX, INT_MAX}};
    for (const auto& [width, kept] : writes) {
        plot.setProperty("lineWidth", width);
        EXPECT_EQ(plot.getLineWidth(), kept) << width;
    }
}

TEST(BarPlot, DashedLevelLinesAndGrid)
{
    BarScanResultPlot plot;
    setUp(plot);
    plot.setLineWidth(0); // keeps 2
    plot.setHistory(makeHistory(MasterFreqModeEnum::R_1200, {}));
    const QImage img = render(plot);

    struct Line {
        int level;
        const char* color;
    };
    const std::vector<int> gridColumns = {170, 171, 370, 371, 570, 571, 770, 771};
    for (const Line& l : {Line{-100, "#00ff00"}, Line{-94, "#ffff00"}, Line{-88, "#ff0000"}}) {
        const int y = PH - BarScanResultPlot::scaleY(l.level, PH);
        int dash = 0, gap = 0, elsewhere = 0;
        for (int x = 0; x < PW; ++x) {
            if (std::find(gridColumns.begin(), gridColumns.end(), x) != gridColumns.end())
                continue;
            const std::string c = px(img, x, y - 1);
            dash += c == l.color;
            gap += c == BG;
            elsewhere += (px(img, x, y - 3) == l.color) + (px(img, x, y + 2) == l.color);
        }
        EXPECT_GT(dash, PW / 2) << l.level;
        EXPECT_GT(gap, PW / 10) << l.level;
        EXPECT_EQ(elsewhere, 0) << l.level;
    }
    EXPECT_EQ(PH - BarScanResultPlot::scaleY(-100, PH), 250);
    EXPECT_EQ(PH - BarScanResultPlot::scaleY(-94, PH), 190);
    EXPECT_EQ(PH - BarScanResultPlot::scaleY(-88, PH), 130);

    // Frequency grid at 1000 MHz (x 170) and 1200 MHz (x 370), 2 pixels wide.
    EXPECT_EQ(px(img, 169, 20), BG);
    EXPECT_EQ(px(img, 170, 20), BORDER);
    EXPECT_EQ(px(img, 171, 20), BORDER);
    EXPECT_EQ(px(img, 172, 20), BG);
    EXPECT_EQ(px(img, 370, 20), BORDER);
    // Level grid every 5 dB (rows 0, 50, ..., 250), 2 pixels high; the
    // dashed -100 dBm line covers row 250.
    for (int y : {0, 50, 100, 150, 200}) {
        EXPECT_EQ(px(img, 30, y), BORDER) << y;
        EXPECT_EQ(px(img, 30, y + 1), BORDER) << y;
        EXPECT_EQ(px(img, 30, y + 2), BG) << y;
    }
    EXPECT_EQ(px(img, 30, 99), BG);
    EXPECT_EQ(px(img, 30, 251), BORDER);
    EXPECT_EQ(px(img, 30, 252), BG);
    // Base line: the bottom two rows.
    EXPECT_EQ(px(img, 30, 297), BG);
    EXPECT_EQ(px(img, 30, 298), BORDER);
    EXPECT_EQ(px(img, 30, 299), BORDER);
}

TEST(BarPlot, FrequencyLabelsPerBand)
{
    struct Case {
        MasterFreqModeEnum band;
        std::vector<float> labels;
    };
    const Case cases[] = {
        {MasterFreqModeEnum::R_1200, {1000, 1200, 1400, 1600}},
        {MasterFreqModeEnum::R_2400, {2400}},
        {MasterFreqModeEnum::R_4900, {4800, 5000, 5200, 5400}},
        {MasterFreqModeEnum::R_5800, {5600, 5800, 6000}},
    };
    const std::vector<int> levels = {-105, -100, -95, -90, -85, -80, -75};
    for (const Case& c : cases) {
        BarScanResultPlot plot;
        setUp(plot);
        plot.setHistory(makeHistory(c.band, {}));
        EXPECT_EQ(plot.getXLabels(), c.labels) << static_cast<int>(c.band);
        EXPECT_EQ(plot.getYLabels(), levels);
        // Many resizes leave the labels of the current legend only.
        for (int i = 0; i < 5; ++i) {
            plot.setWidth(300 + 100 * i);
            plot.setTextSize(TEXT + i);
            QCoreApplication::sendPostedEvents();
        }
        EXPECT_EQ(plot.getXLabels(), c.labels) << static_cast<int>(c.band);
        EXPECT_EQ(plot.getYLabels(), levels);
    }
}

TEST(BarPlot, BadNumbersPaintSafely)
{
    WarningCatcher catcher;
    {
        BarScanResultPlot plot;
        setUp(plot);
        const auto odd = static_cast<SigTypeEnum>(42);
        plot.setHistory(makeHistory(MasterFreqModeEnum::R_1200,
                                    {
                                        {NaN, -75, SigTypeEnum::FPV},
                                        {1e30f, -75, SigTypeEnum::FPV},
                                        {-1e30f, -75, SigTypeEnum::FPV},
                                        {Inf, -75, SigTypeEnum::FPV},
                                        {-Inf, -75, SigTypeEnum::FPV},
                                        {900, NaN, SigTypeEnum::FPV},
                                        {1100, 1e30f, SigTypeEnum::FPV},
                                        {1300, -1e30f, SigTypeEnum::FPV},
                                        {1500, Inf, SigTypeEnum::DIG},
                                        {1550, -80, odd},
                                    },
                                    true));
        const QImage img = render(plot);
        EXPECT_EQ(px(img, 75, 280), BG);                        // NaN level: no bar
        EXPECT_EQ(px(img, 275, 20), colorOf(SigTypeEnum::FPV)); // 1e30: full height
        EXPECT_EQ(px(img, 475, 280), BG);                       // -1e30: no bar
        EXPECT_EQ(px(img, 675, 20), colorOf(SigTypeEnum::DIG)); // inf: full height
        EXPECT_EQ(px(img, 725, 120), "#ffffff");                // unknown type: white
        EXPECT_EQ(px(img, 5, 20), BG);                          // no stray frequency drawn
        EXPECT_EQ(px(img, 895, 20), BG);
    }
    {
        // Band not known (edges 0 and 0): points at 0 MHz cannot be scaled.
        BarScanResultPlot plot;
        setUp(plot);
        plot.setHistory(makeHistory(static_cast<MasterFreqModeEnum>(-1), {{0, -75, SigTypeEnum::FPV}}));
        EXPECT_TRUE(plot.getXLabels().empty());
        const QImage img = render(plot);
        EXPECT_EQ(px(img, 5, 20), BG);
        EXPECT_EQ(px(img, 450, 20), BG);
    }
    {
        // A band outside the vocabulary after a known one: empty range again.
        BarScanResultPlot plot;
        setUp(plot);
        plot.setHistory(makeHistory(MasterFreqModeEnum::R_1200, {{900, -75, SigTypeEnum::FPV}}));
        plot.setHistory(makeHistory(static_cast<MasterFreqModeEnum>(7), {{900, -75, SigTypeEnum::FPV}}));
        EXPECT_TRUE(plot.getXLabels().empty());
        const QImage img = render(plot);
        EXPECT_EQ(px(img, 75, 20), BG);
    }
    {
        // No size yet, then smaller than the label column: nothing to draw.
        BarScanResultPlot plot;
        plot.setTextSize(TEXT);
        plot.setHistory(makeHistory(MasterFreqModeEnum::R_1200, {{900, -75, SigTypeEnum::FPV}}));
        QCoreApplication::sendPostedEvents();
        QImage img(10, 10, QImage::Format_ARGB32);
        img.fill(Qt::magenta);
        QPainter painter(&img);
        plot.paint(&painter);
        plot.setWidth(10);
        plot.setHeight(10);
        QCoreApplication::sendPostedEvents();
        plot.paint(&painter);
        // Text sizes without a dash length or a font size.
        plot.setWidth(100);
        plot.setHeight(100);
        for (int size : {0, 3, -5, INT_MAX, INT_MIN, 1200000000}) {
            plot.setTextSize(size);
            QCoreApplication::sendPostedEvents();
            plot.paint(&painter);
        }
    }
    EXPECT_TRUE(WarningCatcher::warnings().empty()) << WarningCatcher::first();
}

TEST(BarPlot, ResizeRedrawsOnceAtNewSize)
{
    BarScanResultPlot plot;
    setUp(plot);
    plot.setHistory(makeHistory(MasterFreqModeEnum::R_1200, {{900, -75, SigTypeEnum::WIFI}}));
    QCoreApplication::sendPostedEvents();
    QSignalSpy images(&plot, &BarScanResultPlot::imageReady);
    QSignalSpy sizes(&plot, &BarScanResultPlot::sizeChanged);

    // Twice as wide: 2 pixels per MHz. The same text size written again.
    plot.setWidth(2 * PW + X0);
    plot.setTextSize(TEXT);
    EXPECT_EQ(sizes.count(), 1);
    EXPECT_EQ(images.count(), 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(images.count(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(images.count(), 1);

    QImage img = render(plot);
    ASSERT_EQ(img.width(), 2 * PW + X0);
    EXPECT_EQ(px(img, 139, 20), BG);
    EXPECT_EQ(px(img, 140, 20), colorOf(SigTypeEnum::WIFI));
    EXPECT_EQ(px(img, 159, 20), colorOf(SigTypeEnum::WIFI));
    EXPECT_EQ(px(img, 160, 20), BG);

    // A height change alone redraws too: a bar area of 150 rows, where the
    // level -90 is at row 75.
    plot.setHeight(PH / 2 + 2 * Y0);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(images.count(), 2);
    plot.setHistory(makeHistory(MasterFreqModeEnum::R_1200, {{900, -90, SigTypeEnum::WIFI}}));
    img = render(plot);
    EXPECT_EQ(px(img, 150, 74), BG);
    EXPECT_EQ(px(img, 150, 75), colorOf(SigTypeEnum::WIFI));
    EXPECT_EQ(px(img, 150, 140), colorOf(SigTypeEnum::WIFI));
}

TEST(BarPlot, HiddenPlotStoresHistoryAndDrawsWhenShown)
{
    BarScanResultPlot plot;
    setUp(plot);
    plot.setHistory(makeHistory(MasterFreqModeEnum::R_1200, {{900, -75, SigTypeEnum::WIFI}}));
    QSignalSpy images(&plot, &BarScanResultPlot::imageReady);
    plot.setVisible(false);
    plot.setHistory(makeHistory(MasterFreqModeEnum::R_1200, {{1100, -75, SigTypeEnum::FPV}}));
    EXPECT_EQ(images.count(), 0);
    plot.setVisible(true);
    EXPECT_EQ(images.count(), 1);
    const QImage img = render(plot);
    EXPECT_EQ(px(img, 75, 20), BG);
    EXPECT_EQ(px(img, 275, 20), colorOf(SigTypeEnum::FPV));
}
