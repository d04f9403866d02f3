#pragma once

#include "history.h"

#include <QColor>
#include <QQuickPaintedItem>

// Base of the plots, which draw into two cached pixmaps and only copy them in
// paint(): the static layer (background, labels) and the data layer (the
// history). A new history redraws the data layer when the item is visible;
// becoming visible redraws it and repaints. Redraws caused by a size change
// (a write of the text size, or a new item width or height) are queued and
// run once at the next turn of the event loop, so one window resize, which
// changes both, redraws once.
//
// It also holds what every plot has in common: the master band of the last
// history taken, the background colour, the label text size and the line
// width. GUI thread only.
class CachedPaintedItem : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QColor backgroundColor READ getBackgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(int textSize READ getTextSize WRITE setTextSize NOTIFY sizeChanged)
    Q_PROPERTY(int lineWidth READ getLineWidth WRITE setLineWidth)

public:
    // textSize: the label text size until the first write.
    explicit CachedPaintedItem(int textSize, QQuickItem* parent = nullptr);

    QColor getBackgroundColor() const { return backgroundColor; }
    void setBackgroundColor(const QColor& c) { backgroundColor = c; }
    int getTextSize() const { return textSize; }
    // Stores and always emits sizeChanged, also for the same value: the page
    // writes the text size after every change of the window size, and that
    // write redraws the plot at its current size.
    void setTextSize(int size);
    int getLineWidth() const { return lineWidth; }
    // A width of 0 or below keeps the previous one; no signal.
    void setLineWidth(int width);
    // A new empty history of the plot's band, of the default length.
    History getHistory() const;
    MasterFreqModeEnum getMasterMode() const { return masterMode; }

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

    // The item's size in whole pixels (truncated, never negative).
    int itemWidth() const;
    int itemHeight() const;
    // The text size as the layout and the label fonts take it: the written
    // size bounded to what an item can show, so that no label size computed
    // from it overflows.
    int layoutTextSize() const;

    MasterFreqModeEnum masterMode = static_cast<MasterFreqModeEnum>(-1);
    QColor backgroundColor;
    int lineWidth = 2;

private:
    // The size redraw: the static layer, then, when visible, the data layer
    // and a repaint.
    void runRedraw();

    int textSize;
    bool redrawPending = false;
};
