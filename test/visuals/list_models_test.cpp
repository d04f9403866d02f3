// The band model, the strongest-signals model and the plot list model: rows
// and roles built from CONFIG and SCAN_RESULT messages, edits from the QML,
// and refusal of rows and values outside the model.
#include "config-msg-handler.h"
#include "config-msg.h"
#include "history-list-model.h"
#include "history.h"
#include "freq-plot-model.h"
#include "msg-holder.h"
#include "plot-list-model.h"
#include "ranges-list-model.h"
#include "scan-result-msg.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using F = FreqModeEnum;

MsgHolder config(ProtoEnum proto, std::vector<FreqModeEnum> ranges)
{
    return MsgHolder(std::make_shared<ConfigMsg>(ConfigMsgBuilder().proto(proto).ranges(ranges).build()));
}

std::shared_ptr<FreqScanResult> point(float freq, float rssi, SigTypeEnum type)
{
    return std::make_shared<FreqScanResult>(FreqScanResultBuilder().freqMHz(freq).rssi(rssi).type(type).build());
}

MsgHolder scan(RecordList<FreqScanResult> points)
{
    return MsgHolder(std::make_shared<ScanResultMsg>(ScanResultMsgBuilder().freqs(points).build()));
}

struct BandRow {
    int intRange;
    int valueRange;
    QString stringMode;
    QString stringRange;
};

std::vector<BandRow> rows(const RangesListModel& m)
{
    std::vector<BandRow> out;
    for (int r = 0; r < m.rowCount(); ++r) {
        const QModelIndex i = m.index(r);
        out.push_back({m.data(i, RangesListModel::IntRangeRole).toInt(),
                       m.data(i, RangesListModel::ValueRangeRole).toInt(),
                       m.data(i, RangesListModel::StringModeRole).toString(),
                       m.data(i, RangesListModel::StringRangeRole).toString()});
    }
    return out;
}

std::vector<int> positions(const RangesListModel& m)
{
    std::vector<int> out;
    for (const auto& row : rows(m))
        out.push_back(row.valueRange);
    return out;
}

void expectRows(const RangesListModel& m, const std::vector<BandRow>& expected)
{
    const auto got = rows(m);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t r = 0; r < got.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(got[r].intRange, expected[r].intRange);
        EXPECT_EQ(got[r].valueRange, expected[r].valueRange);
        EXPECT_EQ(got[r].stringMode, expected[r].stringMode);
        EXPECT_EQ(got[r].stringRange, expected[r].stringRange);
    }
}

} // namespace

// A CONFIG for Q4 builds three band rows and resets the model once. Each chosen mode marks its
// band at position 1 or 2, and bands with no chosen mode read intRange -1, position 0 and an empty
// frequency text.
TEST(RangesListModel, Q4ConfigMarksFirstAndSecondModes)
{
    RangesListModel m;
    QSignalSpy resets(&m, &QAbstractItemModel::modelReset);
    m.setConfig(config(ProtoEnum::Q4, {F::STD_2400, F::EXT_5800}));

    EXPECT_EQ(resets.count(), 1);
    // The label gains a "+" only where the band's second mode is chosen, as "5.8+" here and "1.2+"
    // in the Q5 test show. The "4.9" row with nothing chosen keeps its plain label.
    expectRows(m, {{2, 1, "2.4", "2400-2484"}, {-1, 0, "4.9", ""}, {7, 2, "5.8+", "5470-6100"}});
    // getRanges lists the enumerator values of the marked modes in row order, and getNumRanges
    // counts them.
    EXPECT_EQ(m.getRanges(), (QList<int>{2, 7}));
    EXPECT_EQ(m.getNumRanges(), 2);
    const auto roles = m.roleNames();
    // The custom roles are numbered from Qt::UserRole (256) in the order intRange, valueRange,
    // stringMode, stringRange. The display role is kept beside them.
    EXPECT_EQ(roles.value(256), "intRange");
    EXPECT_EQ(roles.value(257), "valueRange");
    EXPECT_EQ(roles.value(258), "stringMode");
    EXPECT_EQ(roles.value(259), "stringRange");
    EXPECT_TRUE(roles.contains(Qt::DisplayRole));
}

