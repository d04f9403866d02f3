import QtQuick 2.0

// A short-lived message over the content: show(text) displays it for
// `duration` milliseconds; a new text replaces the one shown and starts the
// time again. Placed and sized by its parent; it wraps to maxWidth.
Rectangle {
    id: toast

    property int duration: 3500
    property real maxWidth: 300
    readonly property alias text: label.text

    function show(message) {
        label.text = message
        visible = true
        timer.restart()
    }

    visible: false
    width: Math.min(label.implicitWidth, maxWidth - 2 * padding) + 2 * padding
    height: label.height + 2 * padding
    radius: themeData.fontSizeSmall
    color: "#e0303030"

    readonly property real padding: themeData.fontSizeSmall

    Text {
        id: label
        objectName: "toastText"
        x: toast.padding
        y: toast.padding
        width: Math.min(implicitWidth, toast.maxWidth - 2 * toast.padding)
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        color: themeData.lightTextColor
        font.pointSize: themeData.fontSizeSmall
    }

    Timer {
        id: timer
        interval: toast.duration
        onTriggered: toast.visible = false
    }
}
