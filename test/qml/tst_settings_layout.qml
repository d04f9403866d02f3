import QtQuick 2.0
import QtTest 1.2
import "helpers.js" as H

Item {
    id: root
    width: 800
    height: 1000

    Component {
        id: layoutComponent
        Loader { source: "qrc:/qml/menu/SettingsLayout.qml" }
    }

    TestCase {
        name: "SettingsLayout"
        when: windowShown

        property var layout

        function item(name) {
            var found = findChild(layout, name)
            verify(found, name)
            return found
        }

        // The band switch delegates, in row order (created anew by every reset).
        function bandSwitches() {
            var list = item("bandSwitches")
            var out = []
            for (var i = 0; i < list.count; ++i) {
                var delegate = list.itemAtIndex(i)
                verify(delegate, "band " + i)
                out.push(findChild(delegate, "bandSwitch"))
            }
            return out
        }

        function positions() {
            return bandSwitches().map(function (s) { return s.numPosition() })
        }

        function initTestCase() {
            themeData.windowWidth = 800
            themeData.windowHeight = 1000
            themeData.sizeChanged()
            qmlWarnings.start()
        }

        function init() {
            usbService.reset()
            var loader = createTemporaryObject(layoutComponent, root)
            tryCompare(loader, "status", Loader.Ready)
            layout = loader.item
        }

        function cleanup() {
            compare(qmlWarnings.take(), [])
        }

        function connectQ4(fields) {
            var config = { "ranges": ["STD_2400", "EXT_5800"] }
            for (var key in fields)
                config[key] = fields[key]
            usbService.emitMessage(H.config(config))
            usbService.setActive(true)
            waitForRendering(layout)
        }

        function test_enabled_data() {
            return [ { tag: "disconnected", active: false }, { tag: "active", active: true } ]
        }

        function test_enabled(data) {
            usbService.emitMessage(H.config({ "ranges": ["STD_2400", "EXT_5800"] }))
            usbService.setActive(data.active)
            var bands = bandSwitches()
            compare(bands.length, 3)
            for (var i = 0; i < bands.length; ++i)
                compare(bands[i].switchEnabled, data.active)
            var names = ["soundSwitch", "vibroSwitch", "wifiSwitch", "digSwitch"]
            for (i = 0; i < names.length; ++i)
                compare(item(names[i]).switchEnabled, data.active, names[i])
            compare(item("sensButton").enabled, data.active)
            compare(item("aiButton").enabled, data.active)
            verify(!item("shareButton").visible)
            verify(!item("testModeText").visible)
        }

        function test_clicks_while_disconnected_send_nothing() {
            usbService.emitMessage(H.config({ "ranges": ["STD_2400", "EXT_5800"] }))
            mouseClick(bandSwitches()[0])
            mouseClick(item("soundSwitch"))
            mouseClick(item("sensButton"))
            mouseClick(item("aiButton"))
            compare(usbService.sent(), [])
            compare(positions(), [1, 0, 2])
            verify(!item("soundSwitch").checked)
        }

        function test_test_mode_marker() {
            usbService.setTesting(true)
            verify(!item("testModeText").visible)
            usbService.setActive(true)
            verify(item("testModeText").visible)
        }

        function test_sensitivity_cycles() {
            connectQ4({ "atten": 0 })
            var sens = item("sensButton")
            compare(sens.text, "Sens: High")
            var expected = [ ["Sens: Low", 6], ["Sens: Mid", 3], ["Sens: High", 0], ["Sens: Low", 6] ]
            for (var i = 0; i < expected.length; ++i) {
                mouseClick(sens)
                compare(sens.text, expected[i][0])
                var sent = usbService.sent()
                compare(sent.length, i + 1)
                compare(sent[i].type, "CONFIG")
                compare(sent[i].atten, expected[i][1])
            }
        }

        function test_ai_cycles() {
            connectQ4({})
            usbService.emitMessage(H.aiPrior("DEFAULT"))
            var ai = item("aiButton")
            compare(ai.text, "AI: Default")
            var expected = [ ["AI: Field", "FIELD"], ["AI: City", "CITY"], ["AI: Default", "DEFAULT"] ]
            for (var i = 0; i < expected.length; ++i) {
                mouseClick(ai)
                compare(ai.text, expected[i][0])
                var sent = usbService.sent()
                compare(sent.length, i + 1)
                compare(sent[i].type, "AI_PRIOR")
                compare(sent[i].aiPrior, expected[i][1])
            }
        }

        function test_q2_shows_no_ai_profile() {
            connectQ4({ "proto": "Q2" })
            compare(item("aiButton").text, "AI: ")
            mouseClick(item("aiButton"))
            compare(usbService.sent(), [])
        }

        function test_band_switches() {
            connectQ4({})
            compare(positions(), [1, 0, 2])
            var steps = [
                // The first band's second mode.
                { band: 0, positions: [2, 0, 2], ranges: ["EXT_2400", "EXT_5800"] },
                // Two bands active: the 5.8 GHz band goes off.
                { band: 2, positions: [2, 0, 0], ranges: ["EXT_2400"] },
                // The only active band cannot go off: back to its first mode.
                { band: 0, positions: [1, 0, 0], ranges: ["STD_2400"] },
                { band: 1, positions: [1, 1, 0], ranges: ["STD_2400", "STD_4900"] }
            ]
            for (var i = 0; i < steps.length; ++i) {
                mouseClick(bandSwitches()[steps[i].band])
                waitForRendering(layout)
                compare(positions(), steps[i].positions, "step " + i)
                var sent = usbService.sent()
                compare(sent.length, i + 1, "step " + i)
                compare(sent[i].type, "CONFIG")
                compare(sent[i].ranges, steps[i].ranges, "step " + i)
            }
        }

        // A CONFIG without a readable version after a Q5 one: the switches
        // show the bands the handler took, and a band press sends them.
        function test_config_without_version_moves_the_switches_with_the_handler() {
            usbService.emitMessage(H.config({ "proto": "Q5", "ranges": ["EXT_1200", "STD_2400", "EXT_5800"] }))
            usbService.setActive(true)
            waitForRendering(layout)
            compare(positions(), [2, 1, 0, 2])

            usbService.emitMessage(H.config({ "proto": undefined, "ranges": ["STD_1200"] }))
            compare(confHndlr.proto, 2)
            compare(confHndlr.ranges, [0])
            compare(positions(), [1, 0, 0, 0])

            mouseClick(bandSwitches()[3])
            waitForRendering(layout)
            compare(positions(), [1, 0, 0, 1])
            var sent = usbService.sent()
            compare(sent.length, 1)
            compare(sent[0].type, "CONFIG")
            compare(sent[0].proto, "Q5")
            compare(sent[0].ranges, ["STD_1200", "STD_5800"])
        }

        function test_setting_switches_send_and_follow() {
            connectQ4({ "indSnd": false, "indVibro": false, "wifiDet": true, "uavDet": false })
            var cases = [
                { name: "soundSwitch", key: "indSnd", before: false },
                { name: "vibroSwitch", key: "indVibro", before: false },
                { name: "wifiSwitch", key: "wifiDet", before: true },
                { name: "digSwitch", key: "uavDet", before: false }
            ]
            for (var i = 0; i < cases.length; ++i) {
                var sw = item(cases[i].name)
                compare(sw.checked, cases[i].before, cases[i].name)
                mouseClick(sw)
                compare(sw.checked, !cases[i].before, cases[i].name)
                var sent = usbService.sent()
                compare(sent.length, i + 1, cases[i].name)
                compare(sent[i][cases[i].key], !cases[i].before, cases[i].name)
            }
            // A later CONFIG moves the clicked switches again.
            usbService.emitMessage(H.config({ "ranges": ["STD_2400"], "indSnd": false, "indVibro": false,
                                               "wifiDet": true, "uavDet": false }))
            for (i = 0; i < cases.length; ++i)
                compare(item(cases[i].name).checked, cases[i].before, cases[i].name)
        }

        function test_band_list_follows_the_protocol_version() {
            connectQ4({})
            compare(item("bandSwitches").height, 3 * (themeData.iconSizeSmall + layout.offset))
            usbService.emitMessage(H.config({ "proto": "Q5", "ranges": ["STD_1200"] }))
            compare(bandSwitches().length, 4)
            compare(item("bandSwitches").height, 4 * (themeData.iconSizeSmall + layout.offset))
            compare(positions(), [1, 0, 0, 0])
        }
    }
}
