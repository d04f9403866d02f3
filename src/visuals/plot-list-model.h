#pragma once

#include "msg-holder.h"

#include <QAbstractListModel>
#include <QObject>

#include <array>
#include <memory>
#include <vector>

class ConfigMsg;

// The frequency range of one plot row: edges and bar width in MHz.
class PlotData : public QObject {
    Q_OBJECT
    Q_PROPERTY(float minFreq READ getMinFreq WRITE setMinFreq NOTIFY changed)
    Q_PROPERTY(float maxFreq READ getMaxFreq WRITE setMaxFreq NOTIFY changed)
    Q_PROPERTY(float barWidth READ getBarWidth WRITE setBarWidth NOTIFY changed)
    Q_PROPERTY(bool hasData READ hasData CONSTANT)

public:
    explicit PlotData(QObject* parent = nullptr);
    // A row built with values: hasData is true.
    PlotData(float minFreq, float maxFreq, float barWidth, QObject* parent = nullptr);

    float getMinFreq() const { return minFreq; }
    float getMaxFreq() const { return maxFreq; }
    float getBarWidth() const { return barWidth; }
    bool hasData() const { return m_hasData; }
    // The setters store without a signal.
    void setMinFreq(float v) { minFreq = v; }
    void setMaxFreq(float v) { maxFreq = v; }
    void setBarWidth(float v) { barWidth = v; }

signals:
    void changed();

private:
    float minFreq = 0;
    float maxFreq = 0;
    float barWidth = 0;
    bool m_hasData = false;
};

// One row per master band of a CONFIG's protocol version, with the band's
// frequency range; the QML type "PlotListModel". GUI thread only.
class PlotListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Roles { PlotDataRole = Qt::UserRole, ConfigMsgRole };
    using Triple = std::array<float, 3>; // minFreq, maxFreq, barWidth

    explicit PlotListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // Role "plotData": the row's PlotData, owned by the model.
    QVariant data(const QModelIndex& index, int role) const override;
    // Role "configMsg": a CONFIG in a MsgHolder rebuilds the rows, anything
    // else empties them. Role "plotData": a PlotData object inserts a new
    // row with a copy of its values before the index's row; another value,
    // or an index that is no row of the model, is refused.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Rows from the widest frequency mode of each master band of the
    // CONFIG's protocol version; anything but a CONFIG is ignored.
    Q_INVOKABLE void setConfig(MsgHolder holder);
    void setConfigMsg(std::shared_ptr<ConfigMsg> config);
    // One row per triple.
    void set(const std::vector<Triple>& rows);
    void clear();

private:
    std::vector<std::shared_ptr<PlotData>> freqs;
};
