// The history map painted offscreen: cell positions, levels and fading, its
// geometry helpers, odd detector numbers, and queued size redraws.
#include "hist-view.h"

#include "all-msgs.h"
#include "plot-test-support.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

namespace {

const QColor BG(0, 0, 0);
const QColor BORDER(128, 128, 128);
const QColor TEXT(255, 255, 255);
const QColor WIFI(0x00, 0xb0, 0x50);
const QColor FPV(0xff, 0x00, 0x00);
const QColor DIG(0xff, 0xc0, 0x00);
const QColor NONE(0x93, 0xcd, 0xdd);
constexpr int TEXT_SIZE = 10;
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

struct Pt {
    float freq;
    float rssi;
    SigTypeEnum type;
};

// The points of one SCAN_RESULT, as the history model hands them on.
History::Points scan(const std::vector<Pt>& pts)
{
    RecordList<FreqScanResult> list;
    for (const Pt& p : pts)
        list.push_back(std::make_shared<FreqScanResult>(
            FreqScanResultBuilder().freqMHz(p.freq).rssi(p.rssi).visible(true).type(p.type).build()));
    return ScanResultMsgBuilder().freqs(list).build().getFreqs();
}

void settle() { QCoreApplication::sendPostedEvents(); }

void setUp(HistView& v, double w, double h)
{
    v.setBackgroundColor(BG);
    v.setTextColor(TEXT);
    v.setBorderColor(BORDER);
    v.setLineWidth(2);
    v.setSize(QSizeF(w, h));
    v.setTextSize(TEXT_SIZE);
    settle();
}

QImage paintItem(HistView& v)
{
    QImage img(static_cast<int>(v.width()), static_cast<int>(v.height()),
               QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::magenta);
    QPainter p(&img);
    v.paint(&p);
    p.end();
    return img;
}

// A pixel of the map area (map coordinates).
QColor mapPixel(const QImage& img, const HistView& v, int x, int y)
{
    return img.pixelColor(v.layout().left + x, y);
}

bool near(const QColor& a, const QColor& b, int tol = 2)
{
    return std::abs(a.red() - b.red()) <= tol && std::abs(a.green() - b.green()) <= tol
        && std::abs(a.blue() - b.blue()) <= tol;
}

// colour with the given alpha over the black background.
QColor overBlack(const QColor& c, int alpha)
{
    return QColor(c.red() * alpha / 255, c.green() * alpha / 255, c.blue() * alpha / 255);
}

// Rows of the map area holding at least one pixel of the colour: {first, last}
// or {-1, -1}.
std::pair<int, int> rowsWith(const QImage& img, const HistView& v, const QColor& c)
{
    const auto& lay = v.layout();
    int top = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = lay.left; x < img.width(); ++x)
            if (img.pixelColor(x, y) == c) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    return {top, bottom};
}

std::string str(const QColor& c) { return c.name().toStdString(); }

} // namespace

TEST(HistViewGeometry, LabelStep)
{
    const double inf = std::numeric_limits<double>::infinity();
    // span, map width, charW, step
    const std::vector<std::tuple<double, int, int, int>> cases = {
        {200, 800, 6, 10},  {200, 5760, 6, 1},  {200, 5759, 6, 5},  {200, 1152, 6, 5},
        {200, 1151, 6, 10}, {900, 800, 6, 50},  {660, 800, 6, 50},  {630, 400, 8, 100},
        {200, 0, 6, 1},     {200, -50, 6, 1},   {0, 800, 6, 1},     {-200, 800, 6, 1},
        {NaN, 800, 6, 1},   {inf, 800, 6, 1},   {200, 800, 0, 1},
    };
    for (const auto& [span, width, charW, div] : cases)
        EXPECT_EQ(HistView::labelStep(span, width, charW), div)
            << "span " << span << " width " << width << " charW " << charW;
    // A huge span stops before the step overflows.
    EXPECT_GT(HistView::labelStep(2e30, 800, 6), 100000000);
}

