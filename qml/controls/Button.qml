import QtQuick 2.0

// A rounded button with an optional square icon and a centred text.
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

        Image {
            id: icon
            objectName: "icon"
            readonly property real side: Math.max(0, button.height - 2 * background.border.width - background.radius)
            x: background.border.width + background.radius * 0.5
            y: x
            width: side
            height: side
            sourceSize.width: side
            sourceSize.height: side
            fillMode: Image.PreserveAspectFit
            source: button.iconSource
            visible: button.iconSource != ""
        }

        Text {
            anchors.centerIn: parent
            text: button.text
            font.pointSize: button.textSize
            color: button.enabled ? button.textColor : themeData.disabledTextColor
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
