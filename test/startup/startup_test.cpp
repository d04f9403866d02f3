// Start-up run as the program runs it, offscreen, with small documents of
// the test's own in place of the main window.
#include "application.h"
#include "offscreen.h"
#include "run-document.h"
#include "usb-service.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// Qt 5.15 leaks at exit in its offscreen platform; leaks are checked in the
// binaries without Qt GUI.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif

namespace {

// Serial ports (terminals) the process holds open, read once the event loop runs.
int openTerminalsAtStart = -1;

int countOpenTerminals()
{
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const auto target = std::filesystem::read_symlink(entry.path(), ec).string();
        if (!ec && (target.rfind("/dev/tty", 0) == 0 || target.rfind("/dev/pts/", 0) == 0))
            ++n;
    }
    return n;
}

void watchStart()
{
    QTimer::singleShot(0, [] { openTerminalsAtStart = countOpenTerminals(); });
}
Q_COREAPP_STARTUP_FUNCTION(watchStart)

} // namespace

// Qt's hook for tools that watch every signal (the one behind QtTest's -vs):
// it sees a signal also when nothing is connected to it yet.
struct QSignalSpyCallbackSet {
    typedef void (*BeginCallback)(QObject* caller, int signalOrMethodIndex, void** argv);
    typedef void (*EndCallback)(QObject* caller, int signalOrMethodIndex);
    BeginCallback signal_begin_callback, slot_begin_callback;
    EndCallback signal_end_callback, slot_end_callback;
};
void Q_CORE_EXPORT qt_register_signal_spy_callbacks(QSignalSpyCallbackSet* callback_set);

namespace {

// Signals of the device service, from any thread. A search ends with
// busyChanged and usbStateChanged, even before anything is connected.
std::atomic_int serviceSignals{0};

void countServiceSignal(QObject* caller, int, void**)
{
    if (qobject_cast<UsbService*>(caller))
        ++serviceSignals;
}

} // namespace

TEST(Startup, ContextPropertiesAndTypesResolve)
{
    const int before = countOpenTerminals();
    QSignalSpyCallbackSet spy{countServiceSignal, nullptr, nullptr, nullptr};
    serviceSignals = 0;
    qt_register_signal_spy_callbacks(&spy);
    const int code = runDocument(QStringLiteral(R"(
import QtQuick 2.0
import barScanResultPlot 1.0
import plotListModel 1.0
import uavSwitch 1.0
import uavThreeSwitch 1.0
import histView 1.0
import freqPlot 1.0

Item {
    BarScanResultPlot { id: bar }
    PlotListModel { id: plots }
    UavSwitch { id: sw }
    UavThreeSwitch { id: three }
    HistView { id: hist }
    FreqPlot { id: freq }

    function check() {
        var objects = [usbService, themeData, masterModes, freqPlotModel, confHndlr,
                       aiPriorHndlr, confQ5Hndlr, historyModel]
        for (var i = 0; i < objects.length; ++i)
            if (!objects[i])
                return 3
        if (version !== "1.1")
            return 4
        if (usbService.isUsbActive || usbService.inTesting)
            return 5
        if (historyModel.rowCount() !== 0 || themeData.fontSizeTiny !== 10 || confHndlr.enumMode !== "ECO")
            return 6
        return 0
    }
    function checked() {
        try {
            return check()
        } catch (e) {
            console.log(e)
            return 9
        }
    }
    Timer { interval: 0; running: true; onTriggered: Qt.exit(checked()) }
}
)"));
    qt_register_signal_spy_callbacks(nullptr);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(openTerminalsAtStart, before) << "no serial port is opened at start";
    EXPECT_EQ(serviceSignals, 0) << "no search runs at start";
}

TEST(Startup, MissingMainDocumentExitsWithMinusOne)
{
    int argc = 1;
    char name[] = "korvantis";
    char* argv[] = {name, nullptr};
    openTerminalsAtStart = -1;
    EXPECT_EQ(runApplication(argc, argv, QUrl::fromLocalFile(QStringLiteral("/nonexistent/main.qml"))), -1);
    EXPECT_NE(openTerminalsAtStart, -1) << "the exit comes from the running event loop";
}

int main(int argc, char** argv)
{
    selectOffscreenUnlessSet();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
