/*
 * Paints a three-position labelled switch on top of the shared border and label drawing. When off
 * or disabled nothing more is drawn; the first position adds a lower half-disc and the second a
 * full disc. Changes to the enabled state, the text and the position are connected to update().
 * setPosition only stores the value, while nextPosition cycles it and emits the signal.
 */
#include "uav-three-switch.h"

#include <QPainter>

UavThreeSwitch::UavThreeSwitch(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    connect(this, &UavThreeSwitch::switchEnabledChanged, this, [this] { update(); });
    connect(this, &UavThreeSwitch::positionChanged, this, [this] { update(); });
    connect(this, &UavThreeSwitch::textChanged, this, [this] { update(); });
}

void UavThreeSwitch::setPosition(Position value)
{
    // The QML may write any number into an enum property.
    if (value == OFF || value == FIRST || value == SECOND)
        position = value;
}

void UavThreeSwitch::setText(const QString& t)
{
    AbstractUavSwitch::setText(t);
    emit textChanged();
}

void UavThreeSwitch::setSwitchEnabled(bool enabled)
{
    AbstractUavSwitch::setSwitchEnabled(enabled);
    emit switchEnabledChanged();
}

void UavThreeSwitch::nextPosition()
{
    switch (position) {
    case OFF:
        position = FIRST;
        break;
    case FIRST:
        position = SECOND;
        break;
    case SECOND:
        position = OFF;
        break;
    }
    emit positionChanged();
}

void UavThreeSwitch::paint(QPainter* painter)
{
    // The drawing area is the item less one line width on each side, truncated to whole pixels;
    // the label rect is derived from it.
    h = static_cast<int>(height() - 2 * lineWidth);
    w = static_cast<int>(width() - 2 * lineWidth);
    painter->setRenderHint(QPainter::Antialiasing, true);
    drawBorder(painter, w, h);
    drawText(painter, w, h);
    if (!m_enabled || position == OFF)
        return;
    painter->setPen(QPen(Qt::white, lineWidth, Qt::SolidLine));
    painter->setBrush(QColor(colorChecked));
    // Qt angles are in sixteenths of a degree: starting at 180° (left) with a positive 180° span
    // sweeps counter-clockwise through the bottom.
    if (position == FIRST)
        painter->drawPie(getLabelRect(w, h), 180 * 16, 180 * 16); // lower half
    else
        painter->drawEllipse(getLabelRect(w, h));
}
