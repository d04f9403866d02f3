import QtQuick 2.0
import QtQuick.Layouts 1.3
import "../controls"

// A configuration row with a title, a summary and a switch at its right.
Rectangle {
    id: preference

    property alias title: titleText.text
    property alias summary: summaryText.text
    property alias checked: toggle.checked

    signal clicked()

    Layout.fillHeight: true
    Layout.fillWidth: true
    color: "transparent"
    implicitHeight: titleText.height + summaryText.height

    Column {
        id: texts
        anchors.left: parent.left
        anchors.leftMargin: themeData.fontSizeLarge * 3
        anchors.right: toggle.left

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
    }

    Switch {
        id: toggle
        objectName: "switch"
        anchors.right: parent.right
        anchors.rightMargin: themeData.fontSizeSmall
        anchors.verticalCenter: texts.verticalCenter
        width: themeData.iconSizeLarge * 1.5
        height: texts.height
        onClicked: preference.clicked()
    }
}
