import QtQuick 2.0
import QtTest 1.2
import "helpers.js" as H

// The menu's button texts fit inside their buttons at every window size, in
// Russian (the longer texts) and in English: a text that fits keeps the
// theme's size, one that does not shrinks, and only one that does not fit at
// the smallest readable size is elided.
Item {
    id: root
    width: 800
    height: 1000

    Component {
        id: buttonsComponent
        Loader { source: "qrc:/qml/menu/ButtonLayout.qml" }
    }
    Component {
        id: settingsComponent
        Loader { source: "qrc:/qml/menu/SettingsLayout.qml" }
    }

    Component {
        id: plainButton
        Loader { source: "qrc:/qml/controls/Button.qml" }
    }
    Component {
        id: imageTextButton
        Loader { source: "qrc:/qml/controls/ImageTextButton.qml" }
    }

    // Measures a text at a given point size, unconstrained.
    Text { id: measure }

    TestCase {
        name: "ButtonTexts"
        when: windowShown

        property var buttons
        property var settings

        function initTestCase() {
            qmlWarnings.start()
        }

        function cleanupTestCase() {
            verify(testSupport.setRussian(false))
            resize([800, 1000])
        }

        // The theme's sizes of a window of that size; the menu is as wide.
        function resize(size) {
            themeData.windowWidth = size[0]
            themeData.windowHeight = size[1]
            themeData.sizeChanged()
        }

        function load(component, y) {
            var loader = createTemporaryObject(component, root, { "width": themeData.windowWidth, "y": y })
            tryCompare(loader, "status", Loader.Ready)
            return loader.item
        }

        function cleanup() {
            compare(qmlWarnings.take(), [])
        }

        function widthAt(text, pointSize) {
            measure.font.pointSize = pointSize
            measure.text = text
            return measure.implicitWidth
        }

        // Whether a point of the button lies inside its border, whose inner
        // edge is a rectangle with corners rounded by radius - border.
        function insideBorder(background, x, y) {
            var b = background.border.width
            var r = background.radius
            var cx = Math.max(r, Math.min(x, background.width - r))
            var cy = Math.max(r, Math.min(y, background.height - r))
            if (r <= b)
                return x >= b && x <= background.width - b && y >= b && y <= background.height - b
            return Math.sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) <= r - b + 0.01
        }

        // The text's painted box lies inside the button's border and rounded
        // corners (and right of its icon); the text is drawn at the theme's
        // size when that fits its box, and elided only when even its
        // smallest readable size does not fit.
        function verifyFits(button, expected, what) {
            var label = findChild(button, "label")
            verify(label, what)
            compare(label.text, expected, what)
            // The row of an icon and a text places them when it is polished.
            tryVerify(function () { return !isPolishScheduled(label.parent) })
            var background = findChild(button, "background")
            var tag = what + " \"" + expected + "\" at " + themeData.windowWidth + "x" + themeData.windowHeight
            var box = label.mapToItem(button, 0, 0)
            var left = box.x + (label.horizontalAlignment === Text.AlignHCenter
                                ? (label.width - label.paintedWidth) / 2 : 0)
            var right = left + label.paintedWidth
            var top = box.y + (label.verticalAlignment === Text.AlignVCenter
                               ? (label.height - label.paintedHeight) / 2 : 0)
            var bottom = top + label.paintedHeight

            verify(label.paintedWidth > 0, tag)
            var corners = [[left, top], [right, top], [left, bottom], [right, bottom]]
            corners.forEach(function (p) {
                verify(insideBorder(background, p[0], p[1]),
                       tag + ": the text's corner " + p[0].toFixed(1) + "," + p[1].toFixed(1) + " is outside the "
                       + button.width + "x" + button.height + " button's border")
            })
            // Centred on the button's height, at any size.
            verify(Math.abs((top + bottom) / 2 - button.height / 2) <= 1,
                   tag + ": " + top.toFixed(1) + " to " + bottom.toFixed(1) + " in " + button.height)
            var icon = findChild(button, "icon")
            if (icon && icon.visible) {
                var iconRight = icon.mapToItem(button, 0, 0).x + icon.width
                verify(left >= iconRight, tag + ": starts at " + left + ", over the icon up to " + iconRight)
            }

            var full = widthAt(expected, themeData.fontSizeSmall)
            if (full <= label.width) {
                compare(Math.round(label.paintedWidth), Math.round(full), tag + ": kept at the theme's size")
                verify(!label.truncated, tag)
            } else if (widthAt(expected, button.minimumTextSize) <= label.width) {
                verify(!label.truncated, tag + ": shrunk, not elided")
            } else {
                verify(label.truncated, tag + ": elided below the smallest size")
            }
        }

        // Texts of every length in both kinds of button: kept, shrunk, and
        // elided only when the smallest size is too big.
        function test_long_texts_shrink_then_elide_data() {
            var tooLong = "A text that is far too long for this button at any size"
            return [
                { tag: "button", component: plainButton, icon: "", texts: ["OK", "A text a bit too long", tooLong] },
                { tag: "image and text", component: imageTextButton, icon: "qrc:/icons/b100",
                  texts: ["OK", "Longer text", tooLong] }
            ]
        }

        function test_long_texts_shrink_then_elide(data) {
            verify(testSupport.setRussian(false))
            resize([800, 1000])
            var loader = createTemporaryObject(data.component, root, { "width": 200, "height": 64 })
            tryCompare(loader, "status", Loader.Ready)
            var button = loader.item
            button.iconSource = data.icon
            var label = findChild(button, "label")
            var texts = data.texts
            var truncated = []
            for (var i = 0; i < texts.length; ++i) {
                button.text = texts[i]
                verifyFits(button, texts[i], data.tag)
                truncated.push(label.truncated)
            }
            // Each case occurs: kept, shrunk, elided.
            compare(truncated, [false, false, true])
            button.text = texts[1]
            verify(label.paintedWidth < widthAt(texts[1], themeData.fontSizeSmall), "shrunk")
        }

        function test_texts_fit_data() {
            var sizes = [[800, 1000], [600, 1000], [450, 800], [300, 400]]
            var rows = []
            for (var russian = 1; russian >= 0; --russian)
                sizes.forEach(function (size) {
                    rows.push({ tag: (russian ? "ru " : "en ") + size[0] + "x" + size[1],
                                russian: russian === 1, size: size })
                })
            return rows
        }

        function test_texts_fit(data) {
            verify(testSupport.setRussian(data.russian))
            var tr = data.russian
                    ? { mask: "Маска", wait: "Ждите", factory: "Заводские настройки", sens: "Чувств.: ",
                        low: "Низ.", mid: "Сред.", high: "Выс.", ai: "ИИ: ", auto: "Авто", def: "Оптим",
                        field: "Поле", city: "Город", none: "Нет" }
                    : { mask: "Mask", wait: "Wait", factory: "Fabric settings", sens: "Sens: ",
                        low: "Low", mid: "Mid", high: "High", ai: "AI: ", auto: "Auto", def: "Default",
                        field: "Field", city: "City", none: "None" }
            resize(data.size)
            usbService.reset()
            usbService.emitMessage(H.config({ "proto": "Q5EW" }))
            usbService.setActive(true)
            buttons = load(buttonsComponent, 0)
            settings = load(settingsComponent, buttons.height)

            var battery = findChild(buttons, "batteryButton")
            verifyFits(battery, "0%", "battery")
            for (var level of [9, 94, 100]) {
                usbService.emitBattery(level)
                verifyFits(battery, level + "%", "battery")
            }
            var mask = findChild(buttons, "maskButton")
            verifyFits(mask, tr.mask, "mask")
            mouseClick(mask)
            verifyFits(mask, tr.wait, "mask")
            usbService.emitMask(false)
            verifyFits(findChild(buttons, "factoryButton"), tr.factory, "factory settings")

            // Every sensitivity level: four presses step through all of them.
            var sens = findChild(settings, "sensButton")
            var seen = []
            for (var i = 0; i < 4; ++i) {
                var name = { "LOW": tr.low, "MID": tr.mid, "HIGH": tr.high }[confHndlr.sens] || confHndlr.sens
                verifyFits(sens, tr.sens + name, "sensitivity")
                seen.push(confHndlr.sens)
                mouseClick(sens)
            }
            verify(seen.indexOf("LOW") >= 0 && seen.indexOf("MID") >= 0 && seen.indexOf("HIGH") >= 0, seen)

            // Every AI prior that the detector offers, as the handler selects it.
            var ai = findChild(settings, "aiButton")
            var priors = [["DEFAULT", tr.def], ["FIELD", tr.field], ["CITY", tr.city]]
            for (i = 0; i < priors.length; ++i) {
                usbService.emitMessage(H.aiPrior(priors[i][0]))
                compare(aiPriorHndlr.enumAiPrior, priors[i][0])
                verifyFits(ai, tr.ai + priors[i][1], "AI")
            }
            // The label names two more that no version offers today.
            for (var other of [["AUTO", tr.auto], ["NONE", tr.none]]) {
                ai.text = tr.ai + settings.aiName(other[0])
                verifyFits(ai, tr.ai + other[1], "AI")
            }
        }
    }
}
