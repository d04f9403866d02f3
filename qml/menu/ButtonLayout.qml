import QtQuick 2.0
import "../controls"

// The button row of the menu: battery, mask, factory settings,
// configuration, help (with the hidden test-mode entry) and USB.
Item {
    id: layout

    // The mobile platform's build: theme icons, battery icon left as it is.
    property bool pelisk: false
    // A search for the detector runs (from the USB button's startUsb() to the
    // next usbStateChanged): USB presses and the test-mode count do nothing.
    property bool searching: false
    // Help presses while disconnected; the 20th starts the test mode.
    property int testCount: 0
    // A mask request waits for the next scan result's mask flag.
    property bool maskWaiting: false
    property bool maskOn: false

    readonly property bool active: usbService.isUsbActive
    readonly property int testPresses: 20

    signal help()
    signal config()

    width: parent ? parent.width : 0
    height: themeData.iconSizeMedium + themeData.fontSizeSmall * 0.5

    function batteryIcon(level) {
        if (level < 20)
            return "qrc:/icons/b0"
        if (level < 45)
            return "qrc:/icons/b25"
        if (level < 70)
            return "qrc:/icons/b50"
        if (level < 95)
            return "qrc:/icons/b75"
        return "qrc:/icons/b100"
    }

    function countHelpPress() {
        if (searching)
            return
        if (active) {
            testCount = 0
            return
        }
        testCount += 1
        if (testCount >= testPresses) {
            testCount = 0
            usbService.startTesting()
        }
    }

    function toggleUsb() {
        if (active) {
            usbService.disconnect()
        } else if (!searching) {
            searching = true
            usbService.startUsb()
        }
    }

    Row {
        anchors.centerIn: parent
        spacing: 1

        ImageTextButton {
            id: battery
            objectName: "batteryButton"
            width: themeData.buttonSizeSmall
            height: themeData.iconSizeMedium
            color: themeData.backgroundColor
            enabled: layout.active
            iconSource: layout.pelisk ? "image://theme/battery" : "qrc:/icons/b0"
            text: "0%"
            onClicked: usbService.sendGetState()
        }

        Button {
            id: mask
            objectName: "maskButton"
            width: themeData.buttonSizeSmall
            height: themeData.iconSizeMedium
            color: layout.maskOn ? themeData.maskColor : battery.color
            enabled: layout.active && !layout.maskWaiting
            text: layout.maskWaiting ? qsTr("Wait") : qsTr("Mask")
            onClicked: {
                layout.maskWaiting = true
                usbService.setMask()
            }
        }

        Button {
            objectName: "factoryButton"
            width: themeData.buttonSizeMedium
            height: themeData.iconSizeMedium
            color: themeData.backgroundColor
            enabled: layout.active
            text: qsTr("Fabric settings")
            onClicked: usbService.resetToDefaults(confHndlr.proto)
        }

        Button {
            objectName: "configButton"
            width: themeData.iconSizeMedium
            height: themeData.iconSizeMedium
            color: themeData.backgroundColor
            enabled: layout.active
            iconSource: layout.pelisk ? "image://theme/setting" : "qrc:/icons/cfg"
            onClicked: layout.config()
        }

        Button {
            objectName: "helpButton"
            width: themeData.iconSizeMedium
            height: themeData.iconSizeMedium
            color: themeData.backgroundColor
            iconSource: layout.pelisk ? "image://theme/about" : "qrc:/icons/info"
            onClicked: {
                layout.countHelpPress()
                layout.help()
            }
        }

        Button {
            objectName: "usbButton"
            width: themeData.iconSizeMedium
            height: themeData.iconSizeMedium
            color: themeData.backgroundColor
            iconSource: layout.pelisk ? "image://theme/usb" : "qrc:/icons/usb"
            onClicked: layout.toggleUsb()
        }
    }

    Connections {
        target: usbService
        function onGotBatteryState(battlvl) {
            battery.text = battlvl + "%"
            if (!layout.pelisk)
                battery.iconSource = layout.batteryIcon(battlvl)
        }
        function onGotMask(mask) {
            layout.maskOn = mask
            layout.maskWaiting = false
        }
        function onUsbStateChanged() {
            layout.searching = false
            layout.maskWaiting = false
        }
    }
}
