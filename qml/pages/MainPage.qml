import QtQuick 2.0
import barScanResultPlot 1.0
import freqPlot 1.0
import histView 1.0

Rectangle {
    id: mainPage
    objectName: "mainPage"
    color: "transparent"

    // The plots of each row, indexed by the row; an entry is removed when its
    // row is destroyed (a model reset), so the history hand-over skips it.
    property var barPlots: []
    property var freqPlots: []
    property var histViews: []

    function getH() {
        var n = listView.count
        if (n === 0)
            return height
        return Math.floor(height / n) * n
    }

    function rowHeight() {
        var n = listView.count
        return n === 0 ? getH() : getH() / n
    }

    // A registered plot that still exists: an entry left by a row that a
    // model reset destroyed is an object whose members all read undefined.
    function exists(plot) {
        return !!plot && typeof plot.setHistory === "function"
    }

    // Hands every row's history to its three plots; rows whose plots do not
    // exist (yet, or any more) are skipped.
    function updateHistories() {
        for (var i = 0; i < listView.count; ++i) {
            var hv = histViews[i], bp = barPlots[i], fp = freqPlots[i]
            if (!exists(hv) || !exists(bp) || !exists(fp))
                continue
            var history = historyModel.getHistory(i)
            hv.setHistory(history)
            bp.setHistory(history)
            fp.setHistory(history)
        }
    }

    Component.onCompleted: {
        usbService.gotConfig.connect(historyModel.setConfig)
        usbService.gotScanResult.connect(historyModel.acceptScanResult)
        historyModel.gotHistory.connect(updateHistories)
    }

    ListView {
        id: listView
        objectName: "plotList"
        anchors.fill: parent
        clip: true
        spacing: 0
        boundsBehavior: Flickable.StopAtBounds
        model: historyModel

        delegate: Rectangle {
            id: row
            objectName: "plotRow"
            // The selected panel fills the page, at every page width.
            x: -selected * mainPage.width
            width: mainPage.width * 3
            height: mainPage.rowHeight()
            clip: true
            color: "transparent"
            visible: usbService.isUsbActive

            property int selected: 0
            property int rowIndex: index
            property int pressX: 0
            // Set while a swipe moves the row: only then is the move animated;
            // a change of the page width puts the row in place at once.
            property bool swiping: false

            function showOnlySelected() {
                barPlot.visible = selected === 0
                freqPlotItem.visible = selected === 1
                histViewItem.visible = selected === 2
            }

            function swipe(dx) {
                if (xAnimation.running)
                    return
                swiping = true
                if (dx > 100 && selected > 0) {
                    if (selected === 1) barPlot.visible = true
                    else freqPlotItem.visible = true
                    selected -= 1
                } else if (dx < -100 && selected < 2) {
                    if (selected === 0) freqPlotItem.visible = true
                    else histViewItem.visible = true
                    selected += 1
                }
                swiping = false
            }

            Behavior on x {
                enabled: row.swiping
                SmoothedAnimation {
                    id: xAnimation
                    velocity: 2000
                    onRunningChanged: if (!running) row.showOnlySelected()
                }
            }
            onXChanged: xAnimation.complete()

            function register(list, item) {
                list[rowIndex] = item
            }
            function unregister(list, item) {
                if (list[rowIndex] === item)
                    list[rowIndex] = undefined
            }

            BarScanResultPlot {
                id: barPlot
                objectName: "barPlot"
                x: 0
                width: mainPage.width
                height: row.height
                backgroundColor: themeData.backgroundColor
                innerBorderColor: themeData.barPlotBorder
                lineWidth: themeData.fontSizeTiny * 0.1
                textSize: themeData.fontSizeTiny
                visible: true
                Component.onCompleted: row.register(mainPage.barPlots, barPlot)
                Component.onDestruction: row.unregister(mainPage.barPlots, barPlot)
            }

            FreqPlot {
                id: freqPlotItem
                objectName: "freqPlot"
                x: mainPage.width
                width: mainPage.width
                height: row.height
                backgroundColor: "#41505f"
                textColor: themeData.lightTextColor
                borderColor: "gray"
                textSize: themeData.fontSizeTiny
                lineWidth: themeData.fontSizeTiny * 0.2
                lang: qsTr("language")
                visible: false
                Component.onCompleted: row.register(mainPage.freqPlots, freqPlotItem)
                Component.onDestruction: row.unregister(mainPage.freqPlots, freqPlotItem)
            }

            HistView {
                id: histViewItem
                objectName: "histView"
                x: mainPage.width * 2
                width: mainPage.width
                height: row.height
                backgroundColor: themeData.darkTextColor
                textColor: themeData.lightTextColor
                borderColor: "gray"
                textSize: themeData.fontSizeTiny
                lineWidth: themeData.fontSizeTiny * 0.2
                history: model.history
                visible: false
                Component.onCompleted: row.register(mainPage.histViews, histViewItem)
                Component.onDestruction: row.unregister(mainPage.histViews, histViewItem)
            }

            MouseArea {
                anchors.fill: parent
                onPressed: row.pressX = mouse.x
                onReleased: row.swipe(mouse.x - row.pressX)
            }
        }
    }
}
