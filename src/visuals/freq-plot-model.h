#pragma once

#include "msg-holder.h"
#include "sig-type.h"

#include <QAbstractListModel>

#include <vector>

class QTimer;

// The strongest signals of the latest scan, always three rows (frequency,
// level and signal type as texts); the QML's "freqPlotModel". Ten seconds
// without a scan empty the rows. GUI thread only.
class FreqPlotModel : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr int MAX_FREQS_DISPLAYED = 3;
    static constexpr int CLEAR_TIMEOUT_MS = 10000;

    enum Roles { FreqRole = Qt::UserRole, RssiRole, TypeRole };

    struct PlotPoint {
        int freq = 0; // MHz
        int rssi = 0; // dB
        SigTypeEnum type = SigTypeEnum::NONE;
    };

    explicit FreqPlotModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Shows the first three points of a SCAN_RESULT (anything else shows
    // empty rows) and restarts the clearing timer.
    Q_INVOKABLE void setScan(MsgHolder holder);

private:
    std::vector<PlotPoint> maxFreqs;
    QTimer* timer;
};
