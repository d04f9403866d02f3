// The detection history of one band and the history model: row limit, axis
// rebuilds, filing the points of a scan into the master bands, and the
// model's reaction to CONFIG messages.

#include "history-list-model.h"
#include "history.h"
#include "uptime.h"

#include "config-msg.h"
#include "freq-scan-result.h"
#include "scan-result-msg.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace {

// Builds one visible scan point; the type defaults to DIG so tests that only care about frequency
// and level need not name one.
std::shared_ptr<FreqScanResult> point(float freqMHz, float rssi, SigTypeEnum type = SigTypeEnum::DIG)
{
    return std::make_shared<FreqScanResult>(
        FreqScanResultBuilder().freqMHz(freqMHz).rssi(rssi).visible(true).type(type).build());
}

// A scan of points at the given frequencies, all with one level.
History::Points scan(std::initializer_list<float> freqs, float rssi)
{
    History::Points points;
    for (float f : freqs)
        points.push_back(point(f, rssi));
    return points;
}

// Only the protocol version is set; the model derives its bands from it.
MsgHolder configHolder(ProtoEnum proto)
{
    return MsgHolder(std::make_shared<ConfigMsg>(ConfigMsgBuilder().proto(proto).build()));
}

MsgHolder scanHolder(const History::Points& points)
{
    return MsgHolder(std::make_shared<ScanResultMsg>(ScanResultMsgBuilder().freqs(points).build()));
}

// Reduces each stored row to the level of its first point, or -1 for an empty row, so row order
// and trimming compare as one vector.
std::vector<float> rssisOfFirstPoints(const History& h)
{
    std::vector<float> out;
    for (const auto& row : h.levels())
        out.push_back(row.empty() ? -1.0f : row.front().rssi);
    return out;
}

// ---- History ----

