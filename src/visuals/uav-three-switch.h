#pragma once

#include "abstract-uav-switch.h"

#include <QQuickPaintedItem>

// A three-state band switch with a label ("UavThreeSwitch" in module
// "uavThreeSwitch" 1.0). A write of `position` stores only: the documents
// raise positionChanged themselves once the configuration has changed, and
// that repaints the item.
class UavThreeSwitch : public QQuickPaintedItem, public AbstractUavSwitch {
    Q_OBJECT
    Q_PROPERTY(QColor backgroundColor READ getBackgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(int lineWidth READ getLineWidth WRITE setLineWidth)
    Q_PROPERTY(int textSize READ getTextSize WRITE setTextSize)
    Q_PROPERTY(QString text READ getText WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool switchEnabled READ getSwitchEnabled WRITE setSwitchEnabled NOTIFY switchEnabledChanged)
    Q_PROPERTY(Position position READ getPosition WRITE setPosition NOTIFY positionChanged)

public:
    // A fixed underlying type: the QML may write any number into the property,
    // and the setter, which ignores other values, must be able to hold it.
    enum Position : int { OFF = 0, FIRST = 1, SECOND = 2 };
    Q_ENUM(Position)

    explicit UavThreeSwitch(QQuickItem* parent = nullptr);

    Position getPosition() const { return position; }
    // Stores only; a value outside the three positions is ignored.
    void setPosition(Position value);
    void setText(const QString& t);
    void setSwitchEnabled(bool enabled);

    // OFF, FIRST, SECOND, OFF again; raises positionChanged.
    Q_INVOKABLE void nextPosition();
    Q_INVOKABLE int numPosition() const { return position; }

    void paint(QPainter* painter) override;

signals:
    void switchEnabledChanged();
    void positionChanged();
    void textChanged();

private:
    Position position = OFF;
    int h = 0; // drawing size of the last paint
    int w = 0;
};
