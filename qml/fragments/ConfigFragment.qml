import QtQuick 2.0
import QtQuick.Layouts 1.3

// The configuration drawer: detection, alarm and interface settings. Each
// edit is stored in its handler, which then sends it (changed()). Controls
// that show a handler's value follow it again after every edit, so a later
// CONFIG or CONFIG_Q5 moves them.
Item {
    id: fragment

    property bool open: false

    // The alarm section and the display time-out exist from Q5 on.
    readonly property bool q5: confHndlr.proto >= 2

    visible: open

    // The dialogs cover the whole window: they go to the top-most item.
    function topItem() {
        var item = fragment
        while (item.parent)
            item = item.parent
        return item
    }

    function openList(entries, current, onSelected) {
        var component = Qt.createComponent("ListButtonDialog.qml")
        if (component.status !== Component.Ready) {
            console.debug("Error:", component.errorString())
            return
        }
        var dialog = component.createObject(topItem(), {
            "size": entries.length,
            "model": entries,
            "current": current
        })
        dialog.selected.connect(onSelected)
    }

    function modeEntries() {
        return [
            { "name": qsTr("Efficient"), "value": "ECO" },
            { "name": qsTr("Standard"), "value": "BASE" },
            { "name": qsTr("Automatic"), "value": "AUTO" },
            { "name": qsTr("Continuous"), "value": "CONT" }
        ]
    }

    function aiEntries() {
        return [
            { "name": qsTr("AIDefault"), "value": "DEFAULT" },
            { "name": qsTr('Mode "Field"'), "value": "FIELD" },
            { "name": qsTr('Mode "City"'), "value": "CITY" }
        ]
    }

    function alarmLevelEntries() {
        return [
            { "name": qsTr("Early (-99)"), "value": -99 },
            { "name": qsTr("Medium (-94)"), "value": -94 },
            { "name": qsTr("Late (-88)"), "value": -88 }
        ]
    }

    function headModeEntries() {
        return [
            { "name": qsTr("Disconnected"), "value": "OFF" },
            { "name": qsTr("Sound"), "value": "SOUND" },
            { "name": qsTr("EW management"), "value": "EW_CONTROL" }
        ]
    }

    // The drawer is as high as its content with the list's margins, and the
    // margins once more below, while that fits; otherwise as high as it can.
    Rectangle {
        id: drawer
        objectName: "configDrawer"
        anchors.bottom: parent.bottom
        width: parent.width
        height: Math.min(content.height + 2 * (flick.topMargin + flick.bottomMargin), fragment.height)
        color: themeData.fragmentColor
        opacity: 0.8
        radius: themeData.fontSizeSmall
    }

    Flickable {
        id: flick
        anchors.fill: drawer
        topMargin: themeData.fontSizeSmall
        bottomMargin: themeData.fontSizeLarge
        leftMargin: themeData.fontSizeLarge
        contentWidth: content.width
        contentHeight: content.height
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: content
            objectName: "configContent"
            width: flick.width - flick.leftMargin
            spacing: themeData.fontSizeSmall

            ColumnLayout {
                id: detection
                objectName: "detectionSection"
                width: parent.width
                spacing: themeData.fontSizeMedium

                Text {
                    text: qsTr("Detection")
                    color: "#a4ebb6"
                    font.bold: true
                    font.pointSize: themeData.fontSizeLarge
                }

                ConfigPreference {
                    objectName: "scanModeRow"
                    title: qsTr("Scan mode")
                    summary: qsTr("Radioscan frequence")
                    onClicked: fragment.openList(fragment.modeEntries(), confHndlr.enumMode,
                                                 function (value) { confHndlr.setStringMode(value) })
                }

                ConfigPreference {
                    objectName: "aiModeRow"
                    title: qsTr("AI mode")
                    summary: qsTr("AI mode configure")
                    onClicked: fragment.openList(fragment.aiEntries(), aiPriorHndlr.enumAiPrior,
                                                 function (value) { aiPriorHndlr.setAiPrior(value) })
                }
            }

            ColumnLayout {
                id: alarm
                objectName: "alarmSection"
                width: parent.width
                visible: fragment.q5
                spacing: themeData.fontSizeMedium

                Text {
                    text: qsTr("Alarm")
                    color: "#a4ebb6"
                    font.bold: true
                    font.pointSize: themeData.fontSizeLarge
                }

                ConfigSwitchPreference {
                    id: voiceRow
                    objectName: "voiceAlarmRow"
                    title: qsTr("Voice alarm")
                    summary: qsTr("Speak detection results")
                    function follow() {
                        checked = Qt.binding(function () { return usbService.isUsbActive && confQ5Hndlr.voiceEn })
                    }
                    Component.onCompleted: follow()
                    onClicked: {
                        confQ5Hndlr.voiceEn = checked
                        confQ5Hndlr.changed()
                        follow()
                    }
                }

                ConfigPreference {
                    objectName: "alarmLevelRow"
                    title: qsTr("Alarm level")
                    summary: qsTr("Speech alert with signal level specified and higher")
                    onClicked: fragment.openList(fragment.alarmLevelEntries(), confQ5Hndlr.voiceDbLvl,
                                                 function (value) {
                                                     confQ5Hndlr.voiceDbLvl = value
                                                     confQ5Hndlr.changed()
                                                 })
                }

                ConfigSliderPreference {
                    id: soundVolumeRow
                    objectName: "soundVolumeRow"
                    title: qsTr("Sound volume")
                    summary: qsTr("Alarm sound volume")
                    min: 0
                    max: 100
                    step: 1
                    function follow() {
                        value = Qt.binding(function () { return confHndlr.indSndLvl })
                    }
                    Component.onCompleted: follow()
                    onChanged: {
                        confHndlr.indSndLvl = value
                        confHndlr.changed()
                        follow()
                    }
                }

                ConfigSliderPreference {
                    id: headVolumeRow
                    objectName: "headVolumeRow"
                    title: qsTr("Headphones volume")
                    summary: qsTr("3.5 mm headphones volume")
                    min: 0
                    max: 100
                    step: 1
                    function follow() {
                        value = Qt.binding(function () { return usbService.isUsbActive ? confQ5Hndlr.indHeadLvl : 0 })
                    }
                    Component.onCompleted: follow()
                    onChanged: {
                        confQ5Hndlr.indHeadLvl = value
                        confQ5Hndlr.changed()
                        follow()
                    }
                }

                ConfigPreference {
                    objectName: "headOutputRow"
                    title: qsTr("Headphones output")
                    summary: qsTr("3.5 mm headphones output mode")
                    onClicked: fragment.openList(fragment.headModeEntries(), confQ5Hndlr.enumMode(),
                                                 function (value) { confQ5Hndlr.setMode(value) })
                }

                ConfigSwitchPreference {
                    id: soundRow
                    objectName: "soundRow"
                    title: qsTr("Sound")
                    summary: qsTr("Sound alarm")
                    function follow() {
                        checked = Qt.binding(function () { return confHndlr.indSnd })
                    }
                    Component.onCompleted: follow()
                    onClicked: {
                        confHndlr.indSnd = checked
                        confHndlr.changed()
                        follow()
                    }
                }

                ConfigSwitchPreference {
                    id: vibroRow
                    objectName: "vibroRow"
                    title: qsTr("Vibro")
                    summary: qsTr("Vibro alarm")
                    function follow() {
                        checked = Qt.binding(function () { return confHndlr.indVibro })
                    }
                    Component.onCompleted: follow()
                    onClicked: {
                        confHndlr.indVibro = checked
                        confHndlr.changed()
                        follow()
                    }
                }
            }

            ColumnLayout {
                id: interfaceSection
                objectName: "interfaceSection"
                width: parent.width
                spacing: themeData.fontSizeMedium

                Item {
                    implicitHeight: themeData.fontSizeLarge * 2
                    implicitWidth: interfaceHeader.implicitWidth

                    Text {
                        id: interfaceHeader
                        anchors.bottom: parent.bottom
                        text: qsTr("Interface")
                        color: "#a4ebb6"
                        font.bold: true
                        font.pointSize: themeData.fontSizeLarge
                    }
                }

                ConfigSliderPreference {
                    id: brightnessRow
                    objectName: "brightnessRow"
                    title: qsTr("Brightness")
                    summary: qsTr("Indication brightness")
                    min: 0
                    max: 100
                    step: 1
                    function follow() {
                        value = Qt.binding(function () { return confHndlr.indLedLvl })
                    }
                    Component.onCompleted: follow()
                    onChanged: {
                        var level = value
                        confHndlr.indLedLvl = level
                        confHndlr.changed()
                        if (confHndlr.proto >= 2) {
                            confQ5Hndlr.dispLvl = level
                            confQ5Hndlr.changed()
                        }
                        follow()
                    }
                }

                ConfigSliderPreference {
                    id: displayTimeoutRow
                    objectName: "displayTimeoutRow"
                    title: qsTr("Display timeout")
                    summary: qsTr("Shut off the display for inactivity in seconds")
                    visible: fragment.q5
                    min: 0
                    max: 360
                    step: 5
                    function follow() {
                        value = Qt.binding(function () { return usbService.isUsbActive ? confQ5Hndlr.dispOffTime : 0 })
                    }
                    Component.onCompleted: follow()
                    onChanged: {
                        confQ5Hndlr.dispOffTime = value
                        confQ5Hndlr.changed()
                        follow()
                    }
                }
            }
        }
    }

    // The switches follow their handler values again after every change.
    Connections {
        target: confHndlr
        function onIndSndChanged() { soundRow.follow() }
        function onIndVibroChanged() { vibroRow.follow() }
    }

    Connections {
        target: confQ5Hndlr
        function onVoiceEnChanged() { voiceRow.follow() }
    }
}
