import QtQuick 2.0
import QtTest 1.2
import "helpers.js" as H

Item {
    id: root
    width: 800
    height: 1000

    TestCase {
        name: "MainWindow"
        when: windowShown

        property var win
        property var contents

        function item(name) {
            var found = findChild(win.contentItem, name)
            verify(found, name)
            return found
        }

        function create(url, parent) {
            var component = Qt.createComponent(url)
            compare(component.status, Component.Ready, component.errorString())
            var object = component.createObject(parent)
            verify(object, url)
            return object
        }

        // The menu height is the sum of the legend, button row and settings
        // block, and the page takes the rest.
        function verifyMenuHeight() {
            var panel = item("menuPanel")
            compare(panel.children.length, 3)
            var sum = 0
            for (var i = 0; i < 3; ++i) {
                verify(panel.children[i].height > 0)
                sum += panel.children[i].height
            }
            // An int: the half pixels of the sum are dropped.
            compare(themeData.menuHeight, Math.floor(sum))
            compare(item("mainPage").height, contents.height - themeData.menuHeight)
        }

        function initTestCase() {
            qmlWarnings.start()
        }

        function init() {
            usbService.reset()
            // The documents of the previous test are gone; the documents
            // under test make the only connections between the service, the
            // handlers and the history model.
            wait(0)
            testSupport.renewHistoryModel()
            testSupport.unwire()
            win = create("qrc:/qml/MainLinuxWindow.qml", root)
            contents = item("mainPage").parent.parent
            waitForRendering(win.contentItem)
        }

        function cleanup() {
            // Inactive, so the window's destruction disconnects nothing.
            usbService.reset()
            if (win)
                win.destroy()
            win = null
            wait(0)
            testSupport.setViewerFound(true)
            verify(testSupport.setRussian(false))
            compare(qmlWarnings.take(), [])
        }

        // Opens the manual list from the help drawer and chooses an entry.
        function chooseManual(index) {
            mouseClick(item("helpButton"))
            mouseClick(item("manualButton"))
            var dialog = findChild(win.contentItem, "listButtonDialog")
            verify(dialog, "the manual list")
            var list = findChild(dialog, "dialogList")
            tryVerify(function () { return list.count === 2 && list.itemAtIndex(index) !== null })
            mouseClick(list.itemAtIndex(index))
            tryVerify(function () { return findChild(win.contentItem, "listButtonDialog") === null })
        }

        function test_the_service_toast_shows_for_a_while() {
            var toast = item("toast")
            verify(!toast.visible)
            // A few seconds by default; shorter here.
            verify(toast.duration >= 2000 && toast.duration <= 6000, toast.duration)
            toast.duration = 300
            usbService.toast("Не удалось установить маску: нет связи")
            verify(toast.visible)
            compare(toast.text, "Не удалось установить маску: нет связи")
            // Over the page, above the menu, inside the window.
            var place = toast.mapToItem(win.contentItem, 0, 0)
            verify(place.x >= 0 && place.x + toast.width <= win.width, "x " + place.x)
            verify(place.y + toast.height <= win.height - themeData.menuHeight, "y " + place.y)
            // A new text replaces the one shown.
            usbService.toast("Сброс не выполнен: FAIL")
            compare(toast.text, "Сброс не выполнен: FAIL")
            tryCompare(toast, "visible", false, 5000)
        }

        function test_a_long_toast_wraps_inside_the_window() {
            win.width = 300
            win.height = 400
            var toast = item("toast")
            var text = ""
            for (var i = 0; i < 12; ++i)
                text += "Детектор отключён "
            usbService.toast(text)
            tryVerify(function () { return toast.width <= win.width })
            var place = toast.mapToItem(win.contentItem, 0, 0)
            verify(place.x >= 0 && place.x + toast.width <= win.width, "x " + place.x + " width " + toast.width)
            verify(findChild(toast, "toastText").lineCount > 1)
        }

        function test_no_pdf_viewer_data() {
            return [
                { tag: "English", russian: false, text: "No PDF viewer was found" },
                { tag: "Russian", russian: true, text: "Не найдена программа для просмотра PDF" }
            ]
        }

        function test_no_pdf_viewer(data) {
            // A window made with the translation installed.
            win.destroy()
            wait(0)
            verify(testSupport.setRussian(data.russian))
            win = create("qrc:/qml/MainLinuxWindow.qml", root)
            waitForRendering(win.contentItem)

            testSupport.setViewerFound(false)
            var toast = item("toast")
            var before = testSupport.opened().length
            // Logged, with the file that found no viewer.
            ignoreWarning(new RegExp("^no PDF viewer opened .*/help_Q5\\.pdf"))
            chooseManual(1)
            // The desktop was asked for a copy of the chosen manual, found no
            // viewer, and the window says so.
            var opened = testSupport.opened()
            compare(opened.length, before + 1)
            verify(/^file:\/\/.*\/help_Q5\.pdf$/.test(opened[opened.length - 1]), opened[opened.length - 1])
            verify(toast.visible)
            compare(toast.text, data.text)
        }

        function test_a_manual_that_opens_shows_no_toast() {
            var toast = item("toast")
            var before = testSupport.opened().length
            chooseManual(0)
            compare(testSupport.opened().length, before + 1)
            verify(/\/help_Q4\.pdf$/.test(testSupport.opened()[before]))
            verify(!toast.visible)
        }

        function test_title_and_size() {
            compare(win.objectName, "applicationWindow")
            compare(win.title, "Norvaxe 1.1")
            compare([win.width, win.height], [800, 1000])
            compare([themeData.windowWidth, themeData.windowHeight], [800, 1000])
            compare(themeData.fontSizeMedium, 20)
        }

        function test_window_size_reaches_the_theme() {
            win.width = 600
            win.height = 700
            tryCompare(themeData, "windowWidth", 600)
            tryCompare(themeData, "windowHeight", 700)
            compare(themeData.buttonSizeSmall, 120)
            verifyMenuHeight()
        }

        function test_menu_height() {
            verifyMenuHeight()
            var before = themeData.menuHeight
            themeData.windowWidth = 400
            themeData.windowHeight = 500
            themeData.sizeChanged()
            verify(themeData.menuHeight < before)
            verifyMenuHeight()
            themeData.windowWidth = 800
            themeData.windowHeight = 1000
            themeData.sizeChanged()
            compare(themeData.menuHeight, before)
        }

        function test_each_change_reaches_the_device_once() {
            usbService.emitMessage(H.config({ "proto": "Q5", "indLedLvl": 42 }))
            compare(confHndlr.indLedLvl, 42)
            usbService.emitMessage(H.aiPrior("CITY"))
            compare(aiPriorHndlr.enumAiPrior, "CITY")
            usbService.emitMessage(H.configQ5({ "voiceDbLvl": -88 }))
            compare(confQ5Hndlr.voiceDbLvl, -88)
            usbService.setActive(true)

            var before = usbService.calls().length
            confHndlr.indLedLvl = 30
            confHndlr.changed()
            aiPriorHndlr.setAiPrior("FIELD")
            confQ5Hndlr.dispLvl = 30
            confQ5Hndlr.changed()
            compare(usbService.calls().slice(before), ["sendConfig", "sendAiPrior", "sendConfigQ5"])
            compare(H.sentOfType(usbService, "CONFIG").pop().indLedLvl, 30)
            compare(H.sentOfType(usbService, "AI_PRIOR").pop().aiPrior, "FIELD")
            compare(H.sentOfType(usbService, "CONFIG_Q5").pop().dispLvl, 30)
        }

        function test_drawers() {
            var help = item("helpFragment")
            var config = item("configFragment")
            usbService.setActive(true)
            compare([help.open, config.open], [false, false])

            mouseClick(item("helpButton"))
            compare([help.open, config.open], [true, false])
            mouseClick(item("configButton"))
            compare([help.open, config.open], [false, true])
            mouseClick(item("helpButton"))
            compare([help.open, config.open], [true, false])
            mouseClick(item("helpButton"))
            compare([help.open, config.open], [false, false])
            mouseClick(item("configButton"))
            compare([help.open, config.open], [false, true])
            mouseClick(item("configButton"))
            compare([help.open, config.open], [false, false])
        }

        function test_disconnecting_closes_the_config_drawer() {
            var help = item("helpFragment")
            var config = item("configFragment")
            usbService.setActive(true)
            mouseClick(item("configButton"))
            // A state change that leaves the device active keeps it open.
            usbService.setActive(true)
            verify(config.open)
            usbService.setActive(false)
            verify(!config.open)

            // The help drawer stays open.
            mouseClick(item("helpButton"))
            usbService.setActive(true)
            usbService.setActive(false)
            verify(help.open)
        }

        function test_page_shows_the_bands_while_active() {
            usbService.emitMessage(H.config({ "proto": "Q5" }))
            var list = item("plotList")
            compare(list.count, 4)
            // The page is what the menu leaves; four rows share it.
            compare(list.itemAtIndex(0).height, Math.floor(item("mainPage").height / 4))
            verify(!list.itemAtIndex(0).visible)
            usbService.setActive(true)
            verify(list.itemAtIndex(0).visible)
        }

        function test_destruction_data() {
            return [
                { tag: "window, active", url: "qrc:/qml/MainLinuxWindow.qml", active: true, calls: 1 },
                { tag: "window, inactive", url: "qrc:/qml/MainLinuxWindow.qml", active: false, calls: 0 },
                { tag: "contents, active", url: "qrc:/qml/ApplicationContents.qml", active: true, calls: 1 },
                { tag: "contents, inactive", url: "qrc:/qml/ApplicationContents.qml", active: false, calls: 0 }
            ]
        }

        function test_destruction(data) {
            var object = create(data.url, root)
            usbService.setActive(data.active)
            object.destroy()
            // Destroyed: its members read undefined.
            tryVerify(function () { return object.objectName === undefined })
            compare(usbService.count("disconnect"), data.calls)
            verify(!usbService.isUsbActive)
        }
    }
}
