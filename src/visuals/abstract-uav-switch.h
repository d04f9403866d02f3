#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

// The common look of the settings switches: a tab with the label, and a
// round indicator area at its left end. A plain second base of the painted
// switch items, without virtual functions; the setters only store, the items
// repaint on their own signals.
class AbstractUavSwitch {
public:
    // The points at 45 degrees on a circle of diameter 1, as fractions of
    // the switch height.
    static constexpr float COEFF_X = 0.85355f;
    static constexpr float COEFF_Y = 0.14645f;
    static constexpr QRgb colorChecked = 0xFF41709A; // indicator
    static constexpr QRgb switchBack = 0xFFC4D5EC;   // indicator circle
    static constexpr QRgb textBack = 0xFF5B9BD5;     // tab when enabled

    QColor getBackgroundColor() const { return bckgClr; }
    void setBackgroundColor(const QColor& color) { bckgClr = color; }
    bool getSwitchEnabled() const { return m_enabled; }
    void setSwitchEnabled(bool enabled) { m_enabled = enabled; }
    QString getText() const { return text; }
    void setText(const QString& t) { text = t; }
    int getLineWidth() const { return lineWidth; }
    void setLineWidth(int width) { lineWidth = width; }
    int getTextSize() const { return textSize; }
    void setTextSize(int size) { textSize = size; }

protected:
    AbstractUavSwitch() = default;
    // Not virtual: never deleted through this base.
    ~AbstractUavSwitch() = default;

    // Background, tab (outlined in white, filled by the enabled state) and
    // the indicator circle. Leaves the white outline pen on the painter.
    void drawBorder(QPainter* painter, int w, int h) const;
    // The label, centred in the tab right of the circle, with the current pen.
    void drawText(QPainter* painter, int w, int h) const;
    // Where the indicator goes inside the circle; w is not used.
    QRectF getLabelRect(int w, int h) const;

    QColor bckgClr;
    int lineWidth = 2;
    int textSize = 10;
    bool m_enabled = false;
    QString text;
};
