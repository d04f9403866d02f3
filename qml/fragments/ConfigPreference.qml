import QtQuick 2.0
import QtQuick.Layouts 1.3

// A configuration row with a title and a summary; a click raises clicked().
Rectangle {
    id: preference

    property alias title: titleText.text
    property alias summary: summaryText.text

    signal clicked()

    Layout.fillHeight: true
    Layout.fillWidth: true
    color: "transparent"
    implicitHeight: titleText.height + summaryText.height

    Column {
        id: texts
        anchors.left: parent.left
        anchors.leftMargin: themeData.fontSizeLarge * 3
        anchors.right: parent.right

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

    MouseArea {
        anchors.left: texts.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        onClicked: preference.clicked()
    }
}
