#pragma once

#include <QColor>
#include <QObject>

// Sizes and colours of every document ("themeData"). The main window writes
// its size and raises sizeChanged; the font, icon and button sizes are
// computed from it on each read. The colours are constants.
class ThemeData : public QObject {
    Q_OBJECT
    Q_PROPERTY(int windowWidth READ getWindowWidth WRITE setWindowWidth NOTIFY sizeChanged)
    Q_PROPERTY(int windowHeight READ getWindowHeight WRITE setWindowHeight NOTIFY sizeChanged)
    Q_PROPERTY(int menuHeight READ getMenuHeight WRITE setMenuHeight NOTIFY menuHeightChanged)
    Q_PROPERTY(int helpFragmentHeight READ getHelpFragmentHeight WRITE setHelpFragmentHeight
                   NOTIFY helpFragmentHeightChanged)

    Q_PROPERTY(int fontSizeTiny READ getFontSizeTiny NOTIFY sizeChanged)
    Q_PROPERTY(int fontSizeSmall READ getFontSizeSmall NOTIFY sizeChanged)
    Q_PROPERTY(int fontSizeMedium READ getFontSizeMedium NOTIFY sizeChanged)
    Q_PROPERTY(int fontSizeLarge READ getFontSizeLarge NOTIFY sizeChanged)
    Q_PROPERTY(int iconSizeSmall READ getIconSizeSmall NOTIFY sizeChanged)
    Q_PROPERTY(int iconSizeMedium READ getIconSizeMedium NOTIFY sizeChanged)
    Q_PROPERTY(int iconSizeLarge READ getIconSizeLarge NOTIFY sizeChanged)
    Q_PROPERTY(int buttonSizeSmall READ getButtonSizeSmall NOTIFY sizeChanged)
    Q_PROPERTY(int buttonSizeMedium READ getButtonSizeMedium NOTIFY sizeChanged)
    Q_PROPERTY(int buttonSizeLarge READ getButtonSizeLarge NOTIFY sizeChanged)

    Q_PROPERTY(QColor backgroundColor READ getBackgroundColor NOTIFY changed)
    Q_PROPERTY(QColor strokeColor READ getStrokeColor NOTIFY changed)
    Q_PROPERTY(QColor fragmentColor READ getFragmentColor NOTIFY changed)
    Q_PROPERTY(QColor lightTextColor READ getLightTextColor NOTIFY changed)
    Q_PROPERTY(QColor disabledTextColor READ getDisabledTextColor NOTIFY changed)
    Q_PROPERTY(QColor darkTextColor READ getDarkTextColor NOTIFY changed)
    Q_PROPERTY(QColor barPlotBorder READ getBarPlotBorder NOTIFY changed)
    Q_PROPERTY(QColor wifiColor READ getWifiColor NOTIFY changed)
    Q_PROPERTY(QColor digColor READ getDigColor NOTIFY changed)
    Q_PROPERTY(QColor fpvColor READ getFpvColor NOTIFY changed)
    Q_PROPERTY(QColor maskColor READ getMaskColor NOTIFY changed)

public:
    explicit ThemeData(QObject* parent = nullptr);

    int getWindowWidth() const { return windowWidth; }
    void setWindowWidth(int width) { windowWidth = width; } // the window raises sizeChanged
    int getWindowHeight() const { return windowHeight; }
    void setWindowHeight(int height) { windowHeight = height; }
    int getMenuHeight() const { return menuHeight; }
    void setMenuHeight(int height);
    int getHelpFragmentHeight() const { return helpFragmentHeight; }
    void setHelpFragmentHeight(int height) { helpFragmentHeight = height; }

    // Each is 10 when the formula gives 0 or less (no size written yet).
    int getFontSizeTiny() const;
    int getFontSizeSmall() const;
    int getFontSizeMedium() const;
    int getFontSizeLarge() const;
    int getIconSizeSmall() const;
    int getIconSizeMedium() const;
    int getIconSizeLarge() const;
    int getButtonSizeSmall() const;
    int getButtonSizeMedium() const;
    int getButtonSizeLarge() const;

    QColor getBackgroundColor() const;
    QColor getStrokeColor() const;
    QColor getFragmentColor() const;
    QColor getLightTextColor() const;
    QColor getDisabledTextColor() const;
    QColor getDarkTextColor() const;
    QColor getBarPlotBorder() const;
    QColor getWifiColor() const;
    QColor getDigColor() const;
    QColor getFpvColor() const;
    QColor getMaskColor() const;

signals:
    void changed(); // notify of the colours; never raised
    void sizeChanged();
    void menuHeightChanged();
    void helpFragmentHeightChanged();

private:
    // The font sizes: the smaller of a width term and a height term.
    int fontSize(double coeff, double widthScale) const;
    // The icon sizes: a fraction of the smaller window side.
    int iconSize(double coeff) const;
    // The button sizes: a fraction of the window width.
    int buttonSize(double coeff) const;

    int menuHeight = 0;
    int helpFragmentHeight = 0;
    int windowHeight = 0;
    int windowWidth = 0;
};
