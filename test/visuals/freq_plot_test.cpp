// The level-over-time plot: its geometry as pure functions (level scale,
// time-to-x, time labels, followed channel), and its cached layers painted
// offscreen (curve, legend, placeholder lines, redraw scheduling).

#include "freq-plot.h"

#include "history.h"
#include "plot-test-support.h"
#include "uptime.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();
const SigTypeEnum NONE = SigTypeEnum::NONE;
const SigTypeEnum WIFI = SigTypeEnum::WIFI;
const SigTypeEnum DIG = SigTypeEnum::DIG;
const SigTypeEnum FPV = SigTypeEnum::FPV;
const SigTypeEnum UNKNOWN = static_cast<SigTypeEnum>(17);

const QColor BACKGROUND(0x10, 0x10, 0x10);
const QColor BORDER(0x80, 0x80, 0x80);
const QColor TEXT(0x20, 0x40, 0xf0);
// The signal types' colours, as the plots' colour table gives them.
const QColor COLOUR_NONE(0x93, 0xcd, 0xdd);
const QColor COLOUR_WIFI(0x00, 0xb0, 0x50);
const QColor COLOUR_DIG(0xff, 0xc0, 0x00);
const QColor COLOUR_FPV(0xff, 0x00, 0x00);

struct Pt {
    float freq;
    float level;
    SigTypeEnum type;
};
using Scan = std::vector<Pt>;

History::Points points(const Scan& scan)
{
    History::Points out;
    for (const Pt& p : scan)
        out.push_back(std::make_shared<FreqScanResult>(
            FreqScanResultBuilder().freqMHz(p.freq).rssi(p.level).type(p.type).build()));
    return out;
}

// Waits for the next millisecond of the history's clock, so the next row gets
// a later time stamp than the last.
void nextMs()
{
    const int64_t t = Uptime::getMs();
    while (Uptime::getMs() == t) {
    }
}

// A history of the scans, oldest first; with distinctTimes every row gets
// its own time stamp, so a followed channel of two or more rows has a span.
History history(const std::vector<Scan>& scans, bool distinctTimes = false)
{
    History h(MasterFreqModeEnum::R_2400, History::DEFAULT_HISTORY_LEN);
    for (std::size_t i = 0; i < scans.size(); ++i) {
        if (distinctTimes && i > 0)
            nextMs();
        h.acceptScan(points(scans[i]));
    }
    return h;
}

// A visible plot of the given size with its first redraw done.
void setUp(FreqPlot& plot, qreal w = 400, qreal h = 300, int textSize = 10)
{
    plot.setSize(QSizeF(w, h));
    plot.setBackgroundColor(BACKGROUND);
    plot.setBorderColor(BORDER);
    plot.setTextColor(TEXT);
    plot.setTextSize(textSize);
    QCoreApplication::sendPostedEvents();
}

QImage render(FreqPlot& plot) { return plottest::paintOn(plot); }

// The colour at (x, y) of the plot area, which the item draws at (leftPad, topPad).
QRgb areaPixel(const QImage& img, const FreqPlot& plot, int x, int y)
{
    return img.pixel(plot.getLeftPad() + x, plot.getTopPad() + y);
}

bool contains(const QImage& img, const QColor& c)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == c.rgb())
                return true;
    return false;
}

TEST(FreqPlotGeometry, LevelScale)
{
    struct Case {
        float level;
        int y;
    };
    // heigth 300, lineWidth 2.
    const Case cases[] = {
        {-105, 0},   {-106, 0},   {NaN, 0},    {-Inf, 0},   {-1e30f, 0}, {-100, 50},  {-90, 150},
        {-75, 300},  {-74.9f, 298}, {-70, 298}, {1e30f, 298}, {Inf, 298},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FreqPlot::getY(c.level, 300, 2), c.y) << c.level;
}

TEST(FreqPlotGeometry, LabelWidth)
{
    const std::pair<int64_t, int> cases[] = {{-5, 0}, {0, 0}, {1, 6}, {9, 6}, {10, 12}, {999, 18}, {1000, 24}};
    for (const auto& [n, width] : cases)
        EXPECT_EQ(FreqPlot::getLabelWidth(n, 6), width) << n;
}

