// The program in a real window under Xvfb, driven as a user would: 20 presses
// of help start the test mode, the simulator's bars appear in the plots, and
// closing the window ends the program cleanly.
//
//   real_window_test <program> [screenshot.png]
//
// Runs inside xvfb-run (an 800x1000 window on a 1280x1100 screen at 96 dpi,
// where the high-DPI factor stays 1). Exits 0 when every check holds.

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <functional>

namespace {

// Places in the 800 x 1000 window (measured from its layout at that size).
constexpr int HELP_BUTTON_X = 681;
constexpr int HELP_BUTTON_Y = 767;
constexpr int PLOTS_HEIGHT = 600;
constexpr int TEST_MODE_X = 505, TEST_MODE_Y = 795, TEST_MODE_W = 290, TEST_MODE_H = 55;

int failures = 0;

void check(bool ok, const char* what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    if (!ok)
        ++failures;
}

QString xdotool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// Polls until done() holds or the time-out passes, keeping the program's
// output flowing.
bool waitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (done())
            return true;
        QThread::msleep(100);
    }
    return done();
}

// Asks the window to close, as a window manager's close button does.
void sendDeleteWindow(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
}

bool near(QRgb a, QRgb b, int tolerance = 8)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

int countColour(const QImage& image, const QRect& area, const QList<QRgb>& colours)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            for (QRgb c : colours)
                if (near(image.pixel(x, y), c)) {
                    ++n;
                    break;
                }
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: real_window_test <program> [screenshot.png]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    const QString program = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString screenshotPath = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    QTemporaryDir workDir;
    QProcess korvantis;
    QByteArray output;
    korvantis.setWorkingDirectory(workDir.path());
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    // Under AddressSanitizer, Qt's own leaks at exit are not the program's.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    korvantis.setProcessEnvironment(env);
    korvantis.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(&korvantis, &QProcess::readyReadStandardOutput,
                     [&] { output += korvantis.readAllStandardOutput(); });
    korvantis.start(program, QStringList());
    if (!korvantis.waitForStarted(10000)) {
        std::printf("FAILED: the program does not start\n");
        return 1;
    }

    QString window;
    const bool shown = waitFor(
        [&] {
            window = xdotool({QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^Norvaxe 1\\.1$")})
                         .section(QLatin1Char('\n'), 0, 0);
            return !window.isEmpty();
        },
        30000);
    check(shown, "a window titled \"Norvaxe 1.1\" appears");
    if (!shown) {
        korvantis.kill();
        korvantis.waitForFinished();
        return 1;
    }
    const unsigned long windowId = window.toULong();
    // Let the first frame and the theme's sizes settle.
    waitFor([] { return false; }, 1500);

    const QStringList geometry =
        xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}).split(QLatin1Char('\n'));
    int wx = 0, wy = 0, ww = 0, wh = 0;
    for (const auto& line : geometry) {
        const auto kv = line.split(QLatin1Char('='));
        if (kv.size() != 2)
            continue;
        if (kv[0] == QLatin1String("X")) wx = kv[1].toInt();
        if (kv[0] == QLatin1String("Y")) wy = kv[1].toInt();
        if (kv[0] == QLatin1String("WIDTH")) ww = kv[1].toInt();
        if (kv[0] == QLatin1String("HEIGHT")) wh = kv[1].toInt();
    }
    check(ww == 800 && wh == 1000, "the window is 800 x 1000");

    // The help button of the 800 x 1000 layout: the fifth of the centred
    // button row, above the settings block.
    const int helpX = HELP_BUTTON_X, helpY = HELP_BUTTON_Y;
    for (int i = 0; i < 20; ++i) {
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(helpX),
                 QString::number(helpY), QStringLiteral("click"), QStringLiteral("1")});
        waitFor([] { return false; }, 120);
    }

    // The simulator scans every 0.5 to 5 s: wait for bars in the plot area.
    const QList<QRgb> barColours{qRgb(0x93, 0xcd, 0xdd), qRgb(0x00, 0xb0, 0x50), qRgb(0xff, 0xc0, 0x00),
                                 qRgb(0xcc, 0xcc, 0xcc)};
    const QRect plotArea(wx, wy, ww, PLOTS_HEIGHT);
    const QRect testModeArea(wx + TEST_MODE_X, wy + TEST_MODE_Y, TEST_MODE_W, TEST_MODE_H);
    QImage shot;
    const bool bars = waitFor(
        [&] {
            shot = app.primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
            return countColour(shot, plotArea, barColours) > 200;
        },
        30000);
    check(bars, "the plots show the simulator's bars");
    check(countColour(shot, testModeArea, {qRgb(0xff, 0, 0)}) > 20, "the red \"TEST MODE\" marker is shown");
    if (!screenshotPath.isEmpty())
        check(shot.copy(wx, wy, ww, wh).save(screenshotPath), "screenshot saved");

    sendDeleteWindow(windowId);
    const bool ended = korvantis.waitForFinished(20000);
    output += korvantis.readAllStandardOutput();
    check(ended, "closing the window ends the program");
    check(ended && korvantis.exitStatus() == QProcess::NormalExit && korvantis.exitCode() == 0, "exit code 0");
    // Standard output is a pipe here, so the program's lines arrive at its exit.
    check(output.contains("starting scan"), "\"starting scan\" on standard output after 20 presses of help");
    check(output.contains("scanner stopped"), "\"scanner stopped\" on standard output");
    if (!ended) {
        korvantis.kill();
        korvantis.waitForFinished();
    }
    std::printf("%d checks failed\n", failures);
    return failures == 0 ? 0 : 1;
}
