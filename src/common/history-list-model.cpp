/*
 * Keeps one row per master band of the protocol version named by the latest version-changing
 * CONFIG, each row holding that band's History. setConfig rebuilds the rows, acceptScanResult
 * sorts each scan's points into them, and getHistory hands out copies for the plots. Both updates
 * emit gotHistory. Scans that arrive before any CONFIG find no rows and file nothing, though
 * gotHistory is still emitted.
 */
#include "history-list-model.h"

#include "config-msg.h"
#include "config-version.h"
#include "proto.h"
#include "scan-result-msg.h"

HistoryListModel::HistoryListModel(QObject* parent) : QAbstractListModel(parent) {}

int HistoryListModel::rowCount(const QModelIndex&) const { return static_cast<int>(m_data.size()); }

QVariant HistoryListModel::data(const QModelIndex& index, int role) const
{
    if (index.row() < 0 || index.row() >= rowCount())
        return {};
    const auto& row = m_data[static_cast<std::size_t>(index.row())];
    if (role == MasterModeRole)
        return static_cast<int>(row.masterMode);
    if (role == HistoryRole)
        return QVariant::fromValue(row.history);
    return {};
}

QHash<int, QByteArray> HistoryListModel::roleNames() const
{
    auto roles = QAbstractListModel::roleNames();
    roles[MasterModeRole] = "masterMode";
    roles[HistoryRole] = "history";
    return roles;
}

void HistoryListModel::setConfig(MsgHolder holder)
{
    const auto known = configVersion(holder.getMsg());
    // A CONFIG without a readable version, or one naming the current version, returns here, so the
    // existing histories survive.
    if (!known || static_cast<int>(*known) == proto)
        return;
    const ProtoEnum version = *known;
    const int p = static_cast<int>(version);
    // The reset brackets the clear so views drop their old indexes before the rows change count.
    beginResetModel();
    m_data.clear();
    proto = p;
    for (auto band : Proto(version).getMasterModes())
        m_data.push_back({band, History(band, History::DEFAULT_HISTORY_LEN)});
    endResetModel();
    emit gotHistory();
}

void HistoryListModel::acceptScanResult(MsgHolder holder)
{
    auto msg = holder.getMsg();
    if (!msg || msg->getType() != MsgTypeEnum::SCAN_RESULT)
        return;
    const auto& points = std::static_pointer_cast<ScanResultMsg>(msg)->getFreqs();
    if (points.empty())
        return;
    // The edges are computed once per scan. A point lands in every band whose widest range holds
    // it, edges included, so a point that lies in two overlapping bands is filed in both.
    std::vector<History::Points> perRow(m_data.size());
    std::vector<std::pair<float, float>> edges;
    edges.reserve(m_data.size());
    for (const auto& row : m_data) {
        const FreqMode widest(MasterFreqMode(row.masterMode).getMaxRangeFreqMode());
        edges.emplace_back(widest.getMinFreq(), widest.getMaxFreq());
    }
    for (const auto& point : points) {
        if (!point)
            continue;
        const float f = point->getFreqMHz();
        for (std::size_t r = 0; r < m_data.size(); ++r)
            if (edges[r].first <= f && f <= edges[r].second)
                perRow[r].push_back(point);
    }
    // Every row takes a scan, even with no points. A band that had points before loses its axis
    // and rows here, then gains one empty row.
    for (std::size_t r = 0; r < m_data.size(); ++r)
        m_data[r].history.acceptScan(perRow[r]);
    emit gotHistory();
}

History HistoryListModel::getHistory(int row) const
{
    // An out-of-range row gets an empty history with the default master mode.
    if (row < 0 || row >= rowCount())
        return History(History::DEFAULT_HISTORY_LEN);
    return m_data[static_cast<std::size_t>(row)].history;
}