TEST(HistViewGeometry, LevelsAndAlphas)
{
    const float inf = std::numeric_limits<float>::infinity();
    // rssi, whole-dB level of the cell
    const std::vector<std::pair<float, int>> levels = {
        {-90.0f, -90}, {-90.7f, -90}, {-75.0f, -75}, {-60.0f, -75}, {1e30f, -75}, {inf, -75},
        {-100.0f, -100}, {-101.0f, -101}, {-1e30f, -105}, {-inf, -105}, {NaN, -105},
    };
    for (const auto& [rssi, level] : levels)
        EXPECT_EQ(HistView::cellLevel(rssi), level) << rssi;

    // -100 dB at the top, -75 dB the last band, weaker levels above the map.
    EXPECT_EQ(HistView::levelY(-100, 11), 0);
    EXPECT_EQ(HistView::levelY(-75, 11), 275);
    EXPECT_EQ(HistView::levelY(-101, 11), -11);
    EXPECT_EQ(HistView::layoutFor(500, 320, TEXT_SIZE, 6, {}).dH, 300 / 26);

    const int alphas[] = {25, 51, 76, 102, 127, 153, 178, 204, 229, 255};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(HistView::rampAlpha(i, 10), alphas[i]) << i;
    EXPECT_EQ(HistView::rampAlpha(0, 1), 255);
    EXPECT_EQ(HistView::rampAlpha(0, 0), 0);

    // row, rows shown, history length, ramp colour
    const std::vector<std::tuple<int, int, int, int>> ramp = {
        {0, 10, 10, 0}, {9, 10, 10, 9}, {0, 3, 10, 7}, {2, 3, 10, 9},
        {0, 12, 10, 0}, {11, 12, 10, 9}, {0, 1, 0, -1}, {0, 0, 0, -1},
    };
    for (const auto& [r, rows, len, idx] : ramp)
        EXPECT_EQ(HistView::rampIndex(r, rows, len), idx) << r << " of " << rows << " len " << len;
}

TEST(HistViewGeometry, AxesThatCannotBeScaled)
{
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<std::vector<float>> axes = {
        {}, {2400}, {2400, 2400}, {2550, 2350}, {NaN, 2400}, {2400, NaN}, {2400, inf}, {-inf, 2400},
    };
    for (const auto& axis : axes) {
        const auto lay = HistView::layoutFor(824, 320, TEXT_SIZE, 6, axis);
        EXPECT_FALSE(lay.scalable) << axis.size();
        EXPECT_EQ(lay.dXByFreq, 0.0f);
        EXPECT_TRUE(HistView::gridFreqs(lay).empty());
        EXPECT_EQ(HistView::cellX(0, axis.empty() ? 0 : axis[0], 400, lay), 0);
    }
    // A map of no width does not scale either.
    EXPECT_FALSE(HistView::layoutFor(20, 320, TEXT_SIZE, 6, {2350, 2550}).scalable);

    const auto lay = HistView::layoutFor(824, 320, TEXT_SIZE, 6, {2350, 2550});
    EXPECT_TRUE(lay.scalable);
    EXPECT_EQ(lay.width, 800);
    EXPECT_EQ(lay.div, 10);
    EXPECT_EQ(HistView::gridFreqs(lay).size(), 21u);
    EXPECT_EQ(HistView::cellX(20, 2550, 38, lay), 762); // the last cell stays inside

    // An enormous span keeps the grid to at most one line per pixel.
    const auto wide = HistView::layoutFor(824, 320, TEXT_SIZE, 6, {-1e30f, 1e30f});
    EXPECT_LE(HistView::gridFreqs(wide).size(), 801u);
}

// Each level label stands whole left of the map at every text size the
// theme gives. Background and grid are transparent, so the labels' layer
// shows through the map wherever a label would run under it.
TEST(HistView, LevelLabelsStandWholeLeftOfTheMap)
{
    const std::vector<const char*> labels = {"-95", "-90", "-85", "-80", "-75"}; // top to bottom
    for (const int ts : {4, 6, 9, 10, 15, 20, 25}) {
        SCOPED_TRACE(testing::Message() << "text size " << ts);
        HistView v;
        v.setSize(QSizeF(400, 700));
        v.setBackgroundColor(Qt::transparent);
        v.setBorderColor(Qt::transparent);
        v.setTextColor(TEXT);
        v.setTextSize(ts);
        v.setHistory(History(MasterFreqModeEnum::R_2400, 10));
        settle();
        const QImage img = plottest::paintOn(v);
        const auto& lay = v.layout();
        // The frequency labels lie below the map.
        plottest::expectWholeLabelsLeftOf(plottest::inkLines(img, 0, lay.height), labels, ts, lay.left);
        EXPECT_EQ(lay.width, 400 - lay.left);
    }
}

