/*
 * Paints a two-state labelled switch. The shared base draws the border and label, and a filled
 * circle in the checked colour is added only while the switch is both enabled and checked.
 * Changing either state emits its notify signal, which the constructor connects to update() so the
 * item repaints.
 */
#include "uav-switch.h"

#include <QPainter>

UavSwitch::UavSwitch(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    connect(this, &UavSwitch::checkedChanged, this, [this] { update(); });
    connect(this, &UavSwitch::switchEnabledChanged, this, [this] { update(); });
}

void UavSwitch::setChecked(bool value)
{
    checked = value;
    emit checkedChanged();
}

void UavSwitch::setSwitchEnabled(bool enabled)
{
    AbstractUavSwitch::setSwitchEnabled(enabled);
    emit switchEnabledChanged();
}

void UavSwitch::paint(QPainter* painter)
{
    h = static_cast<int>(height() - 2 * lineWidth);
    w = static_cast<int>(width() - 2 * lineWidth);
    painter->setRenderHint(QPainter::Antialiasing, true);
    drawBorder(painter, w, h);
    drawText(painter, w, h);
    if (m_enabled && checked) {
        painter->setPen(QPen(Qt::white, lineWidth, Qt::SolidLine));
        painter->setBrush(QColor(colorChecked));
        painter->drawEllipse(getLabelRect(w, h));
    }
}
