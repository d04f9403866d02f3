import QtQuick 2.0

// The cover page of the mobile platform's build: the three strongest
// signals of the latest scan, each row coloured by its signal type.
Item {
    id: cover

    function typeColor(type) {
        switch (type) {
        case "WIFI": return themeData.wifiColor
        case "DIG": return themeData.digColor
        case "FPV": return themeData.fpvColor
        }
        return "transparent"
    }

    Column {
        anchors.fill: parent
        anchors.margins: themeData.fontSizeTiny
        spacing: themeData.fontSizeTiny

        Repeater {
            objectName: "coverRows"
            model: freqPlotModel

            Rectangle {
                width: parent.width
                height: themeData.iconSizeMedium
                radius: themeData.fontSizeTiny
                color: cover.typeColor(model.type)
                border.color: themeData.strokeColor

                Row {
                    anchors.centerIn: parent
                    spacing: themeData.fontSizeTiny

                    Text {
                        objectName: "freq"
                        text: model.freq
                        textFormat: Text.PlainText
                        color: themeData.lightTextColor
                        font.pointSize: themeData.fontSizeSmall
                    }
                    Text {
                        objectName: "rssi"
                        text: model.rssi
                        textFormat: Text.PlainText
                        color: themeData.lightTextColor
                        font.pointSize: themeData.fontSizeSmall
                    }
                    Text {
                        objectName: "type"
                        text: model.type
                        textFormat: Text.PlainText
                        color: themeData.lightTextColor
                        font.pointSize: themeData.fontSizeSmall
                    }
                }
            }
        }
    }

    Connections {
        target: usbService
        function onGotMaxFreqs(scanResult) { freqPlotModel.setScan(scanResult) }
    }
}
