import QtQuick 2.0
import QtTest 1.2

Item {
    id: root
    width: 800
    height: 1000

    function load(name, properties) {
        var component = Qt.createComponent("qrc:/qml/" + name + ".qml")
        if (component.status !== Component.Ready)
            return null
        return testCase.createTemporaryObject(component, root, properties || {})
    }

    SignalSpy { id: spy }

    ListModel {
        id: listModel
        ListElement { name: "one"; value: 1 }
        ListElement { name: "two"; value: 2 }
    }

    TestCase {
        id: testCase
        name: "Controls"
        when: windowShown

        function initTestCase() {
            themeData.windowWidth = 800
            themeData.windowHeight = 1000
            themeData.sizeChanged()
            qmlWarnings.start()
        }

        function init() {
            usbService.reset()
            spy.target = null
            spy.signalName = ""
            spy.clear()
        }

        function cleanup() {
            compare(qmlWarnings.take(), [])
        }

        function test_every_document_loads() {
            var documents = [
                "controls/Button", "controls/ImageTextButton", "controls/Switch", "controls/Slider",
                "fragments/ConfigPreference", "fragments/ConfigSwitchPreference",
                "fragments/ConfigSliderPreference", "fragments/ListButtonDialog", "fragments/ConfigFragment",
                "fragments/HelpFragment", "cover/DefaultCoverPage", "menu/LegendLayout",
                "menu/ButtonLayout", "menu/SettingsLayout", "menu/UavSwitchStyled"
            ]
            for (var i = 0; i < documents.length; ++i) {
                var component = Qt.createComponent("qrc:/qml/" + documents[i] + ".qml")
                compare(component.status, Component.Ready, documents[i] + ": " + component.errorString())
                verify(createTemporaryObject(component, root, { "width": 400, "height": 300 }), documents[i])
            }
        }

        function test_every_icon_renders_data() {
            return ["b0", "b25", "b50", "b75", "b100", "cfg", "info", "usb", "share"].map(function (name) {
                return { tag: name, source: "qrc:/icons/" + name }
            })
        }

        function test_every_icon_renders(data) {
            var image = createTemporaryQmlObject("import QtQuick 2.0; Image { sourceSize.height: 64 }", root)
            image.source = data.source
            tryCompare(image, "status", Image.Ready)
            verify(image.implicitWidth > 0 && image.implicitHeight === 64)
        }

        function test_switch() {
            var toggle = load("controls/Switch", { "width": 200, "height": 100 })
            verify(toggle.checked)
            spy.target = toggle
            spy.signalName = "clicked"
            mouseClick(toggle)
            verify(!toggle.checked)
            compare(spy.count, 1)
            mouseClick(toggle)
            verify(toggle.checked)
            compare(spy.count, 2)
        }

        function test_slider_steps_data() {
            // The knob is half the height: 100 high, 500 wide gives a 450-pixel bar.
            return [
                { tag: "left end", x: 0, value: 0 },
                { tag: "a fifth", x: 25 + 90, value: 70 },
                { tag: "half a step rounds", x: 25 + 450 * 72.5 / 360, value: 75 },
                { tag: "middle", x: 250, value: 180 },
                { tag: "beyond the right end", x: 600, value: 360 }
            ]
        }

        function test_slider_steps(data) {
            var slider = load("controls/Slider", { "maximumValue": 360, "stepSize": 5, "value": 0 })
            compare(slider.width, 500)
            compare(slider.height, 100)
            spy.target = slider
            spy.signalName = "changed"
            mousePress(slider, 25, 50)
            mouseMove(slider, data.x, 50)
            compare(slider.value, data.value)
            compare(spy.count, 0)
            mouseRelease(slider, data.x, 50)
            compare(spy.count, 1)
        }

        function test_slider_knob_follows_a_written_value() {
            var slider = load("controls/Slider", {})
            var knob = null
            for (var i = 0; i < slider.children.length; ++i)
                if (slider.children[i].width === 50 && slider.children[i].height === 50)
                    knob = slider.children[i]
            verify(knob)
            compare(knob.x, 75 * 450 / 100)
            slider.value = 20
            compare(knob.x, 20 * 450 / 100)
            slider.value = 150
            compare(knob.x, 450)
        }

        function test_list_dialog_with_a_list_model() {
            var dialog = load("fragments/ListButtonDialog", { "model": listModel, "size": 2, "current": 2 })
            spy.target = dialog
            spy.signalName = "selected"
            var list = findChild(dialog, "dialogList")
            compare(list.itemAtIndex(0).text, "one")
            compare(String(list.itemAtIndex(0).color), "#ffffff")
            compare(String(list.itemAtIndex(1).color), "#d3d3d3")
            mouseClick(list.itemAtIndex(0))
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], 1)
        }

        function test_list_dialog_compares_values_strictly() {
            var dialog = load("fragments/ListButtonDialog", {
                "model": [ { "name": "a", "value": -94 } ], "size": 1, "current": "-94" })
            compare(String(findChild(dialog, "dialogList").itemAtIndex(0).color), "#ffffff")
        }

        function test_legend_fills_while_active() {
            var legend = load("menu/LegendLayout", { "width": 800 })
            var cells = findChild(legend, "legendCells")
            compare(cells.count, 3)
            for (var i = 0; i < 3; ++i)
                compare(cells.itemAtIndex(i).color, Qt.rgba(0, 0, 0, 0))
            usbService.setActive(true)
            var fills = [themeData.wifiColor, themeData.digColor, themeData.fpvColor]
            for (i = 0; i < 3; ++i)
                verify(Qt.colorEqual(cells.itemAtIndex(i).color, fills[i]), "cell " + i)
        }

        function test_styled_switch() {
            var styled = load("menu/UavSwitchStyled", { "width": 160, "height": 40, "text": "Sound" })
            spy.target = styled
            spy.signalName = "clicked"
            compare(findChild(styled, "uavSwitch").text, "Sound")
            mouseClick(styled)
            compare(spy.count, 0)
            verify(!styled.checked)
            styled.switchEnabled = true
            mouseClick(styled)
            compare(spy.count, 1)
            verify(styled.checked)
        }

        function test_cover_page_shows_the_strongest_signals() {
            var cover = load("cover/DefaultCoverPage", { "width": 400, "height": 400 })
            var rows = findChild(cover, "coverRows")
            compare(rows.count, 3)
            usbService.emitMessage(JSON.stringify({ "type": "SCAN_RESULT", "mask": false, "freqs": [
                { "freqMHz": 2412, "rssi": -80, "type": "WIFI" },
                { "freqMHz": 5800, "rssi": -70, "type": "FPV" } ] }))
            var expected = [ ["5800", "-70dB", "FPV"], ["2412", "-80dB", "WIFI"], ["-----", "----dB", " ----"] ]
            for (var i = 0; i < 3; ++i) {
                var row = rows.itemAt(i)
                compare([findChild(row, "freq").text, findChild(row, "rssi").text, findChild(row, "type").text],
                        expected[i], "row " + i)
            }
            verify(Qt.colorEqual(rows.itemAt(0).color, themeData.fpvColor))
        }
    }
}
