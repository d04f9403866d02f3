// The settings switches: colours of the indicator, tab and circle in every
// state, painted offscreen; the position cycle; the property contract.

#include "uav-switch.h"
#include "uav-three-switch.h"

#include <QImage>
#include <QMetaEnum>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// An item of 300 x 80 with the default line width 2 draws with h = 76 and
// w = 296: the circle is (2, 2, 76, 76), the indicator area runs from 15 to
// 66.5 on both axes, the tab from x = 76 to 296. The sample points keep a few
// pixels away from every outline, and the label is left empty.
constexpr int kWidth = 300;
constexpr int kHeight = 80;
// The centre of the indicator area, from 15 to 66.5 on each axis, is at about 40.
const QPoint kIndicatorCentre(40, 40);
const QPoint kIndicatorUpper(40, 26); // upper half of the indicator area
const QPoint kIndicatorLower(40, 55); // lower half
const QPoint kCircle(70, 40);         // inside the circle, right of the indicator
// x = 200 lies within the tab's span of 76 to 296.
const QPoint kTab(200, 15);

// The tab of a disabled switch takes this background colour, as the disabled cases below expect.
constexpr QRgb kBackground = 0xFF203040;
// The switches' own colours.
constexpr QRgb kIndicator = 0xFF41709A;  // the checked indicator
constexpr QRgb kCircleBack = 0xFFC4D5EC; // the indicator circle
constexpr QRgb kTabEnabled = 0xFF5B9BD5; // the tab of an enabled switch

// The size is set before painting because the drawing geometry follows from it. The transparent
// fill lets any unpainted pixel read as 0.
template <class Item>
QImage render(Item& item)
{
    item.setSize(QSizeF(kWidth, kHeight));
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.paint(&painter);
    painter.end();
    return image;
}

// Colours are compared as upper-case hex text so that a failure prints readable values.
QString hex(QRgb c) { return QString::number(c, 16).toUpper(); }

// A macro keeps the caller's line in the failure and adds the sample point's coordinates.
#define EXPECT_PIXEL(image, point, colour)                                                         \
    EXPECT_EQ(hex((image).pixel(point)).toStdString(), hex(colour).toStdString())                 \
        << "at (" << (point).x() << ", " << (point).y() << ")"

// The indicator shows its checked colour only when the switch is both enabled and checked. The tab
// colour depends only on enabled.
TEST(UavSwitchPaint, IndicatorTabAndCircleForEachState)
{
    struct Case {
        bool enabled;
        bool checked;
        QRgb indicator;
        QRgb tab;
    };
    const Case cases[] = {
        {true, true, kIndicator, kTabEnabled},
        {true, false, kCircleBack, kTabEnabled},
        {false, true, kCircleBack, kBackground},
        {false, false, kCircleBack, kBackground},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << ", checked " << c.checked);
        UavSwitch item;
        item.setBackgroundColor(QColor(kBackground));
        item.setSwitchEnabled(c.enabled);
        item.setChecked(c.checked);
        const QImage image = render(item);
        EXPECT_PIXEL(image, kIndicatorCentre, c.indicator);
        EXPECT_PIXEL(image, kIndicatorUpper, c.indicator);
        EXPECT_PIXEL(image, kIndicatorLower, c.indicator);
        EXPECT_PIXEL(image, kCircle, kCircleBack);
        EXPECT_PIXEL(image, kTab, c.tab);
    }
}

// FIRST fills only the lower half and SECOND fills both halves. A disabled switch shows neither
// half, whatever its position.
TEST(UavThreeSwitchPaint, IndicatorTabAndCircleForEachState)
{
    constexpr QRgb on = kIndicator;
    constexpr QRgb off = kCircleBack;
    struct Case {
        bool enabled;
        UavThreeSwitch::Position position;
        QRgb upper;
        QRgb lower;
        QRgb tab;
    };
    const Case cases[] = {
        {true, UavThreeSwitch::OFF, off, off, kTabEnabled},
        {true, UavThreeSwitch::FIRST, off, on, kTabEnabled},
        {true, UavThreeSwitch::SECOND, on, on, kTabEnabled},
        {false, UavThreeSwitch::OFF, off, off, kBackground},
        {false, UavThreeSwitch::FIRST, off, off, kBackground},
        {false, UavThreeSwitch::SECOND, off, off, kBackground},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << ", position " << c.position);
        UavThreeSwitch item;
        item.setBackgroundColor(QColor(kBackground));
        item.setSwitchEnabled(c.enabled);
        item.setPosition(c.position);
        const QImage image = render(item);
        EXPECT_PIXEL(image, kIndicatorUpper, c.upper);
        EXPECT_PIXEL(image, kIndicatorLower, c.lower);
        EXPECT_PIXEL(image, kCircle, kCircleBack);
        EXPECT_PIXEL(image, kTab, c.tab);
    }
}

