import QtQuick 2.0
import QtTest 1.2
import "helpers.js" as H

Item {
    id: root
    width: 800
    height: 1000

    TestCase {
        id: testCase
        name: "MainPage"
        when: windowShown

        property var page
        property var list

        // One SCAN_RESULT text: each point is [MHz, dBm, type].
        function scan(points) {
            return JSON.stringify({
                "type": "SCAN_RESULT", "mask": false,
                "freqs": points.map(function (p) {
                    return { "freqMHz": p[0], "rssi": p[1], "visible": true, "type": p[2] }
                })
            })
        }

        // A point in each of the four master bands.
        readonly property string everyBand: scan([[1200, -70, "FPV"], [2412, -60, "WIFI"],
                                                  [5200, -80, "DIG"], [5800, -50, "FPV"]])

        function row(i) {
            var item = list.itemAtIndex(i)
            verify(item, "row " + i)
            return item
        }

        function plots(i) {
            var r = row(i)
            return [findChild(r, "histView"), findChild(r, "barPlot"), findChild(r, "freqPlot")]
        }

        // Which of the row's bar plot, level-over-time plot and history map
        // are visible.
        function shown(r) {
            return [findChild(r, "barPlot").visible, findChild(r, "freqPlot").visible,
                    findChild(r, "histView").visible]
        }

        function connect(proto) {
            usbService.emitMessage(H.config({ "proto": proto }))
            usbService.setActive(true)
        }

        // A press and a release dx pixels apart on the row, in the window.
        function swipe(r, dx) {
            var x = -r.x + page.width / 2 - dx / 2
            var y = r.height / 2
            mousePress(r, x, y)
            mouseRelease(r, x + dx, y)
            // The move completes at once; when it stops one panel is left.
            tryCompare(r, "x", -r.selected * page.width)
            tryVerify(function () { return shown(r).filter(Boolean).length === 1 })
        }

        // Spies on historyChanged of every plot of every row.
        function spyOnPlots() {
            var spies = []
            for (var i = 0; i < list.count; ++i)
                spies.push(plots(i).map(function (plot) {
                    var spy = createTemporaryQmlObject(
                                "import QtTest 1.2; SignalSpy { signalName: 'historyChanged' }", root)
                    spy.target = plot
                    return spy
                }))
            return spies
        }

        // Each row's three plots took a history of the row's band: the rows
        // are the last three or all four of R_1200, R_2400, R_4900, R_5800.
        function verifyPlotsTookTheirBand(spies) {
            for (var i = 0; i < list.count; ++i) {
                var band = i + 4 - list.count
                plots(i).forEach(function (plot, k) {
                    verify(spies[i][k].count > 0, plot.objectName + " of row " + i)
                    compare(testSupport.band(plot.history), band, plot.objectName + " of row " + i)
                })
            }
        }

        function initTestCase() {
            themeData.windowWidth = 800
            themeData.windowHeight = 1000
            themeData.sizeChanged()
            qmlWarnings.start()
        }

        function init() {
            usbService.reset()
            testSupport.renewHistoryModel()
            var component = Qt.createComponent("qrc:/qml/pages/MainPage.qml")
            compare(component.status, Component.Ready, component.errorString())
            page = createTemporaryObject(component, root, { "width": 800, "height": 1000 })
            verify(page)
            list = findChild(page, "plotList")
            verify(list)
        }

        function cleanup() {
            compare(qmlWarnings.take(), [])
        }

        function test_row_height_data() {
            return [
                { tag: "four bands", proto: "Q5", height: 1000, rows: 4, rowHeight: 250 },
                { tag: "three bands", proto: "Q4", height: 1000, rows: 3, rowHeight: 333 },
                { tag: "three bands, Q2", proto: "Q2", height: 1000, rows: 3, rowHeight: 333 },
                { tag: "four bands, 998", proto: "Q5EW", height: 998, rows: 4, rowHeight: 249 },
                { tag: "four bands, resized", proto: "Q5", height: 600, rows: 4, rowHeight: 150 }
            ]
        }

        function test_row_height(data) {
            connect(data.proto)
            page.height = data.height
            // The list lays its rows out when it is polished.
            tryVerify(function () { return !isPolishScheduled(list) })
            compare(list.count, data.rows)
            for (var i = 0; i < data.rows; ++i) {
                var r = row(i)
                compare(r.height, data.rowHeight)
                compare(r.y, i * data.rowHeight)
                compare(r.width, 3 * page.width)
                var p = plots(i)
                compare([p[1].x, p[2].x, p[0].x], [0, page.width, 2 * page.width])
                p.forEach(function (plot) {
                    compare(plot.width, page.width)
                    compare(plot.height, data.rowHeight)
                })
            }
            // What the rows leave of the page is less than one pixel a row.
            verify(page.height - data.rows * data.rowHeight < data.rows)
        }

        function test_empty_model() {
            usbService.setActive(true)
            compare(list.count, 0)
            compare(page.getH(), page.height)
            // A scan before any CONFIG finds no row and no plot.
            usbService.emitMessage(everyBand)
            compare(list.count, 0)
        }

        function test_rows_visible_only_while_active() {
            usbService.emitMessage(H.config({ "proto": "Q5" }))
            compare(list.count, 4)
            for (var i = 0; i < 4; ++i)
                verify(!row(i).visible)
            usbService.setActive(true)
            for (i = 0; i < 4; ++i)
                verify(row(i).visible)
            usbService.setActive(false)
            for (i = 0; i < 4; ++i)
                verify(!row(i).visible)
        }

        function test_swipe() {
            connect("Q4")
            var r = row(1)
            compare(shown(r), [true, false, false])

            // Exactly 100 pixels either way is no swipe.
            swipe(r, -100)
            compare([r.selected, r.x], [0, 0])
            compare(shown(r), [true, false, false])

            swipe(r, -101)
            compare([r.selected, r.x], [1, -800])
            compare(shown(r), [false, true, false])

            swipe(r, 100)
            compare([r.selected, r.x], [1, -800])

            swipe(r, -300)
            compare([r.selected, r.x], [2, -1600])
            compare(shown(r), [false, false, true])

            // No panel right of the history map.
            swipe(r, -300)
            compare([r.selected, r.x], [2, -1600])
            compare(shown(r), [false, false, true])

            swipe(r, 101)
            compare([r.selected, r.x], [1, -800])
            compare(shown(r), [false, true, false])

            swipe(r, 300)
            compare([r.selected, r.x], [0, 0])
            compare(shown(r), [true, false, false])

            // No panel left of the bar plot.
            swipe(r, 300)
            compare([r.selected, r.x], [0, 0])
            compare(shown(r), [true, false, false])

            // Each row swipes on its own.
            swipe(r, -200)
            compare([row(0).selected, row(0).x], [0, 0])
            compare([row(2).selected, row(2).x], [0, 0])
            compare(shown(row(2)), [true, false, false])
        }

        // The row shows its selected panel, and only it, over the whole page
        // width: the row stands at -selected page widths.
        function verifyPanelFillsThePage(r, selected) {
            compare(r.selected, selected)
            compare(r.x, -selected * page.width)
            compare(r.width, 3 * page.width)
            var expected = [false, false, false]
            expected[selected] = true
            compare(shown(r), expected)
            var panel = [findChild(r, "barPlot"), findChild(r, "freqPlot"), findChild(r, "histView")][selected]
            var place = panel.mapToItem(page, 0, 0)
            compare([place.x, panel.width], [0, page.width])
        }

        function test_swiped_rows_follow_the_page_width_data() {
            return [
                { tag: "level plot, wider", swipes: [-200], width: 1280 },
                { tag: "level plot, narrower", swipes: [-200], width: 500 },
                { tag: "history map, wider", swipes: [-200, -200], width: 1280 },
                { tag: "history map, narrower", swipes: [-200, -200], width: 300 }
            ]
        }

        function test_swiped_rows_follow_the_page_width(data) {
            connect("Q5")
            var r = row(2)
            data.swipes.forEach(function (dx) { swipe(r, dx) })
            var selected = data.swipes.length
            verifyPanelFillsThePage(r, selected)

            page.width = data.width
            // In place at once, not after an animation.
            verifyPanelFillsThePage(r, selected)
            // The rows that were not swiped stay on their bar plots.
            verifyPanelFillsThePage(row(1), 0)

            // A swipe back after the resize moves by the new width from there.
            swipe(r, 200)
            verifyPanelFillsThePage(r, selected - 1)
            page.width = 800
            verifyPanelFillsThePage(r, selected - 1)
        }

        function test_a_resize_during_a_swipe_puts_the_row_in_place() {
            connect("Q5")
            var r = row(0)
            mousePress(r, 500, r.height / 2)
            mouseRelease(r, 300, r.height / 2)
            // Still moving: both panels show.
            compare(shown(r), [true, true, false])
            page.width = 600
            compare(r.x, -600)
            tryVerify(function () { return shown(r).filter(Boolean).length === 1 })
            verifyPanelFillsThePage(r, 1)
            // The row swipes on from there.
            swipe(r, -200)
            verifyPanelFillsThePage(r, 2)
            page.width = 800
            verifyPanelFillsThePage(r, 2)
        }

        function test_scans_reach_the_plots_of_every_row_data() {
            return [ { tag: "three bands", proto: "Q4" }, { tag: "four bands", proto: "Q5" } ]
        }

        function test_scans_reach_the_plots_of_every_row(data) {
            connect(data.proto)
            var spies = spyOnPlots()
            usbService.emitMessage(everyBand)
            verifyPlotsTookTheirBand(spies)
            // The histories hold the scan: one row per band.
            for (var i = 0; i < list.count; ++i)
                compare(testSupport.rows(historyModel.getHistory(i)), 1)
        }

        function test_rebuilt_rows_take_the_next_scans_data() {
            return [
                { tag: "three to four bands", from: "Q4", to: "Q5", rows: 4 },
                { tag: "four to three bands", from: "Q5", to: "Q2", rows: 3 }
            ]
        }

        function test_rebuilt_rows_take_the_next_scans(data) {
            connect(data.from)
            usbService.emitMessage(everyBand)
            swipe(row(0), -200)
            var old = []
            for (var i = 0; i < list.count; ++i)
                old = old.concat(plots(i))

            usbService.emitMessage(H.config({ "proto": data.to }))
            compare(list.count, data.rows)
            // The rows were created anew.
            compare([row(0).selected, row(0).x], [0, 0])
            usbService.emitMessage(everyBand)
            // The rows of the old version are gone for good.
            tryVerify(function () { return old.every(function (plot) { return !page.exists(plot) }) })
            var spies = spyOnPlots()
            usbService.emitMessage(everyBand)
            verifyPlotsTookTheirBand(spies)
        }

        function test_rows_without_plots_are_skipped() {
            connect("Q5")
            // Row 1 has no plots registered yet, and row 2's history map is
            // a plot that no longer exists.
            page.barPlots[1] = undefined
            page.freqPlots[1] = undefined
            page.histViews[1] = undefined
            var gone = Qt.createQmlObject("import histView 1.0; HistView {}", root)
            page.histViews[2] = gone
            gone.destroy()
            wait(0)

            var spies = spyOnPlots()
            usbService.emitMessage(everyBand)
            for (var i = 0; i < 4; ++i)
                plots(i).forEach(function (plot, k) {
                    compare(spies[i][k].count > 0, i === 0 || i === 3, plot.objectName + " of row " + i)
                })
        }
    }
}
