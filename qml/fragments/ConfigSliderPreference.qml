import QtQuick 2.0
import QtQuick.Layouts 1.3
import "../controls"

// A configuration row with a title, a summary and a slider with its value.
Rectangle {
    id: preference

    property alias title: titleText.text
    property alias summary: summaryText.text
    property alias value: slider.value
    property alias min: slider.minimumValue
    property alias max: slider.maximumValue
    property alias step: slider.stepSize

    signal changed()

    Layout.fillHeight: true
    Layout.fillWidth: true
    color: "transparent"
    implicitHeight: titleText.height + summaryText.height + sliderRow.height + 2 * column.spacing

    Column {
        id: column
        anchors.left: parent.left
        anchors.leftMargin: themeData.fontSizeLarge * 3
        anchors.right: parent.right
        spacing: themeData.fontSizeTiny * 0.5

        Text {
            id: titleText
            width: parent.width
            text: "title"
            font.bold: true
            font.pointSize: themeData.fontSizeSmall
            color: themeData.lightTextColor
            wrapMode: Text.WordWrap
        }

        Text {
            id: summaryText
            width: parent.width
            text: "summary"
            font.pointSize: themeData.fontSizeSmall * 0.8
            color: "lightgray"
            wrapMode: Text.WordWrap
        }

        Row {
            id: sliderRow
            width: parent.width
            spacing: themeData.fontSizeTiny * 0.5

            Slider {
                id: slider
                objectName: "slider"
                height: themeData.iconSizeSmall
                width: Math.max(0, sliderRow.width - valueBox.width - sliderRow.spacing)
                onChanged: preference.changed()
            }

            Item {
                id: valueBox
                width: themeData.iconSizeLarge * 1.5
                height: slider.height

                Text {
                    anchors.centerIn: parent
                    text: Math.round(Math.min(Math.max(slider.value, slider.minimumValue), slider.maximumValue))
                    font.pointSize: themeData.fontSizeSmall
                    color: themeData.lightTextColor
                }
            }
        }
    }
}
