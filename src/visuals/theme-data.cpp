/*
 * Supplies the documents with layout sizes derived from the window's dimensions, and with a fixed
 * colour palette. Width and height are stored by plain setters that emit nothing. Each size getter
 * recomputes from the stored window size on every read: it multiplies by a fixed coefficient,
 * truncates, and falls back to 10 while the window size is still zero. Of the setters shown, only
 * the menu height setter raises its own notify signal.
 */
#include "theme-data.h"

#include <algorithm>

namespace {

// Truncates towards zero; a size of 0 or less becomes 10.
int sizeOrDefault(double value)
{
    // Example: 0.01 × 800 gives 8.0 and so 8, but 0.9 truncates to 0 and takes the fallback.
    const int size = static_cast<int>(value);
    return size > 0 ? size : 10;
}

} // namespace

ThemeData::ThemeData(QObject* parent) : QObject(parent) {}

void ThemeData::setMenuHeight(int height)
{
    menuHeight = height;
    emit menuHeightChanged();
}

int ThemeData::fontSize(double coeff, double widthScale) const
{
    const double w = windowWidth;
    const double h = windowHeight;
    // Example: for an 800×600 window, tiny (0.01, 1.5) gives a width term of 0.01 × 1200 = 12 and
    // a height term of 6, so 6. With a width scale above 1, the height term is the limit unless
    // the window is more than that factor taller than wide.
    return sizeOrDefault(std::min(coeff * (w * widthScale), coeff * h));
}

int ThemeData::iconSize(double coeff) const
{
    // Example: for 800×600, small icons give 0.05 × 600 = 30.
    return sizeOrDefault(coeff * std::min<double>(windowWidth, windowHeight));
}

// Height plays no part: a width of 800 gives 160, 240 and 320 for small, medium and large.
int ThemeData::buttonSize(double coeff) const { return sizeOrDefault(coeff * windowWidth); }

int ThemeData::getFontSizeTiny() const { return fontSize(0.01, 1.5); }
int ThemeData::getFontSizeSmall() const { return fontSize(0.015, 1.5); }
int ThemeData::getFontSizeMedium() const { return fontSize(0.02, 1.5); }
int ThemeData::getFontSizeLarge() const { return fontSize(0.025, 1.25); }
int ThemeData::getIconSizeSmall() const { return iconSize(0.05); }
int ThemeData::getIconSizeMedium() const { return iconSize(0.08); }
int ThemeData::getIconSizeLarge() const { return iconSize(0.1); }
int ThemeData::getButtonSizeSmall() const { return buttonSize(0.2); }
int ThemeData::getButtonSizeMedium() const { return buttonSize(0.3); }
int ThemeData::getButtonSizeLarge() const { return buttonSize(0.4); }

QColor ThemeData::getBackgroundColor() const { return QColor(0x81, 0x90, 0x9f); }
QColor ThemeData::getStrokeColor() const { return QColor(Qt::black); }
// The fragments' own opacity is set by the documents: only the RGB part of
// 0xC0415F50 is taken.
QColor ThemeData::getFragmentColor() const { return QColor::fromRgb(QRgb(0xC0415F50) & 0x00FFFFFF); }
QColor ThemeData::getLightTextColor() const { return QColor(Qt::white); }
QColor ThemeData::getDisabledTextColor() const { return QColor(Qt::darkGray); }
QColor ThemeData::getDarkTextColor() const { return QColor(Qt::black); }
QColor ThemeData::getBarPlotBorder() const { return QColor(0x6d, 0x76, 0x83); }
QColor ThemeData::getWifiColor() const { return QColor(0x00, 0xb0, 0x50); }
QColor ThemeData::getDigColor() const { return QColor(0xff, 0xc0, 0x00); }
QColor ThemeData::getFpvColor() const { return QColor(0xff, 0x00, 0x00); }
QColor ThemeData::getMaskColor() const { return QColor(51, 166, 50); }
