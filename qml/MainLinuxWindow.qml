import QtQuick 2.0
import QtQuick.Controls 2.0
import "controls" as Controls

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

    // The program's messages (a refused mask, a failed factory reset, no
    // viewer for a manual), over the page just above the menu.
    Controls.Toast {
        id: toast
        objectName: "toast"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: themeData.menuHeight + themeData.fontSizeSmall
        maxWidth: window.width * 0.9
    }

    Connections {
        target: usbService
        function onToast(msg) { toast.show(msg) }
    }

    Connections {
        target: manualOpener
        function onNoViewer() { toast.show(qsTr("No PDF viewer was found")) }
    }
}
