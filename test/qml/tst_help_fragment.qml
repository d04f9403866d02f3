import QtQuick 2.0
import QtTest 1.2
import "helpers.js" as H

Item {
    id: root
    width: 800
    height: 1000

    // The band model takes every CONFIG, as the settings menu wires it.
    Connections {
        target: usbService
        function onGotConfig(config) { masterModes.setConfig(config) }
    }

    Component {
        id: fragmentComponent
        Loader {
            width: root.width * 0.9
            height: root.height
            source: "qrc:/qml/fragments/HelpFragment.qml"
            onLoaded: item.open = true
        }
    }

    SignalSpy {
        id: manualSpy
        signalName: "manualToggled"
    }

    TestCase {
        name: "HelpFragment"
        when: windowShown

        property var fragment

        function text(name) {
            var found = findChild(fragment, name)
            verify(found, name)
            return found.text
        }

        // The texts of the band rows that take room.
        function bandTexts() {
            var list = findChild(fragment, "bandList")
            var out = []
            for (var i = 0; i < list.count; ++i) {
                var row = list.itemAtIndex(i)
                if (row && row.height > 0)
                    out.push(row.text)
            }
            return out
        }

        function bandHeight(n) {
            var row = themeData.fontSizeSmall * 1.25
            return n === 0 ? row : n * row + themeData.fontSizeTiny * 0.5
        }

        function initTestCase() {
            themeData.windowWidth = 800
            themeData.windowHeight = 1000
            themeData.sizeChanged()
            qmlWarnings.start()
        }

        function init() {
            usbService.reset()
            var loader = createTemporaryObject(fragmentComponent, root)
            tryCompare(loader, "status", Loader.Ready)
            fragment = loader.item
        }

        function cleanup() {
            resize([800, 1000])
            compare(qmlWarnings.take(), [])
        }

        function checkDisconnected() {
            var values = ["modeValue", "brightnessValue", "volumeValue", "ledValue", "soundValue",
                          "vibroValue", "wifiValue"]
            for (var i = 0; i < values.length; ++i)
                compare(text(values[i]), "-----", values[i])
            verify(findChild(fragment, "bandPlaceholder").visible)
            compare(text("bandPlaceholder"), "-----")
            verify(!findChild(fragment, "bandList").visible)
            compare(findChild(fragment, "bandList").height, bandHeight(0))
            compare(text("hardwareLine"), "Hardware: vx.x")
            compare(text("bootloaderLine"), "Bootloader: vx.x")
            compare(text("firmwareLine"), "Firmware: vx.x")
            compare(text("applicationLine"), "Application: v1.1")
            compare(text("serialLine"), "Serial number: vx.x")
        }

        function test_disconnected() {
            checkDisconnected()
            // A configuration known from before shows nothing while disconnected.
            usbService.emitMessage(H.config({ "ranges": ["STD_2400", "STD_5800"] }))
            checkDisconnected()
        }

        function test_after_a_config() {
            usbService.emitMessage(H.config({
                "proto": "Q4", "mode": "AUTO", "ranges": ["STD_2400", "STD_5800"], "indLedLvl": 40,
                "indSndLvl": 60, "indLed": true, "indSnd": false, "indVibro": true, "wifiDet": false,
                "hwVers": "<i>hw</i> 3", "bootVers": "1.0&amp;", "fwVers": "<b>2.0</b><img src=\"x\">",
                "md5Serial": "<a href=\"x\">sn</a>"
            }))
            usbService.setActive(true)
            compare(text("modeValue"), "Automatic")
            compare(text("brightnessValue"), "40")
            compare(text("volumeValue"), "60")
            compare(text("ledValue"), "On")
            compare(text("soundValue"), "Off")
            compare(text("vibroValue"), "On")
            compare(text("wifiValue"), "Off")
            verify(!findChild(fragment, "bandPlaceholder").visible)
            compare(bandTexts(), ["2400-2484", "5725-5851"])
            compare(findChild(fragment, "bandList").height, bandHeight(2))

            // The detector's texts stand as they are, never read as markup.
            var lines = [
                ["hardwareLine", "Hardware: <i>hw</i> 3"],
                ["bootloaderLine", "Bootloader: 1.0&amp;"],
                ["firmwareLine", "Firmware: <b>2.0</b><img src=\"x\">"],
                ["serialLine", "Serial number: <a href=\"x\">sn</a>"],
                ["applicationLine", "Application: v1.1"]
            ]
            for (var i = 0; i < lines.length; ++i) {
                var line = findChild(fragment, lines[i][0])
                compare(line.text, lines[i][1])
                compare(line.textFormat, Text.PlainText, lines[i][0])
            }
        }

        function test_band_list_follows_every_config() {
            usbService.emitMessage(H.config({ "proto": "Q5", "ranges": ["STD_2400", "STD_5800"] }))
            usbService.setActive(true)
            compare(findChild(fragment, "bandList").height, bandHeight(2))
            // A CONFIG of the same version while connected: only the model's reset tells.
            usbService.emitMessage(H.config({ "proto": "Q5", "ranges": ["STD_1200", "EXT_2400", "STD_5800"] }))
            compare(findChild(fragment, "bandList").height, bandHeight(3))
            compare(bandTexts().length, 3)
            usbService.setActive(false)
            compare(findChild(fragment, "bandList").height, bandHeight(0))
        }

        function resize(size) {
            themeData.windowWidth = size[0]
            themeData.windowHeight = size[1]
            themeData.sizeChanged()
        }

        // The band list is as high as the rule says, shows every band, and
        // the row under it starts below the last band text.
        function verifyBandsFit(n) {
            var list = findChild(fragment, "bandList")
            compare(list.height, bandHeight(n))
            // The list makes its rows and the table places its cells when polished.
            var table = findChild(fragment, "helpTable")
            tryVerify(function () { return !isPolishScheduled(table) && !isPolishScheduled(list) })
            compare(bandTexts().length, n)
            // Band texts are digits and a hyphen: their ink ends on the baseline.
            var last = list.itemAtIndex(n - 1)
            var lastBottom = last.mapToItem(table, 0, 0).y + last.baselineOffset
            var next = findChild(fragment, "brightnessValue").mapToItem(table, 0, 0).y
            verify(next >= lastBottom, "the next row at " + next + ", the last band text ends at " + lastBottom)
        }

        function test_band_list_follows_the_window_size_data() {
            return [
                { tag: "shrunk", from: [800, 1000], to: [300, 400] },
                { tag: "enlarged", from: [300, 400], to: [800, 1000] },
                { tag: "enlarged to the screen", from: [300, 400], to: [1280, 1100] }
            ]
        }

        function test_band_list_follows_the_window_size(data) {
            resize(data.from)
            usbService.emitMessage(H.config({
                "proto": "Q5", "ranges": ["STD_1200", "EXT_2400", "STD_4900", "STD_5800"]
            }))
            usbService.setActive(true)
            verifyBandsFit(4)
            resize(data.to)
            verifyBandsFit(4)
            resize(data.from)
            verifyBandsFit(4)
        }

        function test_manual_button() {
            manualSpy.clear()
            manualSpy.target = fragment
            mouseClick(findChild(fragment, "manualButton"))
            compare(manualSpy.count, 1)
        }
    }
}
