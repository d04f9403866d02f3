import QtQuick 2.0
import "../controls"

// The help drawer: the detector's current settings, the versions and the
// manual button. Texts that come from the detector are shown as plain text.
Item {
    id: fragment

    property bool open: false

    signal manualToggled()

    readonly property bool active: usbService.isUsbActive
    readonly property string noValue: "-----"
    readonly property string noVersion: "vx.x"
    readonly property real bandRowHeight: themeData.fontSizeSmall * 1.25

    visible: open

    function modeName(mode) {
        switch (mode) {
        case "ECO": return qsTr("Efficient")
        case "BASE": return qsTr("Base")
        case "AUTO": return qsTr("Automatic")
        case "CONT": return qsTr("Continuous")
        }
        return mode
    }

    function onOff(on) {
        return on ? qsTr("On") : qsTr("Off")
    }

    // The band list's height depends on an invokable, so it is recomputed on
    // every change of the active bands: a band switch (rangesChanged), a
    // CONFIG (the model's reset) and a connection change; and on every size
    // change of the theme. The row height is read from the theme here, not
    // from bandRowHeight, whose binding may not have followed the size yet.
    function resizeBands() {
        var n = masterModes.getNumRanges()
        var row = themeData.fontSizeSmall * 1.25
        bands.height = (!fragment.active || n === 0) ? row : n * row + themeData.fontSizeTiny * 0.5
    }

    Rectangle {
        id: drawer
        anchors.bottom: parent.bottom
        width: parent.width
        height: content.height + 2 * themeData.fontSizeTiny < fragment.height
                ? content.height + 2 * themeData.fontSizeTiny : fragment.height
        color: themeData.fragmentColor
        opacity: 0.8
        radius: themeData.fontSizeTiny
    }

    Flickable {
        id: flick
        anchors.fill: drawer
        topMargin: themeData.fontSizeTiny
        bottomMargin: themeData.fontSizeTiny
        leftMargin: themeData.fontSizeTiny
        contentWidth: content.width
        contentHeight: content.height
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: content
            width: flick.width - flick.leftMargin

            Grid {
                id: table
                objectName: "helpTable"
                columns: 2

                Text {
                    text: qsTr("Mode: ")
                    color: themeData.lightTextColor
                    font.pointSize: themeData.fontSizeSmall
                }
                Text {
                    id: modeValue
                    objectName: "modeValue"
                    text: fragment.active ? fragment.modeName(confHndlr.enumMode) : fragment.noValue
                    color: themeData.lightTextColor
                    font.pointSize: themeData.fontSizeSmall
                }

                Text {
                    text: qsTr("Frequency bands: ")
                    color: themeData.lightTextColor
                    font.pointSize: themeData.fontSizeSmall
                }
                Item {
                    width: Math.max(modeValue.width, bandPlaceholder.width)
                    height: bands.height

                    Text {
                        id: bandPlaceholder
                        objectName: "bandPlaceholder"
                        visible: !fragment.active
                        text: fragment.noValue
                        color: themeData.lightTextColor
                        font.pointSize: themeData.fontSizeSmall
                    }

                    ListView {
                        id: bands
                        objectName: "bandList"
                        width: parent.width
                        height: fragment.bandRowHeight
                        visible: fragment.active
                        interactive: false
                        model: masterModes
                        delegate: Text {
                            width: bands.width
                            height: model.stringRange === "" ? 0 : fragment.bandRowHeight
                            visible: height > 0
                            text: model.stringRange
                            textFormat: Text.PlainText
                            color: themeData.lightTextColor
                            font.pointSize: themeData.fontSizeSmall
                        }
                    }
                }

                Text {
                    text: qsTr("Indication brightness: ")
                    color: themeData.lightTextColor
                    font.pointSize: themeData.fontSizeSmall
                }
                Text {
                    objectName: "brightnessValue"
                    text: fragment.active ? confHndlr.indLedLvl : fragment.noValue
                    color: themeData.lightTextColor
                    font.pointSize: themeData.fontSizeSmall
                }

                Text {
                    text: qsTr("Headphones volume: ")
                    color: themeData.lightTextColor
                    font.pointSize: themeData.fontSizeSmall
                }
                Text {
                    objectName: "volumeValue"
                    text: fragment.active ? confHndlr.indSndLvl : fragment.noValue
                    color: themeData.lightTextColor
                    font.pointSize: themeData.fontSizeSmall
                }

                Text {
                    text: qsTr("LED indication: ")
                    color: themeData.lightTextColor
                    font.pointSize: themeData.fontSizeSmall
                }
                Text {
                    objectName: "ledValue"
                    text: fragment.active ? fragment.onOff(confHndlr.indLed) : fragment.noValue
                    color: themeData.lightTextColor
                    font.pointSize: themeData.fontSizeSmall
                }

                Text {
                    text: qsTr("Sound indication: ")
                    color: themeData.lightTextColor
                    font.pointSize: themeData.fontSizeSmall
                }
                Text {
                    objectName: "soundValue"
                    text: fragment.active ? fragment.onOff(confHndlr.indSnd) : fragment.noValue
                    color: themeData.lightTextColor
                    font.pointSize: themeData.fontSizeSmall
                }

                Text {
                    text: qsTr("Vibration: ")
                    color: themeData.lightTextColor
                    font.pointSize: themeData.fontSizeSmall
                }
                Text {
                    objectName: "vibroValue"
                    text: fragment.active ? fragment.onOff(confHndlr.indVibro) : fragment.noValue
                    color: themeData.lightTextColor
                    font.pointSize: themeData.fontSizeSmall
                }

                Text {
                    text: qsTr("Wi-Fi scanning: ")
                    color: themeData.lightTextColor
                    font.pointSize: themeData.fontSizeSmall
                }
                Text {
                    objectName: "wifiValue"
                    text: fragment.active ? fragment.onOff(confHndlr.wifiDet) : fragment.noValue
                    color: themeData.lightTextColor
                    font.pointSize: themeData.fontSizeSmall
                }
            }

            Column {
                id: versions
                height: implicitHeight + themeData.fontSizeTiny

                Text {
                    objectName: "hardwareLine"
                    text: qsTr("Hardware: ") + (fragment.active ? confHndlr.hwVers : fragment.noVersion)
                    textFormat: Text.PlainText
                    color: themeData.lightTextColor
                    font.pointSize: themeData.fontSizeTiny
                }
                Text {
                    objectName: "bootloaderLine"
                    text: qsTr("Bootloader: ") + (fragment.active ? confHndlr.bootVers : fragment.noVersion)
                    textFormat: Text.PlainText
                    color: themeData.lightTextColor
                    font.pointSize: themeData.fontSizeTiny
                }
                Text {
                    objectName: "firmwareLine"
                    text: qsTr("Firmware: ") + (fragment.active ? confHndlr.fwVers : fragment.noVersion)
                    textFormat: Text.PlainText
                    color: themeData.lightTextColor
                    font.pointSize: themeData.fontSizeTiny
                }
                Text {
                    objectName: "applicationLine"
                    text: qsTr("Application: ") + "v" + version
                    textFormat: Text.PlainText
                    color: themeData.lightTextColor
                    font.pointSize: themeData.fontSizeTiny
                }
                Text {
                    objectName: "serialLine"
                    text: qsTr("Serial number: ") + (fragment.active ? confHndlr.md5Serial : fragment.noVersion)
                    textFormat: Text.PlainText
                    color: themeData.lightTextColor
                    font.pointSize: themeData.fontSizeTiny
                }
            }

            Item {
                width: manualButton.width
                height: themeData.iconSizeMedium + 2 * themeData.fontSizeTiny

                Button {
                    id: manualButton
                    objectName: "manualButton"
                    width: themeData.buttonSizeMedium
                    height: themeData.iconSizeMedium
                    color: themeData.backgroundColor
                    text: qsTr("Manual")
                    onClicked: fragment.manualToggled()
                }
            }
        }
    }

    Connections {
        target: masterModes
        function onRangesChanged() { fragment.resizeBands() }
        function onModelReset() { fragment.resizeBands() }
    }

    Connections {
        target: usbService
        function onUsbStateChanged() { fragment.resizeBands() }
    }

    Connections {
        target: themeData
        function onSizeChanged() { fragment.resizeBands() }
    }

    Component.onCompleted: resizeBands()
}