TEST(History, EleventhScanKeepsTheNewestTen)
{
    // The eleventh scan pushes out the oldest row, so the levels run 2..11, oldest first.
    History h(MasterFreqModeEnum::R_2400, 10);
    for (int i = 1; i <= 11; ++i)
        h.acceptScan(scan({2400, 2410}, static_cast<float>(i)));
    ASSERT_EQ(h.getSize(), 10);
    EXPECT_EQ(rssisOfFirstPoints(h), (std::vector<float>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST(History, RowHoldsEveryPointInOrderWithOneTimeStamp)
{
    History h;
    // Bracketing the call with uptime readings checks that the row's time stamp is taken during
    // acceptScan.
    const int64_t before = Uptime::getMs();
    h.acceptScan({point(2400, -70, SigTypeEnum::WIFI), point(2410, -60, SigTypeEnum::FPV),
                  point(2420, -50, SigTypeEnum::NONE)});
    const int64_t after = Uptime::getMs();
    EXPECT_EQ(h.getHistoryFreqs(), (std::vector<float>{2400, 2410, 2420}));
    ASSERT_EQ(h.getSize(), 1);
    const auto row = h.getHistoryLevels().front();
    ASSERT_EQ(row.size(), 3u);
    const float rssi[] = {-70, -60, -50};
    const SigTypeEnum types[] = {SigTypeEnum::WIFI, SigTypeEnum::FPV, SigTypeEnum::NONE};
    for (std::size_t i = 0; i < row.size(); ++i) {
        EXPECT_EQ(row[i].rssi, rssi[i]);
        EXPECT_EQ(row[i].sigType, types[i]);
        // Every point of a row shares the scan's time rather than having one of its own.
        EXPECT_EQ(row[i].timeMsg, row[0].timeMsg);
    }
    EXPECT_GE(row[0].timeMsg, before);
    EXPECT_LE(row[0].timeMsg, after);
    EXPECT_EQ(h.getFreqScanResults().size(), 3u);
}

TEST(History, ChangedPointCountRebuildsTheAxisWithOneRow)
{
    History h;
    // Three rows on a two-point axis; the three-point scan then discards them all and restarts
    // from itself.
    for (int i = 0; i < 3; ++i)
        h.acceptScan(scan({2400, 2410}, -80));
    h.acceptScan(scan({2350, 2360, 2370}, -40));
    EXPECT_EQ(h.getHistoryFreqs(), (std::vector<float>{2350, 2360, 2370}));
    ASSERT_EQ(h.getSize(), 1);
    EXPECT_EQ(h.levels().front().size(), 3u);
}

// The axis follows the point count only; new frequencies with the same count
// keep it and the rows.
TEST(History, SamePointCountKeepsTheAxis)
{
    History h;
    h.acceptScan(scan({2400, 2410}, -80));
    // Same count of two: the axis stays at 2400/2410 although the new points lie at 5800, while
    // the stored scan results follow the new scan.
    h.acceptScan(scan({5800, 5810}, -70));
    EXPECT_EQ(h.getHistoryFreqs(), (std::vector<float>{2400, 2410}));
    EXPECT_EQ(h.getSize(), 2);
    EXPECT_EQ(h.scanResults().front()->getFreqMHz(), 5800.0f);
}

TEST(History, EmptyScanLeavesAnEmptyAxisAndOneEmptyRow)
{
    History h;
    h.acceptScan(scan({2400, 2410}, -80));
    h.acceptScan(scan({2400, 2410}, -80));
    // Going from 2 points to 0 is a count change, so the axis becomes empty and a single empty row
    // is kept.
    h.acceptScan({});
    EXPECT_TRUE(h.getHistoryFreqs().empty());
    ASSERT_EQ(h.getSize(), 1);
    EXPECT_TRUE(h.levels().front().empty());
    EXPECT_TRUE(h.getFreqScanResults().empty());

    // From 0 back to 2 points is again a count change, leaving one row only.
    h.acceptScan(scan({2400, 2410}, -60));
    EXPECT_EQ(h.getHistoryFreqs().size(), 2u);
    EXPECT_EQ(h.getSize(), 1);
}

TEST(History, ShorterLengthTrimsTheOldestRows)
{
    History h;
    for (int i = 1; i <= 6; ++i)
        h.acceptScan(scan({2400}, static_cast<float>(i)));
    // Shrinking drops from the oldest end: of levels 1..6 only 4, 5 and 6 remain, and the next
    // scan then pushes out 4.
    h.setHistoryLen(3);
    EXPECT_EQ(rssisOfFirstPoints(h), (std::vector<float>{4, 5, 6}));
    h.acceptScan(scan({2400}, 7));
    EXPECT_EQ(rssisOfFirstPoints(h), (std::vector<float>{5, 6, 7}));
}

TEST(History, NegativeLengthKeepsNoRows)
{
    History h;
    h.acceptScan(scan({2400}, -50));
    // A negative length becomes 0, through the setter as through the constructor, and later scans
    // then store nothing.
    h.setHistoryLen(-5);
    EXPECT_EQ(h.getHistoryLen(), 0);
    EXPECT_EQ(h.getSize(), 0);
    h.acceptScan(scan({2400}, -50));
    EXPECT_EQ(h.getSize(), 0);

    History built(MasterFreqModeEnum::R_5800, -1);
    built.acceptScan(scan({5800}, -50));
    EXPECT_EQ(built.getHistoryLen(), 0);
    EXPECT_EQ(built.getSize(), 0);
}

TEST(History, ClearDropsOnlyTheRows)
{
    History h;
    h.acceptScan(scan({2400, 2410}, -50));
    // clear() empties the rows but leaves the axis and the latest scan results in place.
    h.clear();
    EXPECT_EQ(h.getSize(), 0);
    EXPECT_EQ(h.getHistoryFreqs().size(), 2u);
    EXPECT_EQ(h.getFreqScanResults().size(), 2u);
}

// ---- HistoryListModel ----

std::vector<int> bandsOf(const HistoryListModel& model)
{
    std::vector<int> bands;
    // Reads each row's band through the data role, as a view would, rather than through
    // getHistory.
    for (int r = 0; r < model.rowCount(); ++r)
        bands.push_back(model.data(model.index(r), HistoryListModel::MasterModeRole).toInt());
    return bands;
}

TEST(HistoryListModel, RoleNames)
{
    HistoryListModel model;
    const auto roles = model.roleNames();
    // 256 is Qt::UserRole and 257 the role after it.
    EXPECT_EQ(roles.value(256), QByteArray("masterMode"));
    EXPECT_EQ(roles.value(257), QByteArray("history"));
    EXPECT_EQ(roles.value(Qt::DisplayRole), QByteArray("display")); // the base roles stay
}

TEST(HistoryListModel, DataGivesBandAndHistoryOnlyInsideTheModel)
{
    HistoryListModel model;
    // Q4 gives three bands; 2400 and 2410 both fall in R_2400, so row 0's history holds them.
    model.setConfig(configHolder(ProtoEnum::Q4));
    model.acceptScanResult(scanHolder(scan({2400, 2410}, -55)));
    ASSERT_EQ(model.rowCount(), 3);

    const QModelIndex first = model.index(0);
    EXPECT_EQ(model.data(first, 256).toInt(), static_cast<int>(MasterFreqModeEnum::R_2400));
    const QVariant history = model.data(first, 257);
    ASSERT_TRUE(history.canConvert<History>());
    EXPECT_EQ(history.value<History>().getHistoryFreqs(), (std::vector<float>{2400, 2410}));
    EXPECT_EQ(history.value<History>().getMasterMode(), MasterFreqModeEnum::R_2400);

    // Any other role, an index past the last row and the invalid index all give an invalid
    // QVariant.
    EXPECT_FALSE(model.data(first, Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.data(model.index(3), 256).isValid());
    EXPECT_FALSE(model.data(QModelIndex(), 257).isValid());
}

TEST(HistoryListModel, ScanBeforeAnyConfigChangesNothing)
{
    HistoryListModel model;
    // Without a CONFIG there are no rows to file points into, and the scan is not kept for later:
    // row 0 starts empty once the first CONFIG arrives.
    model.acceptScanResult(scanHolder(scan({2400, 2410}, -55)));
    EXPECT_EQ(model.rowCount(), 0);
    model.setConfig(configHolder(ProtoEnum::Q4));
    EXPECT_EQ(model.getHistory(0).getSize(), 0);
}

TEST(HistoryListModel, FirstConfigBuildsOneRowPerBandOfItsVersion)
{
    HistoryListModel model;
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy got(&model, &HistoryListModel::gotHistory);
    // Q4 gives bands 1, 2 and 3. One rebuild raises one reset and one gotHistory, and each history
    // has length 10 and its own band.
    model.setConfig(configHolder(ProtoEnum::Q4));
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(got.count(), 1);
    EXPECT_EQ(bandsOf(model), (std::vector<int>{1, 2, 3})); // R_2400, R_4900, R_5800
    for (int r = 0; r < model.rowCount(); ++r) {
        EXPECT_EQ(model.getHistory(r).getHistoryLen(), 10);
        EXPECT_EQ(static_cast<int>(model.getHistory(r).getMasterMode()), bandsOf(model)[r]);
    }
}

TEST(HistoryListModel, ConfigOfTheSameVersionKeepsTheHistories)
{
    HistoryListModel model;
    model.setConfig(configHolder(ProtoEnum::Q4));
    model.acceptScanResult(scanHolder(scan({2400, 2410}, -55)));
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy got(&model, &HistoryListModel::gotHistory);
    // Same version: no reset and no gotHistory, and row 0 keeps the row its earlier scan stored.
    model.setConfig(configHolder(ProtoEnum::Q4));
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(got.count(), 0);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.getHistory(0).getSize(), 1);
}

TEST(HistoryListModel, ConfigOfAnotherVersionRebuildsEmptyRows)
{
    HistoryListModel model;
    model.setConfig(configHolder(ProtoEnum::Q4));
    model.acceptScanResult(scanHolder(scan({2400, 2410}, -55)));
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy got(&model, &HistoryListModel::gotHistory);
    // Q5 adds band 0 (R_1200) ahead of the others; the rebuilt histories start with no rows and no
    // axis.
    model.setConfig(configHolder(ProtoEnum::Q5));
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(got.count(), 1);
    EXPECT_EQ(bandsOf(model), (std::vector<int>{0, 1, 2, 3}));
    for (int r = 0; r < model.rowCount(); ++r) {
        EXPECT_EQ(model.getHistory(r).getSize(), 0);
        EXPECT_TRUE(model.getHistory(r).getHistoryFreqs().empty());
    }
}

TEST(HistoryListModel, MessagesOfOtherKindsAndEmptyHoldersAreIgnored)
{
    HistoryListModel model;
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // Neither an empty holder nor a scan message passed as config touches the model.
    model.setConfig(MsgHolder());
    model.setConfig(scanHolder(scan({2400}, -50)));
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(model.rowCount(), 0);

    model.setConfig(configHolder(ProtoEnum::Q4));
    model.acceptScanResult(scanHolder(scan({2400}, -50)));
    QSignalSpy got(&model, &HistoryListModel::gotHistory);
    // An empty holder, a CONFIG given as a scan and a scan without points add no rows and emit
    // nothing. This differs from History::acceptScan, where an empty scan resets the axis.
    model.acceptScanResult(MsgHolder());
    model.acceptScanResult(configHolder(ProtoEnum::Q4));
    model.acceptScanResult(scanHolder({})); // no points: not taken either
    EXPECT_EQ(got.count(), 0);
    EXPECT_EQ(model.getHistory(0).getSize(), 1);
    EXPECT_EQ(model.getHistory(0).getHistoryFreqs().size(), 1u);
}

// The edges of the widest mode of each band: R_1200 830..1730,
// R_2400 2350..2550, R_4900 4800..5460, R_5800 5470..6100.
TEST(HistoryListModel, PointsAreFiledByTheWidestModesEdgesBothInclusive)
{
    HistoryListModel model;
    model.setConfig(configHolder(ProtoEnum::Q5));
    ASSERT_EQ(model.rowCount(), 4);
    QSignalSpy got(&model, &HistoryListModel::gotHistory);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // Each edge is paired with a value just outside it. 829.9, 1730.1, 2349.9, 2550.1, 4799.9 and
    // 6100.1 fall outside, and 2000 and 5465 lie between bands, so they are filed nowhere.
    model.acceptScanResult(scanHolder(scan({829.9f, 830, 1200, 1730, 1730.1f, 2000, 2349.9f, 2350,
                                            2550, 2550.1f, 4799.9f, 4800, 5460, 5465, 5470,
                                            6100, 6100.1f},
                                           -60)));
    // The whole scan raises a single gotHistory and neither a reset nor dataChanged, so views
    // learn of new points only through that signal.
    EXPECT_EQ(got.count(), 1);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(changed.count(), 0);
    // Each band's axis holds its points in scan order with both edges included, in one row per
    // band.
    const std::vector<std::vector<float>> expected = {
        {830, 1200, 1730}, {2350, 2550}, {4800, 5460}, {5470, 6100}};
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        const History h = model.getHistory(r);
        EXPECT_EQ(h.getHistoryFreqs(), expected[static_cast<std::size_t>(r)]);
        ASSERT_EQ(h.getSize(), 1);
        EXPECT_EQ(h.levels().front().size(), expected[static_cast<std::size_t>(r)].size());
    }
}

TEST(HistoryListModel, BandThatLosesItsPointsGetsOneEmptyRow)
{
    HistoryListModel model;
    model.setConfig(configHolder(ProtoEnum::Q4));
    // After two scans with points in R_2400 and R_5800, a scan holding only 2410 leaves R_2400
    // with its one-point axis and three rows. R_5800's count drops from 1 to 0, which rebuilds its
    // axis empty with a single empty row.
    model.acceptScanResult(scanHolder(scan({2400, 5800}, -60)));
    model.acceptScanResult(scanHolder(scan({2400, 5800}, -60)));
    model.acceptScanResult(scanHolder(scan({2410}, -50)));

    const History r2400 = model.getHistory(0);
    EXPECT_EQ(r2400.getSize(), 3);
    EXPECT_EQ(r2400.getHistoryFreqs(), (std::vector<float>{2400}));

    const History r5800 = model.getHistory(2);
    EXPECT_TRUE(r5800.getHistoryFreqs().empty());
    ASSERT_EQ(r5800.getSize(), 1);
    EXPECT_TRUE(r5800.levels().front().empty());

    // A band that never had points takes one empty row per scan: the empty
    // axis already matches the empty point list.
    const History r4900 = model.getHistory(1);
    EXPECT_TRUE(r4900.getHistoryFreqs().empty());
    EXPECT_EQ(r4900.getSize(), 3);
    for (const auto& row : r4900.levels())
        EXPECT_TRUE(row.empty());
}

TEST(HistoryListModel, HistoryOutsideTheModelIsEmptyWithLengthTen)
{
    HistoryListModel model;
    model.setConfig(configHolder(ProtoEnum::Q4));
    model.acceptScanResult(scanHolder(scan({2400}, -50)));
    // Negative, one-past-the-end and far-out rows all give a default History instead of failing.
    for (int row : {-1, 3, 100}) {
        SCOPED_TRACE(row);
        const History h = model.getHistory(row);
        EXPECT_EQ(h.getHistoryLen(), 10);
        EXPECT_EQ(h.getSize(), 0);
        EXPECT_TRUE(h.getHistoryFreqs().empty());
    }
}

} // namespace
