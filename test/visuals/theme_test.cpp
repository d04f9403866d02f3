// The theme: sizes computed from the window size, with 10 in place of sizes
// of 0 or less, and the constant colours, read through the properties that
// the documents bind to.

#include "theme-data.h"

#include <QMetaProperty>

#include <gtest/gtest.h>

#include <array>

namespace {

const std::array<const char*, 10> kComputed = {
    "fontSizeTiny",  "fontSizeSmall",  "fontSizeMedium",  "fontSizeLarge",    "iconSizeSmall",
    "iconSizeMedium", "iconSizeLarge", "buttonSizeSmall", "buttonSizeMedium", "buttonSizeLarge"};

TEST(ThemeData, ComputedSizes)
{
    struct Case {
        int width;
        int height;
        std::array<int, 10> sizes; // in the order of kComputed
    };
    const Case cases[] = {
        {800, 1000, {10, 15, 20, 25, 40, 64, 80, 160, 240, 320}},
        {300, 400, {4, 6, 8, 9, 15, 24, 30, 60, 90, 120}},
        // The width term is the smaller one here.
        {100, 1000, {1, 2, 3, 3, 5, 8, 10, 20, 30, 40}},
        // The fonts fall to 0 and get 10; the icons and buttons do not.
        {20, 20, {10, 10, 10, 10, 1, 1, 2, 4, 6, 8}},
        {-50, -40, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        ThemeData theme;
        theme.setProperty("windowWidth", c.width);
        theme.setProperty("windowHeight", c.height);
        for (std::size_t i = 0; i < kComputed.size(); ++i)
            EXPECT_EQ(theme.property(kComputed[i]).toInt(), c.sizes[i]) << kComputed[i];
    }
}

TEST(ThemeData, EverySizeIsTenBeforeTheWindowWritesItsSize)
{
    ThemeData theme;
    for (const char* name : kComputed)
        EXPECT_EQ(theme.property(name).toInt(), 10) << name;
}

// The documents rebind on sizeChanged, which the window raises itself.
TEST(ThemeData, ComputedSizesAndWindowSizeNotifyBySizeChanged)
{
    const QMetaObject& meta = ThemeData::staticMetaObject;
    std::vector<const char*> names(kComputed.begin(), kComputed.end());
    names.push_back("windowWidth");
    names.push_back("windowHeight");
    for (const char* name : names) {
        const QMetaProperty p = meta.property(meta.indexOfProperty(name));
        ASSERT_TRUE(p.isValid()) << name;
        EXPECT_EQ(p.notifySignal().name(), QByteArray("sizeChanged")) << name;
    }
}

TEST(ThemeData, Colours)
{
    struct Case {
        const char* name;
        QRgb colour;
    };
    const Case cases[] = {
        {"backgroundColor", 0xFF81909F}, {"strokeColor", 0xFF000000},
        {"fragmentColor", 0xFF415F50},   {"lightTextColor", 0xFFFFFFFF},
        {"disabledTextColor", QColor(Qt::darkGray).rgba()},
        {"darkTextColor", 0xFF000000},   {"barPlotBorder", 0xFF6D7683},
        {"wifiColor", 0xFF00B050},       {"digColor", 0xFFFFC000},
        {"fpvColor", 0xFFFF0000},        {"maskColor", qRgb(51, 166, 50)},
    };
    ThemeData theme;
    for (const auto& c : cases) {
        const QVariant value = theme.property(c.name);
        ASSERT_TRUE(value.canConvert<QColor>()) << c.name;
        EXPECT_EQ(QString::number(value.value<QColor>().rgba(), 16).toStdString(),
                  QString::number(c.colour, 16).toStdString())
            << c.name;
    }
}

} // namespace
