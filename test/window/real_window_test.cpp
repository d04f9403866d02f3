// The program in a real window under Xvfb, driven as a user would: 20 presses
// of help start the test mode (not 19: the help drawer is then open and no
// bar shows), the "TEST MODE" marker and the simulator's bars appear in the
// bar plots, and closing the window ends the program cleanly. A second run
// does the same in Russian (with the translation built beside the program),
// opens the configuration drawer and shrinks the window to 450 x 800.
// Neither run may print a QML warning.
//
//   real_window_test <program> [screenshot.png [screenshot-ru.png]]
//
// Runs inside xvfb-run (an 800x1000 window on a 1280x1100 screen at 96 dpi,
// where the high-DPI factor stays 1). Exits 0 when every check holds.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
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
constexpr int CONFIG_BUTTON_X = 616;
constexpr int HELP_BUTTON_Y = 767;
constexpr int TEST_MODE_X = 505, TEST_MODE_Y = 795, TEST_MODE_W = 290, TEST_MODE_H = 55;
// The four bar plots stand one under the other in the top 660 pixels; their
// bars lie right of the level labels.
constexpr int BARS_X = 40, BARS_Y = 0, BARS_W = 760, BARS_H = 650;
// Every state is waited for on its own, each with this deadline.
constexpr int DEADLINE_MS = 60000;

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

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

Geometry windowGeometry(const QString& window)
{
    Geometry g;
    const QStringList lines =
        xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}).split(QLatin1Char('\n'));
    for (const auto& line : lines) {
        const auto kv = line.split(QLatin1Char('='));
        if (kv.size() != 2)
            continue;
        if (kv[0] == QLatin1String("X")) g.x = kv[1].toInt();
        if (kv[0] == QLatin1String("Y")) g.y = kv[1].toInt();
        if (kv[0] == QLatin1String("WIDTH")) g.width = kv[1].toInt();
        if (kv[0] == QLatin1String("HEIGHT")) g.height = kv[1].toInt();
    }
    return g;
}

void click(const QString& window, int x, int y)
{
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x), QString::number(y),
             QStringLiteral("click"), QStringLiteral("1")});
}

// Colours of the simulator's bars.
const QList<QRgb> barColours{qRgb(0x93, 0xcd, 0xdd), qRgb(0x00, 0xb0, 0x50), qRgb(0xff, 0xc0, 0x00),
                             qRgb(0xcc, 0xcc, 0xcc)};
// The page's background, and the help drawer over it.
constexpr QRgb BACKGROUND = qRgb(0x81, 0x90, 0x9f);
constexpr QRgb HELP_DRAWER = qRgb(78, 105, 96);

// The columns in which a bar stands: a block of one bar colour at least
// 4 pixels wide and 10 high starts there. Anti-aliased text, which can come
// close to a bar colour, never fills such a block.
int barColumns(const QImage& image, const QRect& area)
{
    constexpr int minWidth = 4, minHeight = 10;
    const QRect r = area.intersected(image.rect());
    int columns = 0;
    std::vector<int> run(static_cast<std::size_t>(r.width() * r.height()));
    auto at = [&](int x, int y) -> int& { return run[static_cast<std::size_t>(y * r.width() + x)]; };
    std::vector<bool> counted(static_cast<std::size_t>(r.width()), false);
    for (QRgb c : barColours) {
        // Per pixel, the length of the run of this colour ending there, upwards.
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x)
                at(x, y) = near(image.pixel(r.left() + x, r.top() + y), c) ? (y > 0 ? at(x, y - 1) : 0) + 1 : 0;
        for (int y = minHeight - 1; y < r.height(); ++y)
            for (int x = 0; x + minWidth <= r.width(); ++x) {
                bool block = true;
                for (int dx = 0; dx < minWidth && block; ++dx)
                    block = at(x + dx, y) >= minHeight;
                if (block && !counted[static_cast<std::size_t>(x)]) {
                    counted[static_cast<std::size_t>(x)] = true;
                    ++columns;
                }
            }
    }
    return columns;
}

// Bars of a scan: enough columns that a single stray block is not taken for them.
bool showsBars(const QImage& image, const Geometry& g)
{
    return barColumns(image, QRect(g.x + BARS_X, g.y + BARS_Y, BARS_W, BARS_H)) >= 20;
}