// A CONFIG of another protocol version replaces the rows: Q5 has four bands, with 1.2 in front.
TEST(RangesListModel, Q5ConfigRebuildsRowsAndEveryConfigMarksAnew)
{
    RangesListModel m;
    m.setConfig(config(ProtoEnum::Q4, {F::EXT_2400}));
    ASSERT_EQ(m.rowCount(), 3);

    m.setConfig(config(ProtoEnum::Q5, {F::EXT_1200, F::STD_4900}));
    expectRows(m, {{1, 2, "1.2+", "830-1730"},
                   {-1, 0, "2.4", ""},
                   {4, 1, "4.9", "5150-5354"},
                   {-1, 0, "5.8", ""}});

    // Same version: the rows stay, the marks follow the new CONFIG only.
    QSignalSpy resets(&m, &QAbstractItemModel::modelReset);
    m.setConfig(config(ProtoEnum::Q5, {F::STD_5800}));
    // Even with the row count unchanged, the second CONFIG of the same version still resets the
    // model exactly once.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(positions(m), (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(m.getRanges(), (QList<int>{6}));
}

TEST(RangesListModel, ModesOfNoBandAreIgnoredAndALaterModeOfABandWins)
{
    RangesListModel m;
    m.setConfig(config(ProtoEnum::Q4, {F::CUSTOM, F::STD_4900, F::EXT_4900, F::STD_1200}));
    // STD_1200 belongs to no band of Q4; CUSTOM to no band at all.
    EXPECT_EQ(positions(m), (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(m.getRanges(), (QList<int>{5}));
    EXPECT_EQ(m.getNumRanges(), 1);
}

// None of the three inputs is a CONFIG of a known version, so no reset happens and the model stays
// empty.
TEST(RangesListModel, EmptyModelAndOtherMessages)
{
    RangesListModel m;
    QSignalSpy resets(&m, &QAbstractItemModel::modelReset);
    m.setConfig(MsgHolder());
    m.setConfig(scan({point(2412, -80, SigTypeEnum::WIFI)}));
    auto badProto = std::make_shared<ConfigMsg>();
    // A value cast outside the enumeration gives a CONFIG whose version matches no band table.
    badProto->setProto(static_cast<ProtoEnum>(7));
    m.setConfig(MsgHolder(badProto));

    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_TRUE(m.getRanges().isEmpty());
    EXPECT_EQ(m.getNumRanges(), 0);
    // A row that does not exist yields an invalid QVariant rather than a default value.
    EXPECT_FALSE(m.data(m.index(0), RangesListModel::StringModeRole).isValid());
}

// A CONFIG whose version cannot be read keeps the window's layout: the
// handler's version, the band rows, the plot rows and the histories stay as
// the last readable CONFIG made them. Its readable fields are taken, its
// bands by the handler and the band switches alike.
TEST(ConfigWithoutReadableVersion, KeepsVersionAndRowsAndTakesTheBands)
{
    ConfigMsgHandler handler;
    RangesListModel ranges;
    PlotListModel plots;
    HistoryListModel histories;
    const MsgHolder q5 = config(ProtoEnum::Q5, {F::EXT_1200, F::STD_2400, F::EXT_5800});
    // All four consumers first take the same readable Q5 CONFIG, and one WIFI point then fills the
    // 2.4 GHz history so that its survival can be checked.
    handler.accept(q5);
    ranges.setConfig(q5);
    plots.setConfig(q5);
    histories.setConfig(q5);
    histories.acceptScanResult(scan({point(2412, -70, SigTypeEnum::WIFI)}));
    // EXT_1200 puts the 1.2 band at 2, STD_2400 the 2.4 band at 1, and EXT_5800 the 5.8 band at 2.
    // The 4.9 band stays off.
    ASSERT_EQ(positions(ranges), (std::vector<int>{2, 1, 0, 2}));
    ASSERT_EQ(plots.rowCount(), 4);
    ASSERT_EQ(histories.rowCount(), 4);

    // The five variants have the proto key missing, numeric, an unknown name, the wrong case, or
    // null. The other keys stay readable.
    for (const char* proto : {"", "\"proto\":7,", "\"proto\":\"Q7\",", "\"proto\":\"q5\",", "\"proto\":null,"}) {
        SCOPED_TRACE(proto);
        const std::string text = std::string("{") + proto + "\"ranges\":[\"STD_1200\"],\"atten\":3,\"type\":\"CONFIG\"}";
        const MsgHolder unreadable(Msg::parseJson(text));
        ASSERT_TRUE(unreadable.getMsg());
        // Q5 is given again each pass, because the previous pass's unreadable CONFIG changed the
        // marks and the handler's fields.
        handler.accept(q5);
        ranges.setConfig(q5);
        // The spy starts after the readable Q5, so it counts only what the unreadable CONFIG
        // triggers.
        QSignalSpy protoChanged(&handler, &ConfigMsgHandler::protoChanged);
        handler.accept(unreadable);
        ranges.setConfig(unreadable);
        plots.setConfig(unreadable);
        histories.setConfig(unreadable);
        EXPECT_EQ(handler.getProto(), static_cast<int>(ProtoEnum::Q5));
        EXPECT_EQ(protoChanged.count(), 0);
        EXPECT_EQ(handler.getAtten(), 3) << "the readable fields are taken";
        // STD_1200 lands on row 0, the 1.2 band of the kept Q5 layout, at position 1. All other
        // marks are cleared.
        EXPECT_EQ(positions(ranges), (std::vector<int>{1, 0, 0, 0}));
        EXPECT_EQ(ranges.getRanges(), handler.getRanges());
        EXPECT_EQ(plots.rowCount(), 4);
        ASSERT_EQ(histories.rowCount(), 4);
        // Row 1 is the 2.4 GHz history that received the point fed before the loop.
        EXPECT_FALSE(histories.getHistory(1).getHistoryLevels().empty())
            << "the 2.4 GHz history is kept";
    }
}

// The test expects row 0 to carry no flags and rows 1 and 2 to be editable. Row 3 lies past Q4's
// three rows, and neither it nor an invalid index carries flags.
TEST(RangesListModel, FlagsEditableFromTheSecondRow)
{
    RangesListModel m;
    m.setConfig(config(ProtoEnum::Q4, {F::STD_2400}));
    EXPECT_EQ(m.flags(m.index(0)), Qt::NoItemFlags);
    EXPECT_TRUE(m.flags(m.index(1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m.flags(m.index(2)) & Qt::ItemIsEditable);
    EXPECT_EQ(m.flags(m.index(3)), Qt::NoItemFlags);
    EXPECT_EQ(m.flags(QModelIndex()), Qt::NoItemFlags);
}

// Writing position 0 to the only active band does not leave every band off. A band at 1 stays at
// 1, and a band at 2 drops to 1.
TEST(RangesListModel, WritingPositions)
{
    struct Case {
        const char* name;
        std::vector<FreqModeEnum> ranges;
        int row;
        int position;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"last active band at 1 stays on", {F::STD_2400}, 0, 0, {1, 0, 0}},
        {"last active band at 2 goes to 1", {F::EXT_2400}, 0, 0, {1, 0, 0}},
        {"one of two active bands switches off", {F::STD_2400, F::EXT_5800}, 0, 0, {0, 0, 2}},
        {"off band to its second mode", {F::STD_2400}, 1, 2, {1, 2, 0}},
        {"first to second mode", {F::STD_2400, F::STD_4900}, 1, 2, {1, 2, 0}},
        {"off band written off stays off", {F::STD_2400}, 2, 0, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RangesListModel m;
        m.setConfig(config(ProtoEnum::Q4, c.ranges));
        QSignalSpy changed(&m, &RangesListModel::rangesChanged);
        // Every write returns true and emits rangesChanged exactly once. This holds even when the
        // result equals the old marks, as in the first and last cases.
        EXPECT_TRUE(m.setData(m.index(c.row), c.position, RangesListModel::ValueRangeRole));
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(positions(m), c.expected);
    }
}

// IntRangeRole takes a mode enumerator or -1 for off. The enumerator must belong to the written
// row's band.
TEST(RangesListModel, WritingModesByEnumerator)
{
    RangesListModel m;
    m.setConfig(config(ProtoEnum::Q5, {F::STD_2400}));
    QSignalSpy changed(&m, &RangesListModel::rangesChanged);

    EXPECT_TRUE(m.setData(m.index(2), static_cast<int>(F::EXT_4900), RangesListModel::IntRangeRole));
    // Row 2 is already on, so switching row 1 off still leaves one active band. The -1 therefore
    // stands.
    EXPECT_TRUE(m.setData(m.index(1), -1, RangesListModel::IntRangeRole));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(positions(m), (std::vector<int>{0, 0, 2, 0}));
    EXPECT_EQ(m.getRanges(), (QList<int>{5}));
    // A role without meaning for writes changes nothing but is accepted.
    EXPECT_TRUE(m.setData(m.index(2), 1, Qt::DisplayRole));
    EXPECT_EQ(changed.count(), 2);
}

TEST(RangesListModel, RowsAndValuesOutsideAreRefused)
{
    RangesListModel m;
    m.setConfig(config(ProtoEnum::Q4, {F::STD_2400, F::EXT_5800}));
    // An index from a different model checks that setData refuses rows it does not own, even where
    // the row number exists.
    QStringListModel other(QStringList{"a", "b"});

    struct Case {
        const char* name;
        QModelIndex index;
        QVariant value;
        int role;
    };
    const std::vector<Case> cases = {
        {"row past the end", m.index(3), 1, RangesListModel::ValueRangeRole},
        {"invalid index", QModelIndex(), 1, RangesListModel::ValueRangeRole},
        {"row of another model", other.index(1), 1, RangesListModel::ValueRangeRole},
        {"null value", m.index(0), QVariant(), RangesListModel::ValueRangeRole},
        {"position 3 of a two-mode band", m.index(1), 3, RangesListModel::ValueRangeRole},
        {"negative position", m.index(0), -1, RangesListModel::ValueRangeRole},
        {"huge position", m.index(0), std::numeric_limits<int>::max(), RangesListModel::ValueRangeRole},
        {"no number", m.index(0), QString("abc"), RangesListModel::ValueRangeRole},
        {"mode of another band", m.index(0), static_cast<int>(F::STD_1200), RangesListModel::IntRangeRole},
        {"CUSTOM", m.index(0), static_cast<int>(F::CUSTOM), RangesListModel::IntRangeRole},
        {"enumerator past the table", m.index(0), 100, RangesListModel::IntRangeRole},
        {"negative enumerator", m.index(0), -2, RangesListModel::IntRangeRole},
        {"intRange past the end", m.index(5), 2, RangesListModel::IntRangeRole},
    };
    // The spies start after the CONFIG, so they count only the refused writes. Neither signal may
    // fire.
    QSignalSpy changed(&m, &RangesListModel::rangesChanged);
    QSignalSpy resets(&m, &QAbstractItemModel::modelReset);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(m.setData(c.index, c.value, c.role));
    }
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(resets.count(), 0);
    // The marks are still those of the CONFIG: STD_2400 at 1 and EXT_5800 at 2.
    EXPECT_EQ(positions(m), (std::vector<int>{1, 0, 2}));
}

// The model always has three rows, and rows past the scan's points show dash placeholders. Numbers
// are rounded to whole values: 2412.4 gives "2412" and -80.6 gives "-81dB".
TEST(FreqPlotModel, EmptyRowsShowPlaceholders)
{
    FreqPlotModel m;
    m.setScan(scan({point(2412.4f, -80.6f, SigTypeEnum::WIFI), point(5800, -95, SigTypeEnum::FPV)}));

    ASSERT_EQ(m.rowCount(), 3);
    // The model is flat, so a row's index has no children.
    EXPECT_EQ(m.rowCount(m.index(0)), 0);
    const std::vector<std::array<QString, 3>> expected = {
        {"2412", "-81dB", "WIFI"}, {"5800", "-95dB", "FPV"}, {"-----", "----dB", " ----"}};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(m.data(m.index(r), FreqPlotModel::FreqRole).toString(), expected[r][0]);
        EXPECT_EQ(m.data(m.index(r), FreqPlotModel::RssiRole).toString(), expected[r][1]);
        EXPECT_EQ(m.data(m.index(r), FreqPlotModel::TypeRole).toString(), expected[r][2]);
    }
    const auto roles = m.roleNames();
    EXPECT_EQ(roles.value(256), "freq");
    EXPECT_EQ(roles.value(257), "rssi");
    EXPECT_EQ(roles.value(258), "type");
}

TEST(FreqPlotModel, FirstThreePointsInOrderAndDetectorNumbersClamped)
{
    FreqPlotModel m;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto unnamed = point(2450, -70, SigTypeEnum::DIG);
    unnamed->setType(static_cast<SigTypeEnum>(42));
    // The null entry takes no row, so rows 0 to 2 come from the next three points. The fourth real
    // point, at 5000 MHz, gets no row.
    m.setScan(scan({nullptr, point(1e30f, -1e30f, SigTypeEnum::ALL), point(nan, nan, SigTypeEnum::BLOCK), unnamed,
                    point(5000, -60, SigTypeEnum::WIFI)}));

    auto text = [&m](int r, int role) { return m.data(m.index(r), role).toString(); };
    // Values beyond ±1e9 are clamped to ±1000000000 before formatting.
    EXPECT_EQ(text(0, FreqPlotModel::FreqRole), "1000000000");
    EXPECT_EQ(text(0, FreqPlotModel::RssiRole), "-1000000000dB");
    EXPECT_EQ(text(0, FreqPlotModel::TypeRole), "ALL");
    // A NaN frequency shows as the lower clamp.
    EXPECT_EQ(text(1, FreqPlotModel::FreqRole), "-1000000000");
    EXPECT_EQ(text(1, FreqPlotModel::TypeRole), "BLOCK");
    EXPECT_EQ(text(2, FreqPlotModel::FreqRole), "2450");
    // A type value that no name matches shows the type placeholder.
    EXPECT_EQ(text(2, FreqPlotModel::TypeRole), " ----");
    EXPECT_FALSE(m.data(m.index(3), FreqPlotModel::FreqRole).isValid());
}

TEST(FreqPlotModel, TimerClearsRowsTenSecondsAfterTheLastScan)
{
    FreqPlotModel m;
    // The model's own timer is reached as its QTimer child. It stays inactive until the first
    // scan.
    auto* timer = m.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(m.data(m.index(0), FreqPlotModel::FreqRole).toString(), "-----");

    // A scan restarts the timer with its full ten seconds.
    timer->start(50);
    m.setScan(scan({point(2412, -80, SigTypeEnum::WIFI)}));
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 10000);
    EXPECT_FALSE(timer->isSingleShot());
    EXPECT_EQ(m.data(m.index(0), FreqPlotModel::FreqRole).toString(), "2412");

    QSignalSpy resets(&m, &QAbstractItemModel::modelReset);
    // Emitting timeout directly stands in for waiting ten seconds. It must reset the rows once to
    // three placeholder rows and leave the repeating timer running.
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(m.rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(m.data(m.index(r), FreqPlotModel::FreqRole).toString(), "-----");
        EXPECT_EQ(m.data(m.index(r), FreqPlotModel::RssiRole).toString(), "----dB");
    }
    EXPECT_TRUE(timer->isActive());
}

TEST(FreqPlotModel, OtherMessagesShowEmptyRows)
{
    FreqPlotModel m;
    m.setScan(scan({point(2412, -80, SigTypeEnum::WIFI)}));
    // A message other than SCAN_RESULT clears the points but keeps the three placeholder rows.
    m.setScan(config(ProtoEnum::Q4, {F::STD_2400}));
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.data(m.index(0), FreqPlotModel::TypeRole).toString(), " ----");
}