TEST(HistView, TenRowsFadeFromOldestToNewest)
{
    HistView v;
    setUp(v, 400, 320);
    // Ten rows of one channel, each at its own level so every cell shows.
    History h(MasterFreqModeEnum::R_2400, 10);
    for (int r = 0; r < 10; ++r)
        h.acceptScan(scan({{2400.0f, -99.0f + 2 * r, SigTypeEnum::WIFI}}));
    v.setHistory(h);
    settle();
    const QImage img = paintItem(v);
    const auto& lay = v.layout();
    ASSERT_GE(lay.dH, 6);
    ASSERT_FALSE(lay.scalable); // one channel: cells by index

    const int alphas[] = {25, 51, 76, 102, 127, 153, 178, 204, 229, 255};
    for (int r = 0; r < 10; ++r) {
        const int y = HistView::levelY(-99 + 2 * r, lay.dH) + lay.dH / 2;
        const QColor got = mapPixel(img, v, lay.width / 2, y);
        EXPECT_TRUE(near(got, overBlack(WIFI, alphas[r])))
            << "row " << r << ": " << str(got) << " want " << str(overBlack(WIFI, alphas[r]));
    }
    // Between the cells the background stays.
    EXPECT_EQ(mapPixel(img, v, lay.width / 2, HistView::levelY(-98, lay.dH) + lay.dH / 2), BG);
}

TEST(HistView, StrongLevelsDrawInTheLastBandWeakOnesAreNotSeen)
{
    HistView v;
    // A map 300 pixels high: with 25 bands the -75 dB band would start at 300.
    setUp(v, 400, 300 + 2 * TEXT_SIZE);
    History h(MasterFreqModeEnum::R_2400, 10);
    h.acceptScan(scan({{2400.0f, -75.0f, SigTypeEnum::WIFI},
                       {2410.0f, -60.0f, SigTypeEnum::FPV},
                       {2420.0f, -101.0f, SigTypeEnum::DIG}}));
    v.setHistory(h);
    const QImage img = paintItem(v);
    const auto& lay = v.layout();
    ASSERT_EQ(lay.height, 300);
    const int top = HistView::levelY(-75, lay.dH);
    ASSERT_LT(top + lay.dH, lay.height);

    for (const QColor& c : {WIFI, FPV}) {
        const auto [first, last] = rowsWith(img, v, c);
        EXPECT_EQ(first, top + 1) << str(c); // the -75 dB grid line covers the top row
        EXPECT_EQ(last, top + lay.dH - 1) << str(c);
    }
    EXPECT_EQ(rowsWith(img, v, DIG).first, -1);
}

TEST(HistView, CellsStandAtTheirFrequencyOnTheGrid)
{
    HistView v;
    setUp(v, 200, 320);
    v.setSize(QSizeF(v.layout().left + 1000, 320));
    settle();
    // The 2.4 GHz band's widest plan, 2350 to 2550 MHz every 10 MHz; three
    // channels heard, the rest too weak to show.
    std::vector<Pt> pts;
    for (int j = 0; j <= 20; ++j)
        pts.push_back({2350.0f + 10 * j, (j == 5 || j == 10 || j == 20) ? -90.0f : -101.0f,
                       SigTypeEnum::WIFI});
    History h(MasterFreqModeEnum::R_2400, 10);
    h.acceptScan(scan(pts));
    v.setHistory(h);
    const QImage img = paintItem(v);
    const auto& lay = v.layout();
    ASSERT_EQ(lay.width, 1000);
    ASSERT_TRUE(lay.scalable);
    const int cellW = 1000 / 21;
    const int yCell = HistView::levelY(-90, lay.dH) + lay.dH / 2;
    const int yEmpty = HistView::levelY(-98, lay.dH) + lay.dH / 2;

    for (const int j : {5, 10}) {
        const int x = 5 * 10 * j; // 1000 pixels over 200 MHz
        if ((10 * j) % lay.div == 0) {
            EXPECT_EQ(mapPixel(img, v, x, yEmpty), BORDER) << "grid line of channel " << j;
            EXPECT_EQ(mapPixel(img, v, x, yCell), BORDER) << "grid over channel " << j;
        }
        EXPECT_NE(mapPixel(img, v, x - 2, yCell), WIFI) << "before channel " << j;
        EXPECT_EQ(mapPixel(img, v, x + 1, yCell), WIFI) << "start of channel " << j;
        EXPECT_EQ(mapPixel(img, v, x + cellW - 1, yCell), WIFI) << "end of channel " << j;
        EXPECT_NE(mapPixel(img, v, x + cellW, yCell), WIFI) << "after channel " << j;
    }
    // The last channel's cell ends at the map's right edge.
    const int last = 1000 - cellW;
    EXPECT_NE(mapPixel(img, v, last - 1, yCell), WIFI);
    EXPECT_EQ(mapPixel(img, v, last, yCell), WIFI);
    EXPECT_EQ(mapPixel(img, v, last + 40, yCell), WIFI);
    // The grid has a line at every label step.
    for (int f = 0; f < 200; f += lay.div)
        EXPECT_EQ(mapPixel(img, v, 5 * f, yEmpty), BORDER) << f;
}

