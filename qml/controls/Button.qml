import QtQuick 2.0

// A rounded button with an optional square icon and a centred text.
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
    // The room a text keeps from each side: the border and half the corner
    // radius, as the icon; the corners' curves stay clear of the text line.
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

        // Inside the border and the rounded corners. A text that does not
        // fit at textSize shrinks down to minimumTextSize; only a text too
        // long even then is elided.
        Text {
            objectName: "label"
            x: button.textInset
            width: Math.max(0, button.width - 2 * button.textInset)
            // The full height, so that a shrunk text stays centred.
            height: button.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: button.text
            font.pointSize: button.textSize
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: button.minimumTextSize
            elide: Text.ElideRight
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
