import QtQuick 2.0
import uavThreeSwitch 1.0
import "../controls"

// The settings block of the menu: band switches, four setting switches,
// the sensitivity and AI buttons, the share button of the mobile build and
// the test-mode marker.
Item {
    id: layout

    // The mobile platform's build: wider buttons and the share button.
    property bool pelisk: false

    signal shareClicked()

    readonly property real offset: themeData.fontSizeSmall * 0.5
    readonly property bool active: usbService.isUsbActive

    width: parent ? parent.width : 0
    // The columns' heights and the bottom margin, so the block stays clear
    // of the button row above it.
    height: Math.max(switchColumn.height, buttonColumn.height) + offset

    function sensName(sens) {
        switch (sens) {
        case "LOW": return qsTr("Low")
        case "MID": return qsTr("Mid")
        case "HIGH": return qsTr("High")
        }
        return sens
    }

    function aiName(ai) {
        switch (ai) {
        case "AUTO": return qsTr("Auto")
        case "DEFAULT": return qsTr("Default")
        case "FIELD": return qsTr("Field")
        case "CITY": return qsTr("City")
        case "NONE": return qsTr("None")
        }
        return ai
    }

    Row {
        anchors.left: parent.left
        anchors.leftMargin: layout.offset
        anchors.right: parent.right
        anchors.rightMargin: layout.offset
        anchors.bottom: parent.bottom
        anchors.bottomMargin: layout.offset
        spacing: layout.offset

        Item {
            id: bandColumn
            width: themeData.buttonSizeSmall
            height: bandList.height

            ListView {
                id: bandList
                objectName: "bandSwitches"
                width: themeData.buttonSizeSmall
                // count follows the model's resets, so every CONFIG that
                // changes the rows and every size change resize the list.
                height: count * (themeData.iconSizeSmall + layout.offset)
                spacing: layout.offset
                interactive: false
                model: masterModes

                delegate: Item {
                    width: themeData.buttonSizeSmall
                    height: themeData.iconSizeSmall

                    UavThreeSwitch {
                        id: bandSwitch
                        objectName: "bandSwitch"
                        anchors.fill: parent
                        switchEnabled: layout.active
                        backgroundColor: themeData.backgroundColor
                        lineWidth: themeData.fontSizeSmall * 0.1
                        textSize: themeData.fontSizeSmall
                        text: model.stringMode
                        position: model.valueRange
                    }

                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            if (!layout.active)
                                return
                            bandSwitch.nextPosition()
                            // Edits the model, which resets and raises rangesChanged.
                            model.valueRange = bandSwitch.numPosition()
                        }
                    }

                    Connections {
                        target: confHndlr
                        function onChanged() { bandSwitch.positionChanged() }
                    }
                }
            }
        }

        Column {
            id: switchColumn
            width: themeData.buttonSizeSmall
            height: children.length * (themeData.iconSizeSmall + spacing)
            spacing: layout.offset

            UavSwitchStyled {
                id: soundSwitch
                objectName: "soundSwitch"
                width: parent.width
                height: themeData.iconSizeSmall
                switchEnabled: layout.active
                text: qsTr("Sound")
                checked: confHndlr.indSnd
                onClicked: {
                    confHndlr.indSnd = checked
                    confHndlr.changed()
                }
            }

            UavSwitchStyled {
                id: vibroSwitch
                objectName: "vibroSwitch"
                width: parent.width
                height: themeData.iconSizeSmall
                switchEnabled: layout.active
                text: qsTr("Vibro")
                checked: confHndlr.indVibro
                onClicked: {
                    confHndlr.indVibro = checked
                    confHndlr.changed()
                }
            }

            UavSwitchStyled {
                id: wifiSwitch
                objectName: "wifiSwitch"
                width: parent.width
                height: themeData.iconSizeSmall
                switchEnabled: layout.active
                text: "Wi-Fi"
                checked: confHndlr.wifiDet !== 0
                onClicked: {
                    confHndlr.wifiDet = checked ? 1 : 0
                    confHndlr.changed()
                }
            }

            UavSwitchStyled {
                id: digSwitch
                objectName: "digSwitch"
                width: parent.width
                height: themeData.iconSizeSmall
                switchEnabled: layout.active
                text: qsTr("Dig")
                checked: confHndlr.uavDet !== 0
                onClicked: {
                    confHndlr.uavDet = checked ? 1 : 0
                    confHndlr.changed()
                }
            }
        }

        Column {
            id: buttonColumn
            width: layout.pelisk ? themeData.buttonSizeMedium : themeData.buttonSizeSmall
            height: (layout.pelisk ? children.length : children.length - 1) * (themeData.iconSizeMedium + spacing)
            spacing: themeData.fontSizeSmall

            Button {
                objectName: "sensButton"
                width: parent.width
                height: themeData.iconSizeMedium
                color: themeData.backgroundColor
                enabled: layout.active
                text: qsTr("Sens: ") + layout.sensName(confHndlr.sens)
                onClicked: {
                    confHndlr.nextSens()
                    confHndlr.changed()
                }
            }

            Button {
                objectName: "aiButton"
                width: parent.width
                height: themeData.iconSizeMedium
                color: themeData.backgroundColor
                enabled: layout.active
                text: qsTr("AI: ") + layout.aiName(aiPriorHndlr.enumAiPrior)
                onClicked: {
                    aiPriorHndlr.nextAiPrior()
                    aiPriorHndlr.changed()
                }
            }

            ImageTextButton {
                objectName: "shareButton"
                width: parent.width
                height: themeData.iconSizeMedium
                color: themeData.backgroundColor
                visible: layout.pelisk
                enabled: layout.pelisk
                iconSource: layout.pelisk ? "image://theme/share" : "qrc:/icons/share"
                text: qsTr("Share")
                onClicked: layout.shareClicked()
            }
        }

        Text {
            objectName: "testModeText"
            text: "TEST MODE"
            color: "red"
            font.pointSize: themeData.fontSizeLarge
            visible: layout.active && usbService.inTesting
        }
    }

    // The switches follow their handler values again after every change.
    Connections {
        target: confHndlr
        function onIndSndChanged() { soundSwitch.checked = confHndlr.indSnd }
        function onIndVibroChanged() { vibroSwitch.checked = confHndlr.indVibro }
        function onWifiDetChanged() { wifiSwitch.checked = confHndlr.wifiDet !== 0 }
        function onUavDetChanged() { digSwitch.checked = confHndlr.uavDet !== 0 }
        function onProtoChanged() { aiPriorHndlr.proto = confHndlr.proto }
    }

    Connections {
        target: usbService
        function onGotConfig(config) { masterModes.setConfig(config) }
    }

    // A band switch edited the model: the handler sends the new selection.
    Connections {
        target: masterModes
        function onRangesChanged() {
            confHndlr.ranges = masterModes.getRanges()
            confHndlr.changed()
        }
    }
}
