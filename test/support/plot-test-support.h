#pragma once

// Checks shared by the painted items' tests: the ink of painted texts in an
// offscreen rendering, next to the ink of the same text drawn on its own, and
// the Qt warnings raised while painting.

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace plottest {

// The box of a text line's ink, in pixels, edges included.
struct Ink {
    int top = -1, bottom = -1, left = -1, right = -1;
    int width() const { return right - left + 1; }
};

// The ink of img inside the rows [fromY, toY), split into lines: runs of rows
// with ink, separated by rows without. Top to bottom.
inline std::vector<Ink> inkLines(const QImage& img, int fromY, int toY)
{
    std::vector<Ink> lines;
    bool open = false;
    for (int y = std::max(0, fromY); y < std::min(toY, img.height()); ++y) {
        int left = -1, right = -1;
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) != 0) {
                if (left < 0)
                    left = x;
                right = x;
            }
        if (left < 0) {
            open = false;
            continue;
        }
        if (!open) {
            lines.push_back({y, y, left, right});
            open = true;
        }
        Ink& ink = lines.back();
        ink.bottom = y;
        ink.left = std::min(ink.left, left);
        ink.right = std::max(ink.right, right);
    }
    return lines;
}

// Text drawn alone, antialiased, in the font and colour, cut to its ink.
inline QImage textImage(const QFont& font, const QString& text, const QColor& colour = Qt::black)
{
    const QFontMetrics fm(font);
    const int margin = fm.height();
    QImage img(fm.horizontalAdvance(text) + 2 * margin, 3 * fm.height(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QPoint(margin, margin + fm.ascent()), text);
    p.end();
    const std::vector<Ink> lines = inkLines(img, 0, img.height());
    if (lines.empty())
        return QImage();
    const Ink& ink = lines.front();
    return img.copy(ink.left, ink.top, ink.width(), ink.bottom - ink.top + 1);
}

// The ink box of text drawn alone in the font.
inline Ink textInk(const QFont& font, const QString& text)
{
    const QImage img = textImage(font, text);
    return img.isNull() ? Ink{} : Ink{0, img.height() - 1, 0, img.width() - 1};
}

// The application's default font at a point size, as the plots draw labels.
inline QFont fontOfSize(int pointSize)
{
    QFont font;
    font.setPointSize(pointSize);
    return font;
}

// The item painted onto an image of its size filled with `fill`
// (transparent by default).
template <class Item>
QImage paintOn(Item& item, const QColor& fill = Qt::transparent)
{
    QImage img(static_cast<int>(item.width()), static_cast<int>(item.height()), QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    QPainter p(&img);
    item.paint(&p);
    p.end();
    return img;
}

// The text lines are the labels, top to bottom, each whole (as wide as its
// ink drawn alone in the labels' font) and ending left of x = columnEnd.
inline void expectWholeLabelsLeftOf(const std::vector<Ink>& lines, const std::vector<const char*>& labels,
                                    int textSize, int columnEnd)
{
    ASSERT_EQ(lines.size(), labels.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].width(), textInk(fontOfSize(textSize), labels[i]).width()) << labels[i];
        EXPECT_GE(lines[i].left, 0) << labels[i];
        EXPECT_LT(lines[i].right, columnEnd) << labels[i];
    }
}

// Collects Qt warnings while alive, so that painting on bad input can be
// checked for QPainter, QPixmap and QFont complaints as well as crashes.
class WarningCatcher {
public:
    WarningCatcher()
    {
        warnings().clear();
        previous = qInstallMessageHandler(&WarningCatcher::handler);
    }
    ~WarningCatcher() { qInstallMessageHandler(previous); }
    WarningCatcher(const WarningCatcher&) = delete;
    WarningCatcher& operator=(const WarningCatcher&) = delete;

    static std::vector<std::string>& warnings()
    {
        static std::vector<std::string> list;
        return list;
    }
    // The first warning, or an empty text.
    static std::string first() { return warnings().empty() ? std::string() : warnings().front(); }

private:
    static void handler(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            warnings().push_back(text.toStdString());
    }
    QtMessageHandler previous;
};

} // namespace plottest
