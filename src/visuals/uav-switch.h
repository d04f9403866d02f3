#pragma once

#include "abstract-uav-switch.h"

#include <QQuickPaintedItem>

// A two-state switch with a label ("UavSwitch" in module "uavSwitch" 1.0).
// It only draws and holds its state; the documents handle clicks. Writes of
// the colour, widths and text take effect at the next repaint.
class UavSwitch : public QQuickPaintedItem, public AbstractUavSwitch {
    Q_OBJECT
    Q_PROPERTY(QColor backgroundColor READ getBackgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(int lineWidth READ getLineWidth WRITE setLineWidth)
    Q_PROPERTY(int textSize READ getTextSize WRITE setTextSize)
    Q_PROPERTY(QString text READ getText WRITE setText)
    Q_PROPERTY(bool switchEnabled READ getSwitchEnabled WRITE setSwitchEnabled NOTIFY switchEnabledChanged)
    Q_PROPERTY(bool checked READ getChecked WRITE setChecked NOTIFY checkedChanged)

public:
    explicit UavSwitch(QQuickItem* parent = nullptr);

    bool getChecked() const { return checked; }
    void setChecked(bool value);
    void setSwitchEnabled(bool enabled);

    void paint(QPainter* painter) override;

signals:
    void checkedChanged();
    void switchEnabledChanged();

private:
    bool checked = false;
    int h = 0; // drawing size of the last paint
    int w = 0;
};
