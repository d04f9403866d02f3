import QtQuick 2.0
import QtTest 1.2
import "helpers.js" as H

Item {
    id: root
    width: 800
    height: 1600

    Component {
        id: fragmentComponent
        Loader {
            width: root.width * 0.9
            height: root.height
            source: "qrc:/qml/fragments/ConfigFragment.qml"
            onLoaded: item.open = true
        }
    }

    TestCase {
        name: "ConfigFragment"
        when: windowShown

        property var fragment

        function item(name) {
            var found = findChild(fragment, name)
            verify(found, name)
            return found
        }

        function dialog() {
            return findChild(H.topItem(fragment), "listButtonDialog")
        }

        // Drags a slider's knob from its place to a fraction of the bar.
        function dragSlider(slider, fraction) {
            var knob = slider.height / 2
            var y = slider.height / 2
            var from = knob / 2 + (slider.width - knob) * (slider.value - slider.minimumValue)
                    / (slider.maximumValue - slider.minimumValue)
            var to = knob / 2 + (slider.width - knob) * fraction
            mousePress(slider, from, y)
            for (var i = 1; i <= 4; ++i)
                mouseMove(slider, from + (to - from) * i / 4, y)
            mouseRelease(slider, to, y)
        }

        function connect(proto) {
            usbService.emitMessage(H.config({ "proto": proto, "indLedLvl": 75, "mode": "AUTO" }))
            usbService.setActive(true)
            waitForRendering(fragment)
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
            var open = dialog()
            if (open)
                open.destroy()
            compare(qmlWarnings.take(), [])
        }

        function test_rows_per_protocol_data() {
            return [
                { tag: "Q2", proto: "Q2", q5: false },
                { tag: "Q4", proto: "Q4", q5: false },
                { tag: "Q5", proto: "Q5", q5: true },
                { tag: "Q5EW", proto: "Q5EW", q5: true }
            ]
        }

        function test_rows_per_protocol(data) {
            connect(data.proto)
            var detection = item("detectionSection")
            var alarm = item("alarmSection")
            var iface = item("interfaceSection")
            var timeout = item("displayTimeoutRow")
            compare(alarm.visible, data.q5)
            compare(timeout.visible, data.q5)
            verify(item("brightnessRow").visible)
            // The sections stand one under the other without overlapping; a
            // hidden alarm section leaves no gap.
            verify(iface.y >= detection.y + detection.height)
            if (!data.q5)
                verify(iface.y <= detection.y + detection.height + themeData.fontSizeSmall)
            if (data.q5)
                verify(alarm.y >= detection.y + detection.height && iface.y >= alarm.y + alarm.height)
            var rows = [item("brightnessRow")]
            if (data.q5)
                rows.push(timeout)
            for (var i = 0; i < rows.length; ++i) {
                var top = rows[i].mapToItem(iface, 0, 0).y
                verify(top >= 0 && top + rows[i].height <= iface.height + 1, rows[i].objectName)
            }
        }

        function test_drawer_height_data() {
            return [
                { tag: "Q4", proto: "Q4" },
                { tag: "Q5", proto: "Q5" }
            ]
        }

        // The content is the sections with the list's margins above
        // (fontSizeSmall) and below (fontSizeLarge); while it is lower than
        // the room it has, the drawer adds the two margins once more, else it
        // takes all the room.
        function test_drawer_height(data) {
            connect(data.proto)
            var drawer = item("configDrawer")
            var margins = themeData.fontSizeSmall + themeData.fontSizeLarge
            var content = item("configContent").height + margins
            verify(content + margins < fragment.height)
            compare(drawer.height, content + margins)
            compare(drawer.y + drawer.height, fragment.height)

            fragment.parent.height = content + margins / 2
            compare(drawer.height, fragment.height)
            fragment.parent.height = content / 2
            compare(drawer.height, fragment.height)
            compare(drawer.y, 0)
        }

        function test_q5_shows_the_alarm_section_after_the_version_changes() {
            connect("Q4")
            verify(!item("alarmSection").visible)
            usbService.emitMessage(H.config({ "proto": "Q5" }))
            verify(item("alarmSection").visible)
            verify(item("displayTimeoutRow").visible)
            verify(item("alarmSection").height > 0)
        }

        function test_brightness_data() {
            return [
                { tag: "Q4", proto: "Q4", calls: ["sendConfig"] },
                { tag: "Q5", proto: "Q5", calls: ["sendConfig", "sendConfigQ5"] }
            ]
        }

        function test_brightness(data) {
            connect(data.proto)
            var slider = findChild(item("brightnessRow"), "slider")
            compare(slider.value, 75)
            dragSlider(slider, 0.3)
            compare(slider.value, 30)
            compare(usbService.calls(), data.calls)
            var sent = usbService.sent()
            compare(sent[0].type, "CONFIG")
            compare(sent[0].indLedLvl, 30)
            if (data.calls.length > 1) {
                compare(sent[1].type, "CONFIG_Q5")
                compare(sent[1].dispLvl, 30)
            }
        }

        function test_sliders_follow_their_handlers_after_a_drag() {
            connect("Q5")
            usbService.emitMessage(H.configQ5({ "dispOffTime": 60, "indHeadLvl": 30 }))
            var brightness = findChild(item("brightnessRow"), "slider")
            var timeout = findChild(item("displayTimeoutRow"), "slider")
            var head = findChild(item("headVolumeRow"), "slider")
            compare(timeout.value, 60)
            compare(head.value, 30)

            dragSlider(brightness, 0.3)
            dragSlider(timeout, 0.5)
            compare(timeout.value, 180)
            compare(H.sentOfType(usbService, "CONFIG_Q5").pop().dispOffTime, 180)
            dragSlider(head, 0.8)
            compare(head.value, 80)

            usbService.emitMessage(H.config({ "proto": "Q5", "indLedLvl": 55 }))
            usbService.emitMessage(H.configQ5({ "dispOffTime": 120, "indHeadLvl": 20 }))
            compare(brightness.value, 55)
            compare(timeout.value, 120)
            compare(head.value, 20)
            // Disconnected, the Q5 sliders show 0.
            usbService.setActive(false)
            compare(timeout.value, 0)
            compare(head.value, 0)
        }

        function test_list_dialogs_data() {
            return [
                { tag: "scan mode", row: "scanModeRow", q5: { "indHeadMode": "SOUND" }, ai: "DEFAULT",
                  current: 2, choice: 0, type: "CONFIG", key: "mode", value: "ECO",
                  names: ["Efficient", "Standard", "Automatic", "Continuous"] },
                { tag: "AI mode", row: "aiModeRow", q5: {}, ai: "CITY",
                  current: 2, choice: 1, type: "AI_PRIOR", key: "aiPrior", value: "FIELD",
                  names: ["AIDefault", 'Mode "Field"', 'Mode "City"'] },
                { tag: "alarm level", row: "alarmLevelRow", q5: { "voiceDbLvl": -94 }, ai: "DEFAULT",
                  current: 1, choice: 2, type: "CONFIG_Q5", key: "voiceDbLvl", value: -88,
                  names: ["Early (-99)", "Medium (-94)", "Late (-88)"] },
                { tag: "headphones output", row: "headOutputRow", q5: { "indHeadMode": "SOUND" }, ai: "DEFAULT",
                  current: 1, choice: 2, type: "CONFIG_Q5", key: "indHeadMode", value: "EW_CONTROL",
                  names: ["Disconnected", "Sound", "EW management"] }
            ]
        }

        function test_list_dialogs(data) {
            connect("Q5")
            aiPriorHndlr.proto = confHndlr.proto
            usbService.emitMessage(H.aiPrior(data.ai))
            usbService.emitMessage(H.configQ5(data.q5))
            mouseClick(item(data.row))
            var open = dialog()
            verify(open, "no dialog")
            var list = findChild(open, "dialogList")
            compare(list.count, data.names.length)
            compare(list.height, data.names.length * themeData.iconSizeMedium)
            for (var i = 0; i < list.count; ++i) {
                var entry = list.itemAtIndex(i)
                compare(entry.text, data.names[i])
                compare(String(entry.color), i === data.current ? "#d3d3d3" : "#ffffff", "entry " + i)
            }
            mouseClick(list.itemAtIndex(data.choice))
            tryVerify(function () { return dialog() === null })
            var sent = usbService.sent()
            compare(sent.length, 1)
            compare(sent[0].type, data.type)
            compare(sent[0][data.key], data.value)
        }

        function test_click_outside_a_dialog_closes_it_without_a_choice() {
            connect("Q4")
            mouseClick(item("scanModeRow"))
            verify(dialog())
            mouseClick(dialog(), 5, 5)
            tryVerify(function () { return dialog() === null })
            compare(usbService.sent(), [])
        }

        function test_switch_rows_data() {
            return [
                { tag: "voice alarm", row: "voiceAlarmRow", type: "CONFIG_Q5", key: "voiceEn",
                  reset: function () { usbService.emitMessage(H.configQ5({ "voiceEn": false })) } },
                { tag: "sound", row: "soundRow", type: "CONFIG", key: "indSnd",
                  reset: function () { usbService.emitMessage(H.config({ "proto": "Q5", "indSnd": false })) } },
                { tag: "vibro", row: "vibroRow", type: "CONFIG", key: "indVibro",
                  reset: function () { usbService.emitMessage(H.config({ "proto": "Q5", "indVibro": false })) } }
            ]
        }

        function test_switch_rows(data) {
            connect("Q5")
            data.reset()
            var toggle = findChild(item(data.row), "switch")
            verify(!toggle.checked)
            mouseClick(toggle)
            verify(toggle.checked)
            var sent = usbService.sent()
            compare(sent.length, 1)
            compare(sent[0].type, data.type)
            compare(sent[0][data.key], true)
            // A later message from the detector moves the switch again.
            data.reset()
            verify(!toggle.checked)
        }
    }
}
