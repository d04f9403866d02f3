/*
 * Connects the plot's own signals to its two layer passes and holds the layer, size and text
 * helpers the plots share; a hidden item skips data-layer redraws until it is shown again.
 */
#include "cached-painted-item.h"

#include "plot-math.h"

#include <QMetaObject>
#include <QPixmap>

CachedPaintedItem::CachedPaintedItem(int textSize, QQuickItem* parent) : QQuickPaintedItem(parent), textSize(textSize)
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
    // Data redraws are skipped while hidden, so showing the item redraws the data layer from the
    // current points first.
    connect(this, &QQuickItem::visibleChanged, this, [this] {
        if (isVisible()) {
            imagePass();
            update();
        }
    });
}

void CachedPaintedItem::setTextSize(int size)
{
    textSize = size;
    emit sizeChanged();
}

void CachedPaintedItem::setLineWidth(int width)
{
    if (width > 0)
        lineWidth = width;
}

History CachedPaintedItem::getHistory() const { return History(masterMode, History::DEFAULT_HISTORY_LEN); }

int CachedPaintedItem::itemWidth() const { return plotmath::side(width()); }

int CachedPaintedItem::itemHeight() const { return plotmath::side(height()); }

int CachedPaintedItem::layoutTextSize() const { return plotmath::textSize(textSize); }

bool CachedPaintedItem::startLayer(QPixmap& layer, int w, int h, const QColor& fill)
{
    // An empty size also drops the old layer, so nothing stale is drawn.
    if (w <= 0 || h <= 0) {
        layer = QPixmap();
        return false;
    }
    if (layer.size() != QSize(w, h))
        layer = QPixmap(w, h);
    // A pixmap that could not be created is null and is not drawn on.
    if (layer.isNull())
        return false;
    layer.fill(fill);
    return true;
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
    // The flag is cleared before the passes, so a size change during them queues a fresh redraw.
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
    // A move alone keeps both layers.
    if (newGeometry.size() != oldGeometry.size())
        scheduleRedraw();
}