// The first step gives FIRST, so stepping runs OFF, FIRST, SECOND, OFF and round again.
// positionChanged fires once per step.
TEST(UavThreeSwitch, NextPositionCyclesAndSignalsEachStep)
{
    UavThreeSwitch item;
    QSignalSpy spy(&item, &UavThreeSwitch::positionChanged);
    const int expected[] = {UavThreeSwitch::FIRST, UavThreeSwitch::SECOND, UavThreeSwitch::OFF,
                            UavThreeSwitch::FIRST};
    for (int i = 0; i < 4; ++i) {
        item.nextPosition();
        EXPECT_EQ(item.numPosition(), expected[i]);
        EXPECT_EQ(spy.count(), i + 1);
    }
}

// Property writes accept both the enumerator and a plain number, and neither one emits
// positionChanged.
TEST(UavThreeSwitch, WritingPositionRaisesNoSignal)
{
    UavThreeSwitch item;
    QSignalSpy spy(&item, &UavThreeSwitch::positionChanged);
    ASSERT_TRUE(item.setProperty("position", QVariant::fromValue(UavThreeSwitch::SECOND)));
    EXPECT_EQ(item.getPosition(), UavThreeSwitch::SECOND);
    ASSERT_TRUE(item.setProperty("position", 1)); // the QML writes numbers
    EXPECT_EQ(item.getPosition(), UavThreeSwitch::FIRST);
    EXPECT_EQ(spy.count(), 0);
}

// Values outside the three positions are dropped, and stepping then goes on from SECOND to OFF.
TEST(UavThreeSwitch, PositionOutsideTheThreeIsIgnored)
{
    UavThreeSwitch item;
    item.setPosition(UavThreeSwitch::SECOND);
    item.setProperty("position", 7);
    item.setProperty("position", -1);
    EXPECT_EQ(item.numPosition(), UavThreeSwitch::SECOND);
    item.nextPosition();
    EXPECT_EQ(item.numPosition(), UavThreeSwitch::OFF);
}

// Property writes go to the items' own setters, which notify; the base
// class's setters of the same name only store.
TEST(SwitchProperties, NotifyingWritesRaiseTheirSignals)
{
    UavSwitch two;
    QSignalSpy checkedSpy(&two, &UavSwitch::checkedChanged);
    QSignalSpy twoEnabledSpy(&two, &UavSwitch::switchEnabledChanged);
    two.setProperty("checked", true);
    two.setProperty("switchEnabled", true);
    EXPECT_EQ(checkedSpy.count(), 1);
    EXPECT_EQ(twoEnabledSpy.count(), 1);
    EXPECT_TRUE(two.getChecked());
    EXPECT_TRUE(two.getSwitchEnabled());

    UavThreeSwitch three;
    QSignalSpy textSpy(&three, &UavThreeSwitch::textChanged);
    QSignalSpy threeEnabledSpy(&three, &UavThreeSwitch::switchEnabledChanged);
    three.setProperty("text", QStringLiteral("2.4"));
    three.setProperty("switchEnabled", true);
    EXPECT_EQ(textSpy.count(), 1);
    EXPECT_EQ(threeEnabledSpy.count(), 1);
    EXPECT_EQ(three.getText(), QStringLiteral("2.4"));
    EXPECT_TRUE(three.getSwitchEnabled());
}

TEST(SwitchProperties, CreatedFromQml)
{
    qmlRegisterType<UavSwitch>("uavSwitch", 1, 0, "UavSwitch");
    qmlRegisterType<UavThreeSwitch>("uavThreeSwitch", 1, 0, "UavThreeSwitch");
    // The Position enumeration has exactly three keys, which are the three positions the tests
    // use.
    EXPECT_EQ(QMetaEnum::fromType<UavThreeSwitch::Position>().keyCount(), 3);

    QQmlEngine engine;
    QQmlComponent two(&engine);
    two.setData("import QtQuick 2.0\nimport uavSwitch 1.0\n"
                "UavSwitch { checked: true; switchEnabled: true; lineWidth: 3; textSize: 12;"
                " text: \"LED\"; backgroundColor: \"#112233\" }",
                QUrl());
    std::unique_ptr<QObject> twoObject(two.create());
    ASSERT_TRUE(twoObject) << two.errorString().toStdString();
    auto* sw = qobject_cast<UavSwitch*>(twoObject.get());
    ASSERT_NE(sw, nullptr);
    EXPECT_TRUE(sw->getChecked());
    EXPECT_EQ(sw->getLineWidth(), 3);
    EXPECT_EQ(sw->getTextSize(), 12);
    // The colour string from the QML arrives as the matching QColor.
    EXPECT_EQ(sw->getBackgroundColor(), QColor(0x11, 0x22, 0x33));

    QQmlComponent three(&engine);
    three.setData("import QtQuick 2.0\nimport uavThreeSwitch 1.0\n"
                  "UavThreeSwitch { position: UavThreeSwitch.SECOND }",
                  QUrl());
    std::unique_ptr<QObject> threeObject(three.create());
    ASSERT_TRUE(threeObject) << three.errorString().toStdString();
    // The QML can name the position by its enumerator, and the property reads back as its number.
    EXPECT_EQ(threeObject->property("position").toInt(), UavThreeSwitch::SECOND);
}

} // namespace
