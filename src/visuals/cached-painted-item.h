#pragma once

#include <QQuickPaintedItem>

// Base of the plots, which draw into cached pixmaps and only copy them in
// paint(). Redraws caused by a size change (a write of the text size, or a
// new item width or height) are queued and run once at the next turn of the
// event loop, so one window resize, which changes both, redraws once.
class CachedPaintedItem : public QQuickPaintedItem {
    Q_OBJECT

public:
    explicit CachedPaintedItem(QQuickItem* parent = nullptr);

protected:
    // Queues one size redraw; calls made before it runs share it.
    void scheduleRedraw();
    // The size redraw: the static layer, then, when visible, the data layer
    // and a repaint.
    virtual void redraw() = 0;
    void geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void runRedraw();

    bool redrawPending = false;
};
