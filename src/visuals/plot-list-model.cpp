/*
 * Exposes a list of PlotData rows to QML through one role. Rows are replaced all at once by
 * setConfigMsg, set and clear inside reset brackets, or inserted one at a time through setData.
 * The model holds the shared pointers; QML receives raw QObject pointers that stay valid while
 * their row stays in the list.
 */
#include "plot-list-model.h"

#include "config-msg.h"
#include "config-version.h"
#include "freq-list.h"
#include "proto.h"

#include <QQmlEngine>

PlotData::PlotData(QObject* parent) : QObject(parent) {}

PlotData::PlotData(float minFreq, float maxFreq, float barWidth, QObject* parent)
    : QObject(parent), minFreq(minFreq), maxFreq(maxFreq), barWidth(barWidth), m_hasData(true)
{
}

namespace {

// The model keeps its rows; the QML must never collect one it was handed.
std::shared_ptr<PlotData> makeRow(float minFreq, float maxFreq, float barWidth)
{
    auto row = std::make_shared<PlotData>(minFreq, maxFreq, barWidth);
    // Pinned to C++ ownership so that the engine leaves deletion to the shared pointer.
    QQmlEngine::setObjectOwnership(row.get(), QQmlEngine::CppOwnership);
    return row;
}

} // namespace

PlotListModel::PlotListModel(QObject* parent) : QAbstractListModel(parent) {}

int PlotListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(freqs.size());
}

QVariant PlotListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this || index.row() >= rowCount() || role != PlotDataRole)
        return {};
    // The pointer handed out is owned by freqs; clearing or resetting the model ends its life.
    return QVariant::fromValue(static_cast<QObject*>(freqs[static_cast<std::size_t>(index.row())].get()));
}

bool PlotListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (value.isNull())
        return false;
    if (role == ConfigMsgRole) {
        // A value that is not a MsgHolder gives a null message and so empties the model; both
        // outcomes report success.
        const auto msg = value.canConvert<MsgHolder>() ? value.value<MsgHolder>().getMsg() : nullptr;
        if (msg && msg->getType() == MsgTypeEnum::CONFIG)
            setConfigMsg(std::static_pointer_cast<ConfigMsg>(msg));
        else
            clear();
        return true;
    }
    if (role == PlotDataRole) {
        const auto* source = qobject_cast<PlotData*>(value.value<QObject*>());
        if (!source || !index.isValid() || index.model() != this || index.row() >= rowCount())
            return false;
        const int row = index.row();
        // Inserts before the index's row: with 3 rows and row 1, the copy becomes row 1 and the
        // old rows 1 and 2 move to 2 and 3. Since the index must name an existing row, this path
        // cannot append after the last row.
        beginInsertRows(QModelIndex(), row, row);
        freqs.insert(freqs.begin() + row,
                     makeRow(source->getMinFreq(), source->getMaxFreq(), source->getBarWidth()));
        endInsertRows();
        return true;
    }
    return false;
}

Qt::ItemFlags PlotListModel::flags(const QModelIndex& index) const
{
    // Row 0 is never editable; rows from 1 up are.
    if (!index.isValid() || index.model() != this || index.row() < 1 || index.row() >= rowCount())
        return Qt::NoItemFlags;
    return QAbstractListModel::flags(index) | Qt::ItemIsEditable;
}

QHash<int, QByteArray> PlotListModel::roleNames() const
{
    auto roles = QAbstractListModel::roleNames();
    roles[PlotDataRole] = "plotData";
    roles[ConfigMsgRole] = "configMsg";
    return roles;
}

void PlotListModel::setConfig(MsgHolder holder)
{
    const auto msg = holder.getMsg();
    if (msg && msg->getType() == MsgTypeEnum::CONFIG)
        setConfigMsg(std::static_pointer_cast<ConfigMsg>(msg));
}

void PlotListModel::setConfigMsg(std::shared_ptr<ConfigMsg> config)
{
    const auto known = configVersion(config);
    // An unknown protocol version leaves the current rows untouched.
    if (!known)
        return;
    const ProtoEnum version = *known;
    beginResetModel();
    freqs.clear();
    for (auto band : Proto(version).getMasterModes()) {
        const FreqMode widest(MasterFreqMode(band).getMaxRangeFreqMode());
        const auto channels = widest.getFreqList()->getFreqs();
        // The spacing of the first two channels: for channels at 433.05 and 433.075 MHz, about
        // 0.025. A plan of fewer than two channels gives 0.
        const float barWidth = channels.size() >= 2 ? channels[1] - channels[0] : 0.0f;
        freqs.push_back(makeRow(widest.getMinFreq(), widest.getMaxFreq(), barWidth));
    }
    endResetModel();
}

void PlotListModel::set(const std::vector<Triple>& rows)
{
    beginResetModel();
    freqs.clear();
    for (const auto& r : rows)
        freqs.push_back(makeRow(r[0], r[1], r[2]));
    endResetModel();
}

void PlotListModel::clear()
{
    beginResetModel();
    freqs.clear();
    endResetModel();
}