namespace {

// Range holds the minimum frequency, maximum frequency and bar width read from one plot row.
struct Range {
    float minFreq, maxFreq, barWidth;
};

// Each row's PlotDataRole value must cast to PlotData. On a null result the list stops early, so
// expectPlotRows then fails on the size check.
std::vector<Range> plotRows(const PlotListModel& m)
{
    std::vector<Range> out;
    for (int r = 0; r < m.rowCount(); ++r) {
        auto* d = qobject_cast<PlotData*>(m.data(m.index(r), PlotListModel::PlotDataRole).value<QObject*>());
        EXPECT_NE(d, nullptr);
        if (!d)
            return out;
        EXPECT_TRUE(d->hasData());
        out.push_back({d->getMinFreq(), d->getMaxFreq(), d->getBarWidth()});
    }
    return out;
}

void expectPlotRows(const PlotListModel& m, const std::vector<Range>& expected)
{
    const auto got = plotRows(m);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t r = 0; r < got.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_FLOAT_EQ(got[r].minFreq, expected[r].minFreq);
        EXPECT_FLOAT_EQ(got[r].maxFreq, expected[r].maxFreq);
        EXPECT_FLOAT_EQ(got[r].barWidth, expected[r].barWidth);
    }
}

} // namespace

TEST(PlotListModel, RowsPerProtocolVersion)
{
    PlotListModel m;
    m.setConfig(config(ProtoEnum::Q4, {}));
    // Q4 yields three plot bands of bar width 10. Q5EW adds the 830 to 1730 MHz band in front.
    expectPlotRows(m, {{2350, 2550, 10}, {4800, 5460, 10}, {5470, 6100, 10}});
    m.setConfig(config(ProtoEnum::Q5EW, {}));
    expectPlotRows(m, {{830, 1730, 10}, {2350, 2550, 10}, {4800, 5460, 10}, {5470, 6100, 10}});

    // A SCAN_RESULT, an empty holder and a null ConfigMsg all leave the four Q5EW rows in place.
    m.setConfig(scan({}));
    m.setConfig(MsgHolder());
    m.setConfigMsg(nullptr);
    EXPECT_EQ(m.rowCount(), 4);

    QSignalSpy resets(&m, &QAbstractItemModel::modelReset);
    m.clear();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(m.rowCount(), 0);

    // set replaces the rows with the given triples of minimum, maximum and bar width.
    m.set({{1, 2, 0.5f}, {3, 4, 0.25f}});
    expectPlotRows(m, {{1, 2, 0.5f}, {3, 4, 0.25f}});
    EXPECT_EQ(m.roleNames().value(256), "plotData");
    EXPECT_EQ(m.roleNames().value(257), "configMsg");
}

