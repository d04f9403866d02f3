/*
 * Backs the list of strongest signals: setScan() rebuilds the rows under a model reset and
 * restarts a repeating timer whose timeout calls setScan() with an empty holder, and data() turns
 * a row into texts, with dashes standing for zero values and the NONE type.
 */
#include "freq-plot-model.h"

#include "plot-math.h"
#include "scan-result-msg.h"

#include <QTimer>

FreqPlotModel::FreqPlotModel(QObject* parent) : QAbstractListModel(parent), timer(new QTimer(this))
{
    beginResetModel();
    // The three rows exist, empty, before the first scan.
    maxFreqs.assign(MAX_FREQS_DISPLAYED, PlotPoint{});
    endResetModel();
    // Repeating: once no scan comes, the rows are emptied every ten seconds.
    connect(timer, &QTimer::timeout, this, [this] { setScan(MsgHolder()); });
}

int FreqPlotModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(maxFreqs.size());
}

QVariant FreqPlotModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this || index.row() >= rowCount())
        return {};
    const PlotPoint& p = maxFreqs[static_cast<std::size_t>(index.row())];
    switch (role) {
    case FreqRole:
        // A true 0 MHz or 0 dB cannot be told apart from an empty row and also shows as dashes.
        return p.freq == 0 ? QStringLiteral("-----") : QString::number(p.freq);
    case RssiRole:
        return (p.rssi == 0 ? QStringLiteral("----") : QString::number(p.rssi)) + QStringLiteral("dB");
    case TypeRole:
        return p.type == SigTypeEnum::NONE ? QStringLiteral(" ----")
                                           : QString::fromStdString(SigType(p.type).name());
    default:
        return {};
    }
}

QHash<int, QByteArray> FreqPlotModel::roleNames() const
{
    auto roles = QAbstractListModel::roleNames();
    roles[FreqRole] = "freq";
    roles[RssiRole] = "rssi";
    roles[TypeRole] = "type";
    return roles;
}

void FreqPlotModel::setScan(MsgHolder holder)
{
    timer->start(CLEAR_TIMEOUT_MS);
    beginResetModel();
    maxFreqs.clear();
    const auto msg = holder.getMsg();
    if (msg && msg->getType() == MsgTypeEnum::SCAN_RESULT) {
        for (const auto& point : std::static_pointer_cast<ScanResultMsg>(msg)->getFreqs()) {
            // These are the message's first three non-null points, in its order; nothing here
            // sorts them.
            if (static_cast<int>(maxFreqs.size()) == MAX_FREQS_DISPLAYED)
                break;
            if (!point)
                continue;
            // The detector's floats may be of any value, NaN included.
            const SigTypeEnum type = vocabulary::has(point->getType()) ? point->getType() : SigTypeEnum::NONE;
            maxFreqs.push_back({plotmath::roundInt(point->getFreqMHz()), plotmath::roundInt(point->getRssi()), type});
        }
    }
    // Padding keeps exactly three rows for short scans and for other messages.
    maxFreqs.resize(MAX_FREQS_DISPLAYED, PlotPoint{});
    endResetModel();
}