// Text sizes far beyond any item, whose label sizes would overflow an int,
// leave no room for the map; text sizes below 0 are laid out as 0. Nothing
// raises a Qt warning.
TEST(HistView, TextSizesBeyondTheItemLeaveNoMap)
{
    struct Case {
        int textSize;
        bool map;
    };
    const Case cases[] = {
        {1200000000, false}, {std::numeric_limits<int>::max(), false}, {1000, false},
        {0, true},           {-4, true},                               {std::numeric_limits<int>::min(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "text size " << c.textSize);
        plottest::WarningCatcher catcher;
        HistView v;
        setUp(v, 400, 320);
        v.setTextSize(c.textSize);
        History h(MasterFreqModeEnum::R_2400, 10);
        h.acceptScan(scan({{2350.0f, -82.0f, SigTypeEnum::WIFI}, {2550.0f, -82.0f, SigTypeEnum::WIFI}}));
        v.setHistory(h);
        settle();
        const QImage img = paintItem(v);
        const auto& lay = v.layout();
        EXPECT_EQ(v.getTextSize(), c.textSize);
        EXPECT_GE(lay.bottom, 0);
        EXPECT_LE(lay.height, lay.h);
        EXPECT_GE(lay.left, 0);
        EXPECT_EQ(lay.height > 0, c.map);
        EXPECT_EQ(rowsWith(img, v, WIFI).first >= 0, c.map);
        EXPECT_TRUE(plottest::WarningCatcher::warnings().empty()) << plottest::WarningCatcher::first();

        const auto pure = HistView::layoutFor(400, 320, c.textSize, 6, {2350, 2550});
        EXPECT_GE(pure.bottom, 0);
        EXPECT_LE(pure.height, 320);
    }
}

TEST(HistView, OddDetectorNumbersDrawSafely)
{
    const float inf = std::numeric_limits<float>::infinity();
    const auto badType = static_cast<SigTypeEnum>(17);

    // Levels: the strong ones in the last band, NaN and the very weak unseen,
    // an unknown signal type in the colours of NONE.
    {
        HistView v;
        setUp(v, 400, 320);
        History h(MasterFreqModeEnum::R_2400, 10);
        h.acceptScan(scan({{2350.0f, NaN, SigTypeEnum::WIFI},
                           {2400.0f, 1e30f, SigTypeEnum::FPV},
                           {2450.0f, -1e30f, SigTypeEnum::DIG},
                           {2500.0f, -inf, SigTypeEnum::WIFI},
                           {2550.0f, -82.0f, badType}}));
        v.setHistory(h);
        const QImage img = paintItem(v);
        const int top = HistView::levelY(-75, v.layout().dH);
        EXPECT_EQ(rowsWith(img, v, FPV).first, top + 1); // below the -75 dB grid line
        EXPECT_EQ(rowsWith(img, v, WIFI).first, -1);
        EXPECT_EQ(rowsWith(img, v, DIG).first, -1);
        EXPECT_EQ(rowsWith(img, v, NONE).first, HistView::levelY(-82, v.layout().dH));
    }

    // Axes without a usable span: the cells still show, by index.
    const std::vector<std::vector<float>> axes = {
        {2400}, {2400, 2400}, {NaN, 2400}, {2400, inf}, {-1e30f, 1e30f}, {2550, 2350},
    };
    for (const auto& axis : axes) {
        HistView v;
        setUp(v, 400, 320);
        std::vector<Pt> pts;
        for (const float f : axis)
            pts.push_back({f, -82.0f, SigTypeEnum::WIFI});
        History h(MasterFreqModeEnum::R_2400, 10);
        h.acceptScan(scan(pts));
        v.setHistory(h);
        settle();
        const QImage img = paintItem(v);
        EXPECT_EQ(rowsWith(img, v, WIFI).first, HistView::levelY(-82, v.layout().dH))
            << axis.size() << " points from " << axis.front();
    }

    // A band not known: no axis, the item paints its background only; a band
    // outside the vocabulary takes the scan's axis.
    {
        HistView v;
        setUp(v, 400, 320);
        v.setHistory(History(static_cast<MasterFreqModeEnum>(9), 10));
        EXPECT_TRUE(v.getHistoryFreqs().empty());
        const QImage blank = paintItem(v);
        EXPECT_EQ(blank.pixelColor(200, 100), BG);

        History h(static_cast<MasterFreqModeEnum>(-1), 10);
        h.acceptScan(scan({{2400.0f, -82.0f, SigTypeEnum::WIFI}, {2410.0f, -82.0f, SigTypeEnum::WIFI}}));
        v.setHistory(h);
        EXPECT_NE(rowsWith(paintItem(v), v, WIFI).first, -1);
    }

    // A history longer than its length and one of length 0 draw nothing odd.
    {
        HistView v;
        setUp(v, 400, 320);
        History h(MasterFreqModeEnum::R_2400, 0);
        h.acceptScan(scan({{2400.0f, -82.0f, SigTypeEnum::WIFI}}));
        v.setHistory(h);
        EXPECT_EQ(rowsWith(paintItem(v), v, WIFI).first, -1);
    }
}

TEST(HistView, AxisFollowsTheHistory)
{
    HistView v;
    setUp(v, 400, 320);
    QSignalSpy freqs(&v, &HistView::freqsChanged);

    // An empty history of a band gives the band's widest channel plan.
    v.setHistory(History(MasterFreqModeEnum::R_2400, 10));
    EXPECT_EQ(freqs.count(), 1);
    ASSERT_EQ(v.getHistoryFreqs().size(), 21u);
    EXPECT_EQ(v.getHistoryFreqs().front(), 2350.0f);

    // Same length and ends: the axis and the labels stay.
    std::vector<Pt> pts;
    for (int j = 0; j <= 20; ++j)
        pts.push_back({j == 3 ? 2381.0f : 2350.0f + 10 * j, -82.0f, SigTypeEnum::WIFI});
    History h(MasterFreqModeEnum::R_2400, 10);
    h.acceptScan(scan(pts));
    v.setHistory(h);
    EXPECT_EQ(freqs.count(), 1);
    EXPECT_EQ(v.getHistoryFreqs()[3], 2380.0f);

    // Another plan in the band: the axis and the labels follow.
    History std24(MasterFreqModeEnum::R_2400, 10);
    std24.acceptScan(scan({{2400.0f, -82.0f, SigTypeEnum::WIFI}, {2484.0f, -82.0f, SigTypeEnum::WIFI}}));
    v.setHistory(std24);
    EXPECT_EQ(freqs.count(), 2);
    EXPECT_EQ(v.getHistoryFreqs(), (std::vector<float>{2400.0f, 2484.0f}));
}

TEST(HistView, ResizeAndTextSizeInOneTurnRedrawOnce)
{
    HistView v;
    setUp(v, 400, 320);
    History h(MasterFreqModeEnum::R_2400, 10);
    h.acceptScan(scan({{2350.0f, -82.0f, SigTypeEnum::WIFI}, {2550.0f, -82.0f, SigTypeEnum::WIFI}}));
    v.setHistory(h);
    settle();
    QSignalSpy images(&v, &HistView::imageReady);

    v.setWidth(600);
    v.setTextSize(TEXT_SIZE);
    EXPECT_EQ(images.count(), 0); // queued to the next turn
    settle();
    EXPECT_EQ(images.count(), 1);
    const auto& lay = v.layout();
    EXPECT_EQ(lay.w, 600);
    EXPECT_EQ(lay.width, 600 - lay.left);
    const QImage img = paintItem(v);
    const int y = HistView::levelY(-98, lay.dH) + lay.dH / 2;
    EXPECT_EQ(mapPixel(img, v, lay.width - 2, y), BORDER); // the frame at the new right edge
    EXPECT_EQ(rowsWith(img, v, WIFI).first, HistView::levelY(-82, lay.dH));

    // A write of the same text size alone redraws too.
    v.setTextSize(TEXT_SIZE);
    settle();
    EXPECT_EQ(images.count(), 2);
}

TEST(HistView, HiddenItemDrawsItsHistoryWhenShown)
{
    HistView v;
    setUp(v, 400, 320);
    v.setVisible(false);
    QSignalSpy images(&v, &HistView::imageReady);
    History h(MasterFreqModeEnum::R_2400, 10);
    h.acceptScan(scan({{2350.0f, -82.0f, SigTypeEnum::FPV}, {2550.0f, -82.0f, SigTypeEnum::FPV}}));
    v.setHistory(h);
    settle();
    EXPECT_EQ(images.count(), 0);
    EXPECT_EQ(rowsWith(paintItem(v), v, FPV).first, -1);

    v.setVisible(true);
    EXPECT_EQ(images.count(), 1);
    EXPECT_EQ(rowsWith(paintItem(v), v, FPV).first, HistView::levelY(-82, v.layout().dH));
}
