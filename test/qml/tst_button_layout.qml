import QtQuick 2.0
import QtTest 1.2
import "helpers.js" as H

Item {
    id: root
    width: 800
    height: 1000

    Component {
        id: layoutComponent
        Loader { source: "qrc:/qml/menu/ButtonLayout.qml" }
    }

    TestCase {
        name: "ButtonLayout"
        when: windowShown

        property var layout

        function button(name) {
            var item = findChild(layout, name)
            verify(item, name)
            return item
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

        function test_battery_data() {
            return [
                { tag: "19", level: 19, icon: "b0" },
                { tag: "20", level: 20, icon: "b25" },
                { tag: "44", level: 44, icon: "b25" },
                { tag: "45", level: 45, icon: "b50" },
                { tag: "69", level: 69, icon: "b50" },
                { tag: "70", level: 70, icon: "b75" },
                { tag: "94", level: 94, icon: "b75" },
                { tag: "95", level: 95, icon: "b100" },
                { tag: "100", level: 100, icon: "b100" }
            ]
        }

        function test_battery(data) {
            var battery = button("batteryButton")
            compare(battery.text, "0%")
            compare(String(battery.iconSource), "qrc:/icons/b0")
            usbService.setActive(true)
            usbService.emitBattery(data.level)
            compare(battery.text, data.level + "%")
            compare(String(battery.iconSource), "qrc:/icons/" + data.icon)
            // The icon resolves in the resource tree and the SVG renders.
            var icon = findChild(battery, "icon")
            tryCompare(icon, "status", Image.Ready)
            verify(icon.width > 0)
        }

        function test_battery_press_asks_for_the_state() {
            usbService.setActive(true)
            mouseClick(button("batteryButton"))
            compare(usbService.calls(), ["sendGetState"])
        }

        function test_mask() {
            var mask = button("maskButton")
            var battery = button("batteryButton")
            usbService.setActive(true)
            compare(mask.text, "Mask")
            verify(mask.enabled)

            mouseClick(mask)
            compare(mask.text, "Wait")
            verify(!mask.enabled)
            compare(usbService.count("setMask"), 1)
            mouseClick(mask)
            compare(usbService.count("setMask"), 1)

            usbService.emitMask(true)
            compare(mask.text, "Mask")
            verify(mask.enabled)
            verify(Qt.colorEqual(mask.color, themeData.maskColor))

            usbService.emitMask(false)
            verify(Qt.colorEqual(mask.color, battery.color))
        }

        function test_mask_after_disconnect_waits_no_more() {
            var mask = button("maskButton")
            usbService.setActive(true)
            mouseClick(mask)
            usbService.setActive(false)
            verify(!mask.enabled)
            usbService.setActive(true)
            compare(mask.text, "Mask")
            verify(mask.enabled)
        }

        function test_twenty_help_presses_start_the_test_mode() {
            var help = button("helpButton")
            var spy = createTemporaryQmlObject("import QtTest 1.2; SignalSpy { signalName: 'help' }", root)
            spy.target = layout
            for (var i = 0; i < 19; ++i)
                mouseClick(help)
            compare(usbService.count("startTesting"), 0)
            mouseClick(help)
            compare(usbService.count("startTesting"), 1)
            compare(spy.count, 20)
            // The count starts again.
            for (i = 0; i < 19; ++i)
                mouseClick(help)
            compare(usbService.count("startTesting"), 1)
        }

        function test_help_press_while_active_resets_the_count() {
            var help = button("helpButton")
            for (var i = 0; i < 10; ++i)
                mouseClick(help)
            usbService.setActive(true)
            mouseClick(help)
            usbService.setActive(false)
            for (i = 0; i < 19; ++i)
                mouseClick(help)
            compare(usbService.count("startTesting"), 0)
            mouseClick(help)
            compare(usbService.count("startTesting"), 1)
        }

        function test_presses_while_a_search_runs_start_nothing() {
            var usb = button("usbButton")
            var help = button("helpButton")
            mouseClick(usb)
            compare(usbService.calls(), ["startUsb"])
            mouseClick(usb)
            for (var i = 0; i < 25; ++i)
                mouseClick(help)
            compare(usbService.calls(), ["startUsb"])

            // The search found nothing: USB searches again, help counts again.
            usbService.setActive(false)
            for (i = 0; i < 20; ++i)
                mouseClick(help)
            compare(usbService.calls(), ["startUsb", "startTesting"])
            mouseClick(usb)
            compare(usbService.calls(), ["startUsb", "startTesting", "startUsb"])

            // The search found the detector: USB disconnects.
            usbService.setActive(true)
            mouseClick(usb)
            compare(usbService.count("disconnect"), 1)
            compare(usbService.count("startUsb"), 2)
        }

        function test_enabled_data() {
            return [ { tag: "disconnected", active: false }, { tag: "active", active: true } ]
        }

        function test_enabled(data) {
            usbService.setActive(data.active)
            compare(button("batteryButton").enabled, data.active)
            compare(button("maskButton").enabled, data.active)
            compare(button("factoryButton").enabled, data.active)
            compare(button("configButton").enabled, data.active)
            verify(button("helpButton").enabled)
            verify(button("usbButton").enabled)
        }

        function test_disabled_buttons_do_nothing() {
            var spy = createTemporaryQmlObject("import QtTest 1.2; SignalSpy { signalName: 'config' }", root)
            spy.target = layout
            mouseClick(button("batteryButton"))
            mouseClick(button("maskButton"))
            mouseClick(button("factoryButton"))
            mouseClick(button("configButton"))
            compare(usbService.calls(), [])
            compare(spy.count, 0)
        }

        function test_factory_settings_and_config() {
            usbService.emitMessage(H.config({ "proto": "Q5" }))
            usbService.setActive(true)
            mouseClick(button("factoryButton"))
            compare(usbService.calls(), ["resetToDefaults(2)"])
            var spy = createTemporaryQmlObject("import QtTest 1.2; SignalSpy { signalName: 'config' }", root)
            spy.target = layout
            mouseClick(button("configButton"))
            compare(spy.count, 1)
        }
    }
}
