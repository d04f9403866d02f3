#include "cached-painted-item.h"

#include <QMetaObject>

CachedPaintedItem::CachedPaintedItem(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void CachedPaintedItem::scheduleRedraw()
{
    if (redrawPending)
        return;
    redrawPending = true;
    QMetaObject::invokeMethod(this, &CachedPaintedItem::runRedraw, Qt::QueuedConnection);
}

void CachedPaintedItem::runRedraw()
{
    redrawPending = false;
    redraw();
}

void CachedPaintedItem::geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChanged(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        scheduleRedraw();
}
