import QtQuick 2.0
import "../controls"

// A modal list of choices over a dimmed window. The model is a list of
// entries with a name and a value (an array of {name, value} objects, or a
// ListModel with those roles); the entry whose value equals current is
// highlighted. A choice raises selected(value) and closes the dialog; a
// click outside the list closes it without a choice.
Item {
    id: dialog
    objectName: "listButtonDialog"

    property alias model: list.model
    property int size: 1
    property var current: "."

    signal selected(var value)

    anchors.fill: parent

    // Closing destroys the dialog at once: the fade is finished immediately.
    function close() {
        fade.start()
        fade.complete()
        dialog.destroy()
    }

    NumberAnimation {
        id: fade
        target: dialog
        property: "opacity"
        from: 1
        to: 0
        duration: 200
        easing.type: Easing.InQuad
    }

    Rectangle {
        anchors.fill: parent
        z: 1
        color: themeData.darkTextColor
        opacity: 0.4
    }

    MouseArea {
        anchors.fill: parent
        z: 2
        onClicked: dialog.close()
    }

    ListView {
        id: list
        objectName: "dialogList"
        anchors.centerIn: parent
        z: 3
        width: themeData.buttonSizeMedium
        height: dialog.size * themeData.iconSizeMedium
        boundsBehavior: Flickable.StopAtBounds

        delegate: Button {
            // Array entries come as modelData, ListModel entries as roles.
            readonly property var entry: model.modelData !== undefined ? model.modelData : model
            width: list.width
            height: themeData.iconSizeMedium
            text: entry.name
            color: entry.value === dialog.current ? "lightgray" : themeData.lightTextColor
            textColor: themeData.darkTextColor
            onClicked: {
                dialog.selected(entry.value)
                dialog.close()
            }
        }
    }
}