TEST(PlotListModel, SetDataConfigRole)
{
    PlotListModel m;
    // Writes to ConfigMsgRole ignore the index. A null value is refused.
    EXPECT_FALSE(m.setData(QModelIndex(), QVariant(), PlotListModel::ConfigMsgRole));
    EXPECT_TRUE(
        m.setData(QModelIndex(), QVariant::fromValue(config(ProtoEnum::Q2, {})), PlotListModel::ConfigMsgRole));
    EXPECT_EQ(m.rowCount(), 3);
    // Unlike setConfig, this path accepts a SCAN_RESULT and empties the rows.
    EXPECT_TRUE(m.setData(QModelIndex(), QVariant::fromValue(scan({})), PlotListModel::ConfigMsgRole));
    EXPECT_EQ(m.rowCount(), 0);
    m.setConfig(config(ProtoEnum::Q2, {}));
    // Even a plain number is accepted here and removes the three Q2 rows.
    EXPECT_TRUE(m.setData(QModelIndex(), 5, PlotListModel::ConfigMsgRole));
    EXPECT_EQ(m.rowCount(), 0);
}

TEST(PlotListModel, SetDataInsertsACopyAtAValidRowOnly)
{
    PlotListModel m;
    m.set({{1, 2, 1}, {5, 6, 1}});
    PlotData source(3, 4, 0.5f);
    QObject notPlotData;
    QStringListModel other(QStringList{"a", "b", "c"});
    QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);

    // The source is wrapped as a QObject pointer, so setData must recover the PlotData by casting.
    const auto value = QVariant::fromValue(static_cast<QObject*>(&source));
    // Row 2 equals the row count, so inserting there is refused. Only existing rows are valid
    // targets.
    EXPECT_FALSE(m.setData(m.index(2), value, PlotListModel::PlotDataRole));
    EXPECT_FALSE(m.setData(QModelIndex(), value, PlotListModel::PlotDataRole));
    EXPECT_FALSE(m.setData(other.index(1), value, PlotListModel::PlotDataRole));
    EXPECT_FALSE(m.setData(m.index(0), QVariant::fromValue(&notPlotData), PlotListModel::PlotDataRole));
    EXPECT_FALSE(m.setData(m.index(0), 7, PlotListModel::PlotDataRole));
    EXPECT_FALSE(m.setData(m.index(0), value, Qt::DisplayRole));
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(m.rowCount(), 2);

    EXPECT_TRUE(m.setData(m.index(1), value, PlotListModel::PlotDataRole));
    ASSERT_EQ(inserted.count(), 1);
    // Argument 1 of rowsInserted is the first new row. The copy goes in before the old row 1.
    EXPECT_EQ(inserted[0][1].toInt(), 1);
    source.setMinFreq(100); // the row holds a copy
    expectPlotRows(m, {{1, 2, 1}, {3, 4, 0.5f}, {5, 6, 1}});
    EXPECT_EQ(m.flags(m.index(0)), Qt::NoItemFlags);
    // As with the band model, row 0 carries no flags and later rows are editable.
    EXPECT_TRUE(m.flags(m.index(2)) & Qt::ItemIsEditable);
}

