import QtQuick 2.0
import uavSwitch 1.0

// The clickable two-state switch of the settings menu: a click toggles the
// switch, then raises clicked().
Item {
    id: styled

    property alias checked: uavSwitch.checked
    property alias switchEnabled: uavSwitch.switchEnabled
    property string text: ""

    signal clicked()

    MouseArea {
        anchors.fill: parent
        enabled: styled.switchEnabled
        onClicked: {
            uavSwitch.checked = !uavSwitch.checked
            styled.clicked()
        }

        UavSwitch {
            id: uavSwitch
            objectName: "uavSwitch"
            anchors.fill: parent
            backgroundColor: themeData.backgroundColor
            lineWidth: themeData.fontSizeSmall * 0.1
            textSize: styled.height / 2
            text: styled.text
        }
    }
}
