#pragma once

#include "history.h"
#include "msg-holder.h"

#include <QAbstractListModel>

#include <vector>

// One row per master band of the detector's protocol version, each with the
// band's detection history; the QML's "historyModel". GUI thread only: the
// device service's signals arrive through queued connections.
class HistoryListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Roles { MasterModeRole = Qt::UserRole, HistoryRole };

    struct _listData {
        MasterFreqModeEnum masterMode;
        History history;
    };

    explicit HistoryListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A CONFIG of another protocol version rebuilds the rows with empty
    // histories; one of the same version changes nothing.
    Q_INVOKABLE void setConfig(MsgHolder holder);
    // Files the points of a SCAN_RESULT into every band whose widest
    // frequency mode holds them, edges included.
    Q_INVOKABLE void acceptScanResult(MsgHolder holder);
    // A copy of the row's history; an empty one of length 10 outside.
    Q_INVOKABLE History getHistory(int row) const;

signals:
    void gotHistory();

private:
    std::vector<_listData> m_data;
    int proto = -1;
};