TEST(FreqPlotGeometry, TimeToX)
{
    struct Case {
        int64_t time, t0, span;
        int width, x;
    };
    const int64_t MAX = std::numeric_limits<int64_t>::max();
    const int64_t MIN = std::numeric_limits<int64_t>::min();
    const Case cases[] = {
        {1000, 1000, 3000, 300, 0},   // the oldest point at the left edge
        {4000, 1000, 3000, 300, 300}, // the newest at the right edge
        {2000, 1000, 3000, 300, 100},
        {3999, 1000, 3000, 300, 299},
        {0, 1000, 3000, 300, 0},      // outside the span: clamped to its ends
        {9000, 1000, 3000, 300, 300},
        {MAX, MIN, 3000, 300, 300},
        {MIN, MAX, 3000, 300, 0},
        {2000, 1000, 0, 300, 0},      // no span
        {2000, 1000, 3000, 0, 0},     // no width
        {2000, 1000, 3000, -40, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FreqPlot::timeToX(c.time, c.t0, c.span, c.width), c.x) << c.time << " " << c.span;
}

TEST(FreqPlotGeometry, TimeLabels)
{
    struct Case {
        int64_t span;
        bool seconds;
        int64_t total, div;
        std::vector<std::pair<int64_t, int>> labels; // value, x
    };
    // A plot area 300 wide, characters 6 wide.
    const Case cases[] = {
        // 2 s: the label 1 at two thirds of the width, where the curve's
        // point of 1 s age stands.
        {2999, true, 2, 1, {{0, 300}, {1, 200}}},
        {1500, true, 1, 1, {{0, 300}}},
        {1001, true, 1, 1, {{0, 300}}},
        // Milliseconds; the step widens 5, 10, 50, 100.
        {800, false, 800, 100, {{0, 300}, {100, 263}, {200, 225}, {300, 188}, {400, 150}, {500, 113}, {600, 75}, {700, 38}}},
        {1000, false, 1000, 100, {{0, 300}, {100, 270}, {200, 240}, {300, 210}, {400, 180}, {500, 150}, {600, 120}, {700, 90}, {800, 60}, {900, 30}}},
        // A minute: every 5 s.
        {60000, true, 60, 5, {{0, 300}, {5, 275}, {10, 250}, {15, 225}, {20, 200}, {25, 175}, {30, 150}, {35, 125}, {40, 100}, {45, 75}, {50, 50}, {55, 25}}},
        {3, false, 3, 1, {{0, 300}, {1, 200}, {2, 100}}},
    };
    for (const Case& c : cases) {
        const FreqPlot::TimeAxis axis = FreqPlot::timeAxis(c.span, 300, 6);
        EXPECT_EQ(axis.seconds, c.seconds) << c.span;
        EXPECT_EQ(axis.total, c.total) << c.span;
        EXPECT_EQ(axis.div, c.div) << c.span;
        std::vector<std::pair<int64_t, int>> labels;
        for (const auto& l : axis.labels) {
            labels.emplace_back(l.value, l.x);
            EXPECT_EQ(l.labelWidth, FreqPlot::getLabelWidth(l.value, 6));
        }
        EXPECT_EQ(labels, c.labels) << c.span;
    }
}

TEST(FreqPlotGeometry, TimeLabelsWithoutRoomOrSpan)
{
    EXPECT_TRUE(FreqPlot::timeAxis(0, 300, 6).labels.empty());
    EXPECT_TRUE(FreqPlot::timeAxis(-5, 300, 6).labels.empty());
    EXPECT_TRUE(FreqPlot::timeAxis(800, 0, 6).labels.empty());
    EXPECT_TRUE(FreqPlot::timeAxis(800, -20, 6).labels.empty());
    // Huge spans and a font without width still give a bounded label count.
    for (const int charW : {0, 6, 1000})
        for (const int64_t span : {int64_t(999), int64_t(1) << 40, std::numeric_limits<int64_t>::max()}) {
            const FreqPlot::TimeAxis axis = FreqPlot::timeAxis(span, 300, charW);
            EXPECT_GE(axis.labels.size(), 1u);
            EXPECT_LE(axis.labels.size(), 151u) << charW << " " << span;
            for (const auto& l : axis.labels) {
                EXPECT_GT(l.x, 0);
                EXPECT_LE(l.x, 300);
            }
        }
}

TEST(FreqPlotGeometry, FollowedChannel)
{
    struct Case {
        const char* name;
        Scan newest;
        int index;
        SigTypeEnum type;
    };
    const Case cases[] = {
        {"only typed point above -95 is the first", {{2400, -80, WIFI}, {2410, -90, NONE}, {2420, -99, DIG}}, 0, WIFI},
        {"strong NONE does not hide a weaker typed point", {{2400, -70, NONE}, {2410, -90, FPV}}, 1, FPV},
        {"-96 and NONE are never followed", {{2400, -96, WIFI}, {2410, -60, NONE}, {2420, -100, DIG}}, -1, NONE},
        {"-95 itself is not above the threshold", {{2400, -95, WIFI}}, -1, NONE},
        {"strongest typed wins", {{2400, -90, WIFI}, {2410, -80, DIG}, {2420, -85, FPV}}, 1, DIG},
        {"first on equal levels", {{2400, -85, WIFI}, {2410, -80, DIG}, {2420, -80, FPV}}, 1, DIG},
        {"NaN never wins, first", {{2400, NaN, WIFI}, {2410, -90, DIG}}, 1, DIG},
        {"NaN never wins, last", {{2400, -90, DIG}, {2410, NaN, WIFI}}, 0, DIG},
        {"only NaN", {{2400, NaN, WIFI}, {2410, NaN, DIG}}, -1, NONE},
        {"huge levels", {{2400, -1e30f, WIFI}, {2410, 1e30f, FPV}, {2420, Inf, DIG}}, 2, DIG},
        {"type outside the vocabulary is not NONE", {{2400, -80, UNKNOWN}}, 0, UNKNOWN},
        {"empty scan", {}, -1, NONE},
    };
    for (const Case& c : cases) {
        const FreqPlot::Followed f = FreqPlot::followChannel(history({c.newest}));
        EXPECT_EQ(f.index, c.index) << c.name;
        EXPECT_EQ(f.sigType, c.type) << c.name;
        EXPECT_EQ(f.points.size(), c.index < 0 ? 0u : 1u) << c.name;
        if (c.index >= 0) {
            EXPECT_EQ(f.freq, static_cast<int>(c.newest[c.index].freq)) << c.name;
        }
    }
    EXPECT_EQ(FreqPlot::followChannel(History()).index, -1);
}

TEST(FreqPlotGeometry, FollowedFrequencyIsClamped)
{
    const std::pair<float, int> cases[] = {
        {2412.9f, 2412}, {1e30f, 1000000000}, {-1e30f, -1000000000}, {Inf, 1000000000}, {NaN, -1000000000}};
    for (const auto& [freq, expected] : cases)
        EXPECT_EQ(FreqPlot::followChannel(history({{{freq, -80, WIFI}}})).freq, expected) << freq;
}

TEST(FreqPlotGeometry, FollowedPointsStopAtTypeChange)
{
    // Channel 1 (2410 MHz) is followed; its type in each row, oldest first.
    auto rows = [](const std::vector<SigTypeEnum>& types) {
        std::vector<Scan> scans;
        float level = -90;
        for (SigTypeEnum t : types)
            scans.push_back({{2400, -60, NONE}, {2410, level++, t}});
        return scans;
    };
    struct Case {
        const char* name;
        std::vector<SigTypeEnum> types;
        std::size_t count;
    };
    const Case cases[] = {
        {"ten rows of one type", std::vector<SigTypeEnum>(10, WIFI), 10},
        {"type change three rows back", {WIFI, WIFI, WIFI, WIFI, WIFI, WIFI, WIFI, DIG, WIFI, WIFI}, 2},
        {"NONE three rows back", {WIFI, WIFI, NONE, WIFI, WIFI}, 2},
        {"only the newest", {DIG, DIG, WIFI}, 1},
        {"more than ten scans keep ten rows", std::vector<SigTypeEnum>(12, FPV), 10},
    };
    for (const Case& c : cases) {
        const FreqPlot::Followed f = FreqPlot::followChannel(history(rows(c.types)));
        EXPECT_EQ(f.index, 1) << c.name;
        EXPECT_EQ(f.freq, 2410) << c.name;
        ASSERT_EQ(f.points.size(), c.count) << c.name;
        // Newest first: the levels fall by 1 dB per row back.
        for (std::size_t k = 1; k < f.points.size(); ++k)
            EXPECT_EQ(f.points[k].rssi, f.points[k - 1].rssi - 1) << c.name;
        FreqPlot plot;
        plot.setHistory(history(rows(c.types)));
        EXPECT_EQ(plot.getPoints().size(), c.count) << c.name;
    }
}

TEST(FreqPlotGeometry, UnknownTypeShowsAsNone)
{
    EXPECT_EQ(FreqPlot::knownType(UNKNOWN), NONE);
    EXPECT_EQ(FreqPlot::knownType(static_cast<SigTypeEnum>(-1)), NONE);
    EXPECT_EQ(FreqPlot::knownType(static_cast<SigTypeEnum>(SigType::length)), NONE);
    for (SigTypeEnum t : SigType::values())
        EXPECT_EQ(FreqPlot::knownType(t), t);
}

TEST(FreqPlotPaint, CurveAndLegendInTheSignalColour)
{
    struct Case {
        SigTypeEnum type;
        float level;
        QColor colour;
    };
    const Case cases[] = {
        {WIFI, -85, COLOUR_WIFI},
        {FPV, -70, COLOUR_FPV}, // above the scale: lineWidth below the top
        {DIG, -94.5f, COLOUR_DIG}, // just above the threshold
        {UNKNOWN, -85, COLOUR_NONE},
    };
    for (const Case& c : cases) {
        FreqPlot plot;
        setUp(plot);
        const Scan scan{{2400, -60, NONE}, {2412, c.level, c.type}};
        plot.setHistory(history({scan, scan, scan}, true));
        const QImage img = render(plot);
        const int ts = plot.getTextSize();
        const int width = plot.getPlotWidth();
        const int heigth = plot.getScaleHeight();
        ASSERT_GT(width, 100);
        ASSERT_GT(heigth, 100);

        // The legend square (ts, ts, ts, ts) of the plot area.
        for (int y = ts; y < 2 * ts; ++y)
            for (int x = ts; x < 2 * ts; ++x)
                ASSERT_EQ(areaPixel(img, plot, x, y), c.colour.rgb()) << x << "," << y;

        // A flat curve, lineWidth (2) thick, centred on heigth - getY(level).
        const int y = heigth - FreqPlot::getY(c.level, heigth, plot.getLineWidth());
        for (const int x : {1, width / 4, width / 2 + 3, 3 * width / 4, width - 2}) {
            EXPECT_EQ(areaPixel(img, plot, x, y - 1), c.colour.rgb()) << x;
            EXPECT_EQ(areaPixel(img, plot, x, y), c.colour.rgb()) << x;
            EXPECT_NE(areaPixel(img, plot, x, y - 8), c.colour.rgb()) << x;
            EXPECT_NE(areaPixel(img, plot, x, y + 8), c.colour.rgb()) << x;
        }
        if (c.level > FreqPlot::PLOT_MAX_Y) {
            EXPECT_EQ(y, plot.getLineWidth());
        }
    }
}

TEST(FreqPlotPaint, PlaceholderLinesWithFewerThanTwoPoints)
{
    const std::vector<std::pair<const char*, std::vector<Scan>>> cases = {
        {"no history", {}},
        {"one row", {{{2412, -80, WIFI}}}},
        {"nothing followed", {{{2412, -96, WIFI}, {2420, -70, NONE}}, {{2412, -96, WIFI}, {2420, -70, NONE}}}},
        {"type change one row back", {{{2412, -80, DIG}}, {{2412, -80, WIFI}}}},
    };
    for (const auto& [name, scans] : cases) {
        FreqPlot plot;
        setUp(plot);
        plot.setHistory(history(scans, true));
        EXPECT_LT(plot.getPoints().size(), 2u) << name;
        const QImage img = render(plot);
        const int width = plot.getPlotWidth();
        const int y = plot.getScaleHeight() / 12; // between the top two grid lines
        const int step = static_cast<int>(0.18 * width);
        for (int x = 0; x < width; x += step) {
            EXPECT_EQ(areaPixel(img, plot, x, y), BORDER.rgb()) << name << " x " << x;
            if (x + step / 2 < width) {
                EXPECT_EQ(areaPixel(img, plot, x + step / 2, y), BACKGROUND.rgb()) << name << " x " << x;
            }
        }
        for (const QColor& c : {COLOUR_WIFI, COLOUR_DIG})
            EXPECT_FALSE(contains(img, c)) << name;
    }
}

TEST(FreqPlotPaint, ExtremeNumbersDoNotBreakThePlot)
{
    FreqPlot plot;
    setUp(plot);
    plot.setLang(QStringLiteral("ru"));
    // Followed: channel 1 (+1e30 dBm at 1e30 MHz) of the newest row; the
    // older rows give it NaN, -1e30 and -infinite levels; the other channels
    // (NaN, or typed but -1e30, at NaN and -1e30 MHz) never win.
    plot.setHistory(history({{{NaN, NaN, WIFI}, {1e30f, NaN, FPV}, {-1e30f, Inf, DIG}},
                             {{NaN, NaN, WIFI}, {1e30f, -1e30f, FPV}, {-1e30f, NaN, DIG}},
                             {{NaN, NaN, WIFI}, {1e30f, -Inf, FPV}, {-1e30f, NaN, DIG}},
                             {{NaN, NaN, WIFI}, {1e30f, 1e30f, FPV}, {-1e30f, -1e30f, DIG}}},
                            true));
    ASSERT_EQ(plot.getPoints().size(), 4u);
    EXPECT_EQ(plot.getPoints().front().sigType, FPV);
    const QImage img = render(plot);
    EXPECT_TRUE(contains(img, COLOUR_FPV));

    plot.setHistory(history({{{NaN, NaN, WIFI}}, {{NaN, NaN, WIFI}}}, true));
    EXPECT_TRUE(plot.getPoints().empty());
    render(plot);
}

// Each level label stands whole left of the plot area at every text size the
// theme gives. Background and grid are transparent, so the labels' layer
// shows through the plot area wherever a label would run under it.
TEST(FreqPlotPaint, LevelLabelsStandWholeLeftOfThePlotArea)
{
    const std::vector<const char*> labels = {"-75", "-80", "-85", "-90", "-95", "-100", "-105"}; // top to bottom
    for (const int ts : {4, 6, 9, 10, 15, 20, 25}) {
        SCOPED_TRACE(testing::Message() << "text size " << ts);
        FreqPlot plot;
        plot.setSize(QSizeF(400, 700));
        plot.setBackgroundColor(Qt::transparent);
        plot.setBorderColor(Qt::transparent);
        plot.setTextColor(TEXT);
        plot.setTextSize(ts);
        QCoreApplication::sendPostedEvents();
        const QImage img = render(plot);
        plottest::expectWholeLabelsLeftOf(plottest::inkLines(img, 0, img.height()), labels, ts, plot.getLeftPad());
        EXPECT_EQ(plot.getPlotWidth(), 400 - plot.getLeftPad());
    }
}

// A followed channel is drawn only where the item leaves room for the level
// scale. Item and text sizes without room draw no curve and no legend, and
// raise no Qt warning; text sizes below 0 are laid out as 0, and text sizes
// far beyond any item (whose label sizes would overflow an int) leave no room.
TEST(FreqPlotPaint, SizesWithoutRoomDrawNoCurve)
{
    struct Case {
        qreal w, h;
        int textSize;
        bool curve;
    };
    const Case cases[] = {
        {0, 0, 10, false},
        {5, 5, 10, false},
        {400, 25, 10, false},  // the scale's height would be negative
        {400, 30, 10, false},  // and here zero
        {30, 300, 40, false},  // the label column is wider than the item
        {400, 300, 1200000000, false},
        {400, 300, std::numeric_limits<int>::max(), false},
        {400, 300, 0, true},
        {400, 300, -4, true},
        {400, 300, std::numeric_limits<int>::min(), true},
        {400, 40, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << ", text size " << c.textSize);
        plottest::WarningCatcher catcher;
        FreqPlot plot;
        setUp(plot, c.w, c.h, c.textSize);
        const Scan scan{{2412, -80, WIFI}};
        plot.setHistory(history({scan, scan}, true));
        EXPECT_EQ(plot.getTextSize(), c.textSize);
        EXPECT_LE(plot.getScaleHeight(), c.h);
        EXPECT_GE(plot.getLeftPad(), 0);
        EXPECT_GE(plot.getTopPad(), 0);
        if (c.w > 0 && c.h > 0) {
            EXPECT_EQ(contains(render(plot), COLOUR_WIFI), c.curve);
        } else {
            // An item of no size paints nothing at all.
            QImage img(10, 10, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            QPainter p(&img);
            plot.paint(&p);
            p.end();
            EXPECT_TRUE(plottest::inkLines(img, 0, img.height()).empty());
        }
        EXPECT_TRUE(plottest::WarningCatcher::warnings().empty()) << plottest::WarningCatcher::first();
    }
}

// The caption of a followed 2412 MHz WIFI channel reads "2412МГц WIFI" with
// the Russian translation, which gives the page's "language" text as "ru",
// and "2412MHz WIFI" without it: the caption's ink is that of the text drawn
// on its own in the caption's font.
TEST(FreqPlotPaint, CaptionInTheTranslationsLanguage)
{
#ifndef KORVANTIS_QM_FILE
    GTEST_SKIP() << "the translation is not built";
#else
    qmlRegisterType<FreqPlot>("freqPlot", 1, 0, "FreqPlot");
    const int ts = 12;
    const QColor red(0xff, 0, 0);
    const QFont captionFont = plottest::fontOfSize(ts * 3 / 2);
    const QImage ru = plottest::textImage(captionFont, QStringLiteral("2412МГц WIFI"), red);
    const QImage en = plottest::textImage(captionFont, QStringLiteral("2412MHz WIFI"), red);
    ASSERT_NE(ru, en); // the two texts can be told apart by their ink

    // The caption as painted, cut to its ink: the text colour's pixels above
    // the level scale's middle (the curve, the legend and the time labels lie
    // elsewhere or have no red in them).
    auto caption = [&](FreqPlot& plot) {
        const QImage img = render(plot);
        QImage text(img.size(), QImage::Format_ARGB32_Premultiplied);
        text.fill(Qt::transparent);
        for (int y = plot.getTopPad(); y < plot.getTopPad() + plot.getScaleHeight() / 2; ++y)
            for (int x = plot.getLeftPad(); x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                if (qRed(c) > 0 && qGreen(c) == 0 && qBlue(c) == 0)
                    text.setPixel(x, y, c);
            }
        const auto lines = plottest::inkLines(text, 0, text.height());
        EXPECT_EQ(lines.size(), 1u);
        if (lines.empty())
            return QImage();
        EXPECT_GT(lines[0].left, plot.getLeftPad() + 2 * ts);
        return text.copy(lines[0].left, lines[0].top, lines[0].width(), lines[0].bottom - lines[0].top + 1);
    };

    for (const bool translated : {true, false}) {
        SCOPED_TRACE(translated ? "with the translation" : "without it");
        QTranslator translator;
        if (translated) {
            ASSERT_TRUE(translator.load(QStringLiteral(KORVANTIS_QM_FILE)));
            ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
        }
        // The page's binding, in a document whose translation context is the page's.
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick 2.15\nimport freqPlot 1.0\n"
                          "FreqPlot { width: 500; height: 300; lang: qsTr(\"language\") }",
                          QUrl::fromLocalFile(QDir::temp().filePath(QStringLiteral("MainPage.qml"))));
        std::unique_ptr<QObject> object(component.create());
        QCoreApplication::removeTranslator(&translator);
        ASSERT_TRUE(object) << component.errorString().toStdString();
        auto* plot = qobject_cast<FreqPlot*>(object.get());
        ASSERT_NE(plot, nullptr);
        EXPECT_EQ(plot->getLang(), translated ? QStringLiteral("ru") : QStringLiteral("language"));

        plot->setBackgroundColor(Qt::transparent);
        plot->setBorderColor(Qt::transparent);
        plot->setTextColor(red);
        plot->setTextSize(ts);
        QCoreApplication::sendPostedEvents();
        const Scan scan{{2400, -60, NONE}, {2412.7f, -94, WIFI}};
        plot->setHistory(history({scan, scan}, true));
        EXPECT_TRUE(caption(*plot) == (translated ? ru : en));
    }
#endif
}

TEST(FreqPlotRedraw, ResizeAndTextSizeInOneTurnRedrawOnce)
{
    FreqPlot plot;
    setUp(plot);
    const Scan scan{{2412, -85, WIFI}};
    plot.setHistory(history({scan, scan}, true));
    QSignalSpy images(&plot, &FreqPlot::imageReady);

    plot.setWidth(500);
    plot.setHeight(320);
    plot.setTextSize(12);
    EXPECT_EQ(images.count(), 0); // queued to the next turn
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(images.count(), 1);
    EXPECT_EQ(plot.getTopPad(), 12);
    EXPECT_EQ(plot.getPlotWidth(), 500 - plot.getLeftPad());
    EXPECT_EQ(plot.getScaleHeight(), 320 - 12 - 24);
    QCoreApplication::processEvents();
    EXPECT_EQ(images.count(), 1);

    // Every write of the text size counts, even of the same value.
    QSignalSpy sizes(&plot, &FreqPlot::sizeChanged);
    plot.setTextSize(12);
    EXPECT_EQ(sizes.count(), 1);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(images.count(), 2);

    // The new layout is painted: the curve follows the new width.
    const QImage img = render(plot);
    const int y = plot.getScaleHeight() - FreqPlot::getY(-85, plot.getScaleHeight(), 2);
    EXPECT_EQ(areaPixel(img, plot, plot.getPlotWidth() - 3, y), COLOUR_WIFI.rgb());
}

TEST(FreqPlotRedraw, HiddenPlotDrawsItsHistoryWhenShown)
{
    FreqPlot plot;
    setUp(plot);
    QSignalSpy images(&plot, &FreqPlot::imageReady);
    plot.setVisible(false);
    const Scan scan{{2412, -85, FPV}};
    plot.setHistory(history({scan, scan}, true));
    EXPECT_EQ(images.count(), 0);
    EXPECT_FALSE(contains(render(plot), COLOUR_FPV));

    plot.setVisible(true);
    EXPECT_EQ(images.count(), 1);
    EXPECT_TRUE(contains(render(plot), COLOUR_FPV));

    plot.setHistory(history({scan, scan}, true));
    EXPECT_EQ(images.count(), 2);
}

TEST(FreqPlotQml, PropertiesAreBoundFromQml)
{
    qmlRegisterType<FreqPlot>("freqPlot", 1, 0, "FreqPlot");
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.15\nimport freqPlot 1.0\n"
                      "FreqPlot { width: 300; height: 200; textSize: 10; lineWidth: 3; lang: \"ru\";"
                      " backgroundColor: \"#101010\"; borderColor: \"#808080\"; textColor: \"#2040f0\" }",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    auto* plot = qobject_cast<FreqPlot*>(object.get());
    ASSERT_NE(plot, nullptr);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(plot->getTopPad(), 10);
    EXPECT_EQ(plot->getLineWidth(), 3);
    EXPECT_EQ(plot->getLang(), QStringLiteral("ru"));
    EXPECT_EQ(plot->getBackgroundColor(), BACKGROUND);
    EXPECT_EQ(plot->property("history").value<History>().getSize(), 0);
}

} // namespace
