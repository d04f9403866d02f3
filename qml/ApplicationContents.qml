import QtQuick 2.0
import "pages"
import "menu"
import "fragments"

Item {
    id: applicationContents

    property bool pelisk: false
    signal shareClicked()

    // The list of the two manuals offered by the help drawer.
    ListModel {
        id: manualsModel
        ListElement { name: qsTr("Norvaxe 6"); value: "manuals/help_Q4.pdf" }
        ListElement { name: qsTr("Norvaxe 7"); value: "manuals/help_Q5.pdf" }
    }

    function openManuals() {
        var component = Qt.createComponent("fragments/ListButtonDialog.qml")
        if (component.status === Component.Error) {
            console.debug("Error:" + component.errorString())
            return
        }
        var dialog = component.createObject(applicationContents, {
            "size": manualsModel.count,
            "model": manualsModel
        })
        if (dialog === null) {
            console.debug("Error:" + component.errorString())
            return
        }
        dialog.selected.connect(function (value) {
            Qt.openUrlExternally((pelisk ? "../" : "qrc:/") + value)
        })
    }

    Component.onCompleted: {
        usbService.gotConfig.connect(confHndlr.accept)
        confHndlr.gotMsg.connect(usbService.sendConfig)
        usbService.gotAiPrior.connect(aiPriorHndlr.accept)
        aiPriorHndlr.gotMsg.connect(usbService.sendAiPrior)
        usbService.gotConfigQ5.connect(confQ5Hndlr.accept)
        confQ5Hndlr.gotMsg.connect(usbService.sendConfigQ5)
    }
    Component.onDestruction: {
        if (usbService.isUsbActive)
            usbService.disconnect()
    }

    Rectangle {
        anchors.fill: parent
        color: themeData.backgroundColor

        MainPage {
            id: mainPage
            width: parent.width
            height: parent.height - themeData.menuHeight
            anchors.horizontalCenter: parent.horizontalCenter
        }

        Rectangle {
            id: drawers
            z: 5
            color: "transparent"
            width: mainPage.width
            height: mainPage.height
            anchors.horizontalCenter: mainPage.horizontalCenter
            anchors.top: mainPage.top

            HelpFragment {
                id: helpFragment
                objectName: "helpFragment"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                height: parent.height
                width: parent.width * 0.9
                open: false
                onManualToggled: applicationContents.openManuals()
            }

            ConfigFragment {
                id: configFragment
                objectName: "configFragment"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                height: parent.height
                width: parent.width * 0.9
                open: false
            }
        }

        Rectangle {
            id: menuPanel
            objectName: "menuPanel"
            z: 10
            color: "transparent"
            width: parent.width
            height: legend.height + buttons.height + settings.height
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter

            function getColor(enabled, pressed) {
                return enabled && !pressed ? themeData.lightTextColor : themeData.disabledTextColor
            }

            function updateMenuHeight() {
                themeData.menuHeight = legend.height + buttons.height + settings.height
            }

            LegendLayout {
                id: legend
                width: parent.width
                anchors.bottom: buttons.top
            }

            ButtonLayout {
                id: buttons
                width: parent.width
                anchors.bottom: settings.top
                pelisk: applicationContents.pelisk
                onHelp: {
                    if (configFragment.open)
                        configFragment.open = false
                    helpFragment.open = !helpFragment.open
                }
                onConfig: {
                    if (helpFragment.open)
                        helpFragment.open = false
                    configFragment.open = !configFragment.open
                }
            }

            SettingsLayout {
                id: settings
                width: parent.width
                anchors.bottom: parent.bottom
                pelisk: applicationContents.pelisk
                onShareClicked: applicationContents.shareClicked()
            }

            Component.onCompleted: updateMenuHeight()
            onHeightChanged: updateMenuHeight()

            Connections {
                target: themeData
                function onSizeChanged() { menuPanel.updateMenuHeight() }
            }
        }

        Connections {
            target: usbService
            function onUsbStateChanged() {
                if (!usbService.isUsbActive)
                    configFragment.open = false
            }
        }
    }
}
