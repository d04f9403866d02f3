#pragma once

#include "master-freq-mode.h"
#include "msg-holder.h"

#include <QAbstractListModel>
#include <QList>

#include <vector>

// One row per master band of the detector's protocol version, with the
// band's frequency modes and the one that is active; the QML's
// "masterModes". The band switches write a row's position (role
// "valueRange"), and the documents then send getRanges() as the new band
// selection. GUI thread only: the device service's signals arrive through
// queued connections.
class RangesListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Roles { IntRangeRole = Qt::UserRole, ValueRangeRole, StringModeRole, StringRangeRole };

    struct Mode {
        MasterFreqMode mm;
        std::vector<FreqModeEnum> ranges; // the band's modes, STD_ first
        int active;                       // index into ranges, -1 when the band is off
    };

    explicit RangesListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // A row outside the model, or a value that is no position or mode of
    // the row, is refused (false) and changes nothing.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Marks the CONFIG's frequency modes active; rebuilds the rows first when
    // its protocol version differs from the last one. Anything but a CONFIG
    // is ignored.
    Q_INVOKABLE void setConfig(MsgHolder holder);
    // The enumerator values of the active modes in row order, bands that are
    // off skipped.
    Q_INVOKABLE QList<int> getRanges() const;
    Q_INVOKABLE int getNumRanges() const;

signals:
    // A band's active mode was changed through setData.
    void rangesChanged();

private:
    bool validRow(const QModelIndex& index) const;

    int proto = -1;
    std::vector<Mode> m_data;
};
