#include "ranges-list-model.h"

#include "config-msg.h"
#include "config-version.h"
#include "proto.h"

#include <algorithm>

RangesListModel::RangesListModel(QObject* parent) : QAbstractListModel(parent) {}

int RangesListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_data.size());
}

bool RangesListModel::validRow(const QModelIndex& index) const
{
    return index.isValid() && index.model() == this && index.row() < rowCount();
}

QVariant RangesListModel::data(const QModelIndex& index, int role) const
{
    if (!validRow(index))
        return {};
    const Mode& row = m_data[static_cast<std::size_t>(index.row())];
    const bool on = row.active >= 0;
    // Rows always hold the two modes of a band; the guard only keeps a row
    // without modes from indexing anything.
    if (row.ranges.empty())
        return role == ValueRangeRole ? QVariant(0) : QVariant();
    const FreqMode mode(row.ranges[static_cast<std::size_t>(on ? row.active : 0)]);
    switch (role) {
    case IntRangeRole:
        return on ? mode.ordinal() : -1;
    case ValueRangeRole:
        return row.active + 1;
    case StringModeRole:
        return QString::fromStdString(mode.getViewName());
    case StringRangeRole:
        if (!on)
            return QString();
        return QString::number(qRound(mode.getMinFreq())) + QLatin1Char('-')
            + QString::number(qRound(mode.getMaxFreq()));
    default:
        return {};
    }
}

bool RangesListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (value.isNull() || !validRow(index))
        return false;
    Mode& row = m_data[static_cast<std::size_t>(index.row())];
    const int modeCount = static_cast<int>(row.ranges.size());

    if (role == IntRangeRole) {
        bool ok = false;
        const int v = value.toInt(&ok);
        if (!ok)
            return false;
        int active = -1;
        if (v != -1) {
            const auto it = std::find_if(row.ranges.begin(), row.ranges.end(),
                                         [v](FreqModeEnum m) { return static_cast<int>(m) == v; });
            if (it == row.ranges.end())
                return false;
            active = static_cast<int>(it - row.ranges.begin());
        }
        beginResetModel();
        row.active = active;
        emit rangesChanged();
        endResetModel();
        return true;
    }

    if (role == ValueRangeRole) {
        bool ok = false;
        const int p = value.toInt(&ok);
        if (!ok || p < 0 || p > modeCount)
            return false;
        // The last active band cannot be switched off: position 0 on it
        // selects its first mode instead.
        const bool lastActive = row.active >= 0 && getNumRanges() == 1;
        beginResetModel();
        row.active = (p == 0 && lastActive) ? 0 : p - 1;
        emit rangesChanged();
        endResetModel();
        return true;
    }

    beginResetModel();
    endResetModel();
    return true;
}

Qt::ItemFlags RangesListModel::flags(const QModelIndex& index) const
{
    if (!validRow(index) || index.row() == 0)
        return Qt::NoItemFlags;
    return QAbstractListModel::flags(index) | Qt::ItemIsEditable;
}

QHash<int, QByteArray> RangesListModel::roleNames() const
{
    auto roles = QAbstractListModel::roleNames();
    roles[IntRangeRole] = "intRange";
    roles[ValueRangeRole] = "valueRange";
    roles[StringModeRole] = "stringMode";
    roles[StringRangeRole] = "stringRange";
    return roles;
}

void RangesListModel::setConfig(MsgHolder holder)
{
    const auto msg = holder.getMsg();
    if (!msg || msg->getType() != MsgTypeEnum::CONFIG)
        return;
    const auto config = std::static_pointer_cast<ConfigMsg>(msg);
    // A CONFIG without a readable version keeps the rows of the version held
    // and marks its bands on them, as the configuration handler takes its
    // ranges; before any rows there is no version to build them for.
    const auto known = configVersion(msg);
    if (!known && m_data.empty())
        return;

    // Every CONFIG resets the model, so the documents rebuild their delegates.
    beginResetModel();
    if (known && (static_cast<int>(*known) != proto || m_data.empty())) {
        proto = static_cast<int>(*known);
        m_data.clear();
        auto bands = Proto(*known).getMasterModes();
        std::sort(bands.begin(), bands.end());
        for (auto band : bands) {
            const MasterFreqMode mm(band);
            auto modes = mm.getModes();
            std::sort(modes.begin(), modes.end());
            m_data.push_back({mm, modes, 0});
        }
    }
    for (auto& row : m_data)
        row.active = -1;
    // A band listed twice ends with its later mode; a mode of no band
    // (CUSTOM) is ignored.
    for (const FreqModeEnum mode : config->getRanges()) {
        for (auto& row : m_data) {
            const auto it = std::find(row.ranges.begin(), row.ranges.end(), mode);
            if (it != row.ranges.end()) {
                row.active = static_cast<int>(it - row.ranges.begin());
                break;
            }
        }
    }
    endResetModel();
}

QList<int> RangesListModel::getRanges() const
{
    QList<int> out;
    for (const auto& row : m_data)
        if (row.active >= 0 && row.active < static_cast<int>(row.ranges.size()))
            out.append(static_cast<int>(row.ranges[static_cast<std::size_t>(row.active)]));
    return out;
}

int RangesListModel::getNumRanges() const
{
    return static_cast<int>(std::count_if(m_data.begin(), m_data.end(),
                                          [](const Mode& row) { return row.active >= 0; }));
}
