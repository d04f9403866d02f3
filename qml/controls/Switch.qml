import QtQuick 2.0

// A two-state slide switch: a rounded track and a round knob.
Item {
    id: control

    property bool checked: true
    // Until the control is complete the knob jumps to its place.
    property bool completed: false

    signal clicked()

    Rectangle {
        id: track
        anchors.centerIn: parent
        width: control.width / 2
        height: width / 2
        radius: height / 2
        color: control.checked ? "mediumseagreen" : "gray"

        Rectangle {
            id: knob
            width: track.height * 1.25
            height: width
            radius: width / 2
            anchors.verticalCenter: parent.verticalCenter
            color: control.checked ? "#a4ebb6" : "white"
            x: control.checked ? track.width / 2 : 0

            Behavior on x {
                SmoothedAnimation { velocity: control.completed ? 200 : 10000 }
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            control.checked = !control.checked
            control.clicked()
        }
    }

    Component.onCompleted: completed = true
}
