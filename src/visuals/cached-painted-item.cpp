#include "cached-painted-item.h"

#include <QMetaObject>

CachedPaintedItem::CachedPaintedItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    connect(this, &CachedPaintedItem::historyChanged, this, [this] {
        if (isVisible())
            imagePass();
    });
    connect(this, &CachedPaintedItem::imageReady, this, [this] {
        if (isVisible())
            update();
    });
    connect(this, &CachedPaintedItem::sizeChanged, this, &CachedPaintedItem::scheduleRedraw);
    connect(this, &QQuickItem::visibleChanged, this, [this] {
        if (isVisible()) {
            imagePass();
            update();
        }
    });
}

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
    backgroundPass();
    if (isVisible()) {
        imagePass();
        update();
    }
}

void CachedPaintedItem::geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChanged(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        scheduleRedraw();
}
