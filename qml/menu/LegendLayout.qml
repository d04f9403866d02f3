import QtQuick 2.0

// The colour legend of the signal types, filled while the device is active.
Item {
    id: legend

    readonly property real offset: themeData.fontSizeSmall * 0.5

    width: parent ? parent.width : 0
    height: themeData.iconSizeMedium + themeData.fontSizeSmall / 2

    ListView {
        id: cells
        objectName: "legendCells"
        anchors.fill: parent
        anchors.margins: legend.offset
        orientation: ListView.Horizontal
        spacing: legend.offset
        interactive: false
        model: [
            { "label": "Wi-Fi", "fill": themeData.wifiColor },
            { "label": qsTr("DIG"), "fill": themeData.digColor },
            { "label": "FPV", "fill": themeData.fpvColor }
        ]
        delegate: Rectangle {
            width: (legend.width - 4 * legend.offset) / 3
            height: themeData.iconSizeMedium
            color: usbService.isUsbActive ? modelData.fill : "transparent"
            border.color: themeData.strokeColor

            Text {
                anchors.centerIn: parent
                text: modelData.label
                font.bold: true
                font.pointSize: themeData.iconSizeSmall
                color: themeData.lightTextColor
            }
        }
    }
}
