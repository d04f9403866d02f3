/*
 * Paints the parts shared by the switch items: the background, a white-outlined tab filled by the
 * enabled state, the indicator circle, the centred label, and the rectangle for the indicator.
 */
#include "abstract-uav-switch.h"

#include "plot-math.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

void AbstractUavSwitch::drawBorder(QPainter* painter, int w, int h) const
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(bckgClr);
    painter->drawRect(lineWidth, lineWidth, w, h);

    const qreal hh = h;
    // The tab runs from the circle's upper-right 45-degree point round to its lower-right one, so
    // its left end hides behind the circle; h = 40 gives (34.1, 5.9) and (34.1, 34.1).
    const QPolygonF tab(QVector<QPointF>{{COEFF_X * hh, COEFF_Y * hh},
                                         {hh, 0},
                                         {qreal(w), 0},
                                         {qreal(w), hh},
                                         {hh, hh},
                                         {COEFF_X * hh, COEFF_X * hh}});
    painter->setBrush(m_enabled ? QColor(textBack) : bckgClr);
    painter->drawPolygon(tab, Qt::OddEvenFill);

    // The outline leaves the edge back to the first point, which the circle
    // covers, unstroked.
    painter->setPen(QPen(Qt::white, lineWidth, Qt::SolidLine));
    QPainterPath outline(tab.first());
    for (int i = 1; i < tab.size(); ++i)
        outline.lineTo(tab[i]);
    painter->drawPath(outline);

    const QRectF circle(lineWidth, lineWidth, h, h);
    painter->setBrush(QColor(switchBack));
    painter->drawEllipse(circle);
    painter->drawArc(circle, 0, 360 * 16);
}

void AbstractUavSwitch::drawText(QPainter* painter, int w, int h) const
{
    painter->setFont(plotmath::sizedFont(painter->font(), textSize));
    // For w = 200, h = 40 and lineWidth 2, the label area is 156 x 36 at (42, 2).
    const QRectF area(lineWidth + h, lineWidth, w - (h + 2 * lineWidth), h - 2 * lineWidth);
    painter->drawText(area, Qt::AlignCenter, text);
}

QRectF AbstractUavSwitch::getLabelRect(int, int h) const
{
    // With h = 40 and lineWidth 2, the square runs from 6 to 35.
    const qreal from = 0.25 * h - 2 * lineWidth;
    return QRectF(QPointF(from, from), QPointF(0.875 * h, 0.875 * h));
}
