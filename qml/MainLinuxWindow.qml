import QtQuick 2.0
import QtQuick.Controls 2.0

ApplicationWindow {
    id: window
    objectName: "applicationWindow"
    visible: true
    width: 800
    height: 1000
    minimumWidth: 300
    minimumHeight: 400
    title: qsTr("Norvaxe") + " " + version

    onWidthChanged: {
        themeData.windowWidth = width
        themeData.sizeChanged()
    }
    onHeightChanged: {
        themeData.windowHeight = height
        themeData.sizeChanged()
    }

    Component.onCompleted: {
        themeData.windowWidth = width
        themeData.windowHeight = height
        themeData.sizeChanged()
    }
    Component.onDestruction: {
        if (usbService.isUsbActive)
            usbService.disconnect()
    }

    Rectangle {
        anchors.fill: parent
        z: -10
        color: "transparent"

        ApplicationContents {
            anchors.fill: parent
            pelisk: false
        }
    }
}
