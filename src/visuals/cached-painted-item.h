#pragma once

#include <QQuickPaintedItem>

// Base of the plots, which draw into two cached pixmaps and only copy them in
// paint(): the static layer (background, labels) and the data layer (the
// history). A new history redraws the data layer when the item is visible;
// becoming visible redraws it and repaints. Redraws caused by a size change
// (a write of the text size, or a new item width or height) are queued and
// run once at the next turn of the event loop, so one window resize, which
// changes both, redraws once. GUI thread only.
class CachedPaintedItem : public QQuickPaintedItem {
    Q_OBJECT

public:
    explicit CachedPaintedItem(QQuickItem* parent = nullptr);

signals:
    void historyChanged();
    void sizeChanged();
    void imageReady();

protected:
    // The static layer.
    virtual void backgroundPass() = 0;
    // The data layer; emits imageReady when done.
    virtual void imagePass() = 0;
    // Makes layer a w x h pixmap filled with fill, reusing it when it already
    // has that size; false, with layer null, when there is nothing to draw on.
    static bool startLayer(QPixmap& layer, int w, int h, const QColor& fill);
    // Queues one size redraw; calls made before it runs share it.
    void scheduleRedraw();
    void geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    // The size redraw: the static layer, then, when visible, the data layer
    // and a repaint.
    void runRedraw();

    bool redrawPending = false;
};