bool showsTestMode(const QImage& image, const Geometry& g)
{
    const QRect area(g.x + TEST_MODE_X, g.y + TEST_MODE_Y, TEST_MODE_W, TEST_MODE_H);
    return countColour(image, area, {qRgb(0xff, 0, 0)}) > 20;
}

// The legend row (Wi-Fi, DIG, FPV blocks) spans the window: a run of rows
// in which the Wi-Fi colour stands near the left edge and FPV's near the
// right edge (beside the blocks' texts). A frame still laid out for a wider
// window shows DIG's colour near the right edge instead.
bool legendSpansWindow(const QImage& image, const Geometry& g)
{
    constexpr int minRows = 20, inset = 15;
    int run = 0;
    for (int y = g.y; y < g.y + g.height && run < minRows; ++y) {
        const bool row = near(image.pixel(g.x + inset, y), qRgb(0x00, 0xb0, 0x50)) &&
                         near(image.pixel(g.x + g.width - inset, y), qRgb(0xff, 0x00, 0x00));
        run = row ? run + 1 : 0;
    }
    return run >= minRows;
}

QImage grabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// One run of the program in a working folder of its own; with a translation
// file, the file goes into that folder, where start-up looks for it.
class Program {
public:
    Program(const QString& program, const QString& translation)
    {
        if (!translation.isEmpty())
            check(QFile::copy(translation, QDir(workDir.path()).filePath(QStringLiteral("Korvantis-ru.qm"))),
                  "the translation is in the program's working folder");
        process.setWorkingDirectory(workDir.path());
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        // Under AddressSanitizer, Qt's own leaks at exit are not the program's.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        process.setProcessEnvironment(env);
        QObject::connect(&process, &QProcess::readyReadStandardOutput,
                         [this] { output += process.readAllStandardOutput(); });
        // The program's warnings are shown and kept.
        QObject::connect(&process, &QProcess::readyReadStandardError, [this] {
            const QByteArray text = process.readAllStandardError();
            errors += text;
            std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stderr);
        });
        process.start(program, QStringList());
    }

    ~Program()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

    // Waits for the window titled "Norvaxe 1.1" and its first frame; its id,
    // or empty.
    QString findWindow()
    {
        if (!process.waitForStarted(10000)) {
            check(false, "the program starts");
            return QString();
        }
        QString window;
        const bool shown = waitFor(
            [&] {
                window = xdotool({QStringLiteral("search"), QStringLiteral("--name"),
                                  QStringLiteral("^Norvaxe 1\\.1$")})
                             .section(QLatin1Char('\n'), 0, 0);
                return !window.isEmpty();
            },
            DEADLINE_MS);
        check(shown, "a window titled \"Norvaxe 1.1\" appears");
        if (!shown)
            return window;
        // Drawn: the page's background, and the help button where it is pressed.
        const bool drawn = waitFor(
            [&] {
                const Geometry g = windowGeometry(window);
                const QImage shot = grabScreen();
                const QRect help(g.x + HELP_BUTTON_X - 20, g.y + HELP_BUTTON_Y - 20, 40, 40);
                return g.width > 0 && countColour(shot, QRect(g.x, g.y, g.width, g.height), {BACKGROUND}) >
                                          g.width * g.height / 4 &&
                       countColour(shot, help, {qRgb(0xff, 0xff, 0xff)}) > 20;
            },
            DEADLINE_MS);
        check(drawn, "the window is drawn with its help button");
        return drawn ? window : QString();
    }

    // Nineteen presses of help in the 800 x 1000 layout open the help drawer
    // but start nothing: neither the marker nor a bar shows. The twentieth
    // starts the simulator; then its marker and its bars in the bar plots
    // show, each waited for on its own. The screen with the bars, or a null
    // image.
    QImage startTestMode(const QString& window, const Geometry& g)
    {
        for (int i = 0; i < 19; ++i)
            click(window, HELP_BUTTON_X, HELP_BUTTON_Y);
        QImage shot;
        const bool drawer = waitFor(
            [&] {
                shot = grabScreen();
                return countColour(shot, QRect(g.x, g.y, g.width, g.height), {HELP_DRAWER}) > 10000;
            },
            DEADLINE_MS);
        check(drawer, "the help drawer is open after 19 presses of help");
        check(drawer && !showsTestMode(shot, g) && !showsBars(shot, g),
              "no \"TEST MODE\" marker and no bars before the 20th press");

        click(window, HELP_BUTTON_X, HELP_BUTTON_Y);
        const bool marker = waitFor([&] { return showsTestMode(grabScreen(), g); }, DEADLINE_MS);
        check(marker, "the red \"TEST MODE\" marker is shown after 20 presses of help");
        // The simulator scans every 0.5 to 5 s.
        const bool bars = waitFor(
            [&] {
                shot = grabScreen();
                return showsBars(shot, g);
            },
            DEADLINE_MS);
        check(bars, "the bar plots show the simulator's bars");
        return bars ? shot : QImage();
    }

    // Closes the window as a window manager would and checks a clean end.
    void close(unsigned long windowId)
    {
        sendDeleteWindow(windowId);
        const bool ended = process.waitForFinished(DEADLINE_MS);
        output += process.readAllStandardOutput();
        errors += process.readAllStandardError();
        check(ended, "closing the window ends the program");
        check(ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, "exit code 0");
        // Standard output is a pipe here, so the program's lines arrive at its exit.
        check(output.contains("starting scan"), "\"starting scan\" on standard output after 20 presses of help");
        check(output.contains("scanner stopped"), "\"scanner stopped\" on standard output");
        // QML warnings name the document they come from.
        check(!errors.contains("qrc:/qml/"), "no QML warning");
    }