TEST(PlotListModel, RegisteredTypeServesItsRowsToTheQml)
{
    // Registration makes the model creatable as a QML type under the module name imported below.
    qmlRegisterType<PlotListModel>("plotListModel", 1, 0, "PlotListModel");
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\n"
                      "import QtQml.Models 2.15\n"
                      "import plotListModel 1.0\n"
                      "Instantiator {\n"
                      "  model: PlotListModel { objectName: 'plots' }\n"
                      "  delegate: QtObject { property real low: model.plotData.minFreq;"
                      " property real width: model.plotData.barWidth }\n"
                      "}\n",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    // The model created inside the QML is read back through the Instantiator's model property.
    auto* model = qobject_cast<PlotListModel*>(root->property("model").value<QObject*>());
    ASSERT_NE(model, nullptr);
    model->setConfig(config(ProtoEnum::Q4, {}));

    // The Instantiator creates one delegate per plot row, so its count follows the three Q4 rows
    // set above.
    ASSERT_EQ(root->property("count").toInt(), 3);
    QObject* first = nullptr;
    // Each delegate's low and width properties are bound through the plotData role to that row's
    // PlotData.
    QMetaObject::invokeMethod(root.get(), "objectAt", Q_RETURN_ARG(QObject*, first), Q_ARG(int, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->property("low").toDouble(), 2350.0);
    EXPECT_DOUBLE_EQ(first->property("width").toDouble(), 10.0);
}
