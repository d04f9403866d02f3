import QtQuick 2.0

// A rounded button with an icon and a text side by side.
Item {
    id: button

    property url iconSource: ""
    property string text: ""
    property color textColor: themeData.lightTextColor
    property int textSize: themeData.fontSizeSmall
    property alias color: background.color
    readonly property alias pressed: mouseArea.pressed

    signal clicked()

    Rectangle {
        id: background
        anchors.fill: parent
        radius: Math.min(button.width, button.height) * 0.2
        color: themeData.backgroundColor
        border.color: button.enabled ? themeData.strokeColor : themeData.disabledTextColor
        border.width: themeData.fontSizeTiny * 0.2
        clip: true

        Row {
            anchors.left: parent.left
            anchors.leftMargin: background.radius
            anchors.verticalCenter: parent.verticalCenter
            spacing: themeData.fontSizeTiny

            Image {
                id: icon
                objectName: "icon"
                // Keeps the icon's aspect ratio: only the height is fixed.
                readonly property real side: Math.max(0, button.height - 2 * background.border.width - background.radius)
                anchors.verticalCenter: parent.verticalCenter
                height: side
                sourceSize.height: side
                fillMode: Image.PreserveAspectFit
                source: button.iconSource
                visible: button.iconSource != ""
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                font.pointSize: button.textSize
                color: button.enabled ? button.textColor : themeData.disabledTextColor
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: background.radius
            color: "darkgray"
            opacity: 0.2
            visible: button.pressed
        }
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