private:
    QTemporaryDir workDir;
    QProcess process;
    QByteArray output;
    QByteArray errors;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: real_window_test <program> [screenshot.png [screenshot-ru.png]]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    const QString program = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString screenshotPath = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const QString russianScreenshotPath = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();

    // English, 800 x 1000.
    {
        std::printf("-- in English at 800 x 1000\n");
        Program korvantis(program, QString());
        const QString window = korvantis.findWindow();
        if (window.isEmpty())
            return 1;
        const Geometry g = windowGeometry(window);
        check(g.width == 800 && g.height == 1000, "the window is 800 x 1000");
        const QImage shot = korvantis.startTestMode(window, g);
        if (!screenshotPath.isEmpty() && !shot.isNull())
            check(shot.copy(g.x, g.y, g.width, g.height).save(screenshotPath), "screenshot saved");
        korvantis.close(window.toULong());
    }

    // Russian, with the configuration drawer open, shrunk to 450 x 800.
    {
        std::printf("-- in Russian, the configuration drawer open, at 450 x 800\n");
        const QString translation = QFileInfo(program).dir().filePath(QStringLiteral("Korvantis-ru.qm"));
        check(QFileInfo::exists(translation), "the Russian translation is built beside the program");
        Program korvantis(program, translation);
        const QString window = korvantis.findWindow();
        if (window.isEmpty())
            return 1;
        Geometry g = windowGeometry(window);
        korvantis.startTestMode(window, g);
        click(window, CONFIG_BUTTON_X, HELP_BUTTON_Y);
        xdotool({QStringLiteral("windowsize"), QStringLiteral("--sync"), window, QStringLiteral("450"),
                 QStringLiteral("800")});
        const bool resized = waitFor(
            [&] {
                g = windowGeometry(window);
                return g.width == 450 && g.height == 800;
            },
            DEADLINE_MS);
        check(resized, "the window is 450 x 800");
        // The drawer's section headers, in their green, over the page, on a
        // frame laid out for the new size.
        QImage shot;
        const bool drawer = waitFor(
            [&] {
                shot = grabScreen();
                return countColour(shot, QRect(g.x, g.y, g.width, g.height / 2), {qRgb(0xa4, 0xeb, 0xb6)}) > 100 &&
                       legendSpansWindow(shot, g);
            },
            DEADLINE_MS);
        check(drawer, "the configuration drawer is open, the page laid out for 450 x 800");
        if (!russianScreenshotPath.isEmpty())
            check(shot.copy(g.x, g.y, g.width, g.height).save(russianScreenshotPath), "Russian screenshot saved");
        korvantis.close(window.toULong());
    }

    std::printf("%d checks failed\n", failures);
    return failures == 0 ? 0 : 1;
}
