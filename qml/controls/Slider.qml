import QtQuick 2.0

// A horizontal slider: a bar, filled left of a round knob. Dragging sets
// value in steps of stepSize; releasing the mouse raises changed().
Item {
    id: slider

    property real minimumValue: 0
    property real maximumValue: 100
    property real value: 75
    property real stepSize: 1
    readonly property alias pressed: mouseArea.pressed

    signal changed()

    implicitWidth: 500
    implicitHeight: 100
    opacity: enabled && !pressed ? 1 : 0.3

    readonly property real knobSize: height / 2
    readonly property real barWidth: Math.max(0, width - knobSize)
    readonly property real range: maximumValue - minimumValue
    // The exact value under the mouse while dragging; otherwise the knob
    // shows value, so a value written from outside moves it.
    property real dragValue: minimumValue
    readonly property real shownValue: Math.min(Math.max(pressed ? dragValue : value, minimumValue), maximumValue)

    function follow(mouseX) {
        if (barWidth <= 0 || range <= 0 || stepSize <= 0)
            return
        var p = Math.min(Math.max(mouseX - knobSize / 2, 0), barWidth)
        var xStep = barWidth / (range / stepSize)
        value = minimumValue + Math.round(p / xStep) * stepSize
        dragValue = minimumValue + range * p / barWidth
    }

    Rectangle {
        id: emptyPart
        anchors.verticalCenter: parent.verticalCenter
        x: knob.x + knob.width / 2
        width: Math.max(0, slider.width - x)
        height: slider.height * 0.1
        radius: height / 2
        color: "gray"
    }

    Rectangle {
        id: filledPart
        anchors.verticalCenter: parent.verticalCenter
        x: 0
        width: knob.x + knob.width / 2
        height: slider.height * 0.1
        radius: height / 2
        color: "#a4ebb6"
    }

    Rectangle {
        id: knob
        anchors.verticalCenter: parent.verticalCenter
        width: slider.knobSize
        height: width
        radius: width / 2
        color: "#a4ebb6"
        x: slider.range > 0 ? (slider.shownValue - slider.minimumValue) * slider.barWidth / slider.range : 0
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        onPressed: slider.follow(mouse.x)
        onPositionChanged: slider.follow(mouse.x)
        onReleased: slider.changed()
    }
}
