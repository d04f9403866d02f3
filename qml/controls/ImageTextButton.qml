import QtQuick 2.0

// A rounded button with an icon and a text side by side.
Item {
    id: button

    property url iconSource: ""
    property string text: ""
    property color textColor: themeData.lightTextColor
    property int textSize: themeData.fontSizeSmall
    // The smallest size a text shrinks to so that it fits: half of
    // textSize, but not below 4 points, the theme's smallest labels (those of
    // the smallest window).
    property int minimumTextSize: Math.min(textSize, Math.max(4, Math.round(textSize / 2)))
    // The room the text keeps from the right side: the border and half the
    // corner radius; the corner's curve stays clear of the text line.
    readonly property real textInset: background.border.width + background.radius * 0.5
    property alias color: background.color
    readonly property alias pressed: mouseArea.pressed

    signal clicked()

    Rectangle {
        id: background
        objectName: "background"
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

            // The rest of the button, inside its border and rounded corner. A
            // text that does not fit at textSize shrinks down to
            // minimumTextSize; only a text too long even then is elided.
            Text {
                objectName: "label"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, button.width - background.radius
                                - (icon.visible ? icon.width + parent.spacing : 0) - button.textInset)
                // The full height, so that a shrunk text stays centred.
                height: button.height
                verticalAlignment: Text.AlignVCenter
                text: button.text
                font.pointSize: button.textSize
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: button.minimumTextSize
                elide: Text.ElideRight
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
