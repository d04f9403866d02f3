// Start-up time to the first frame, resident memory and idle CPU use of a
// Qt Quick program under Xvfb, next to a bare Qt Quick window.
//
//   startup_measure <program> <bare-window> [runs]
//
// The first frame is taken as the moment the window's middle shows the
// background colour #81909f on the screen. Memory is the resident set size
// 2 s after the first frame; idle CPU is the process's CPU time over the
// following 10 s, disconnected, with nobody touching the window.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Sample {
    double firstFrameMs = -1;
    double rssMiB = 0;
    double idleCpuPercent = 0;
};

double rssMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

double cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // Fields after the command name, which is in parentheses.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble(); // utime, stime
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

Sample measure(const QString& program)
{
    Sample s;
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(program, QStringList());
    if (!p.waitForStarted(10000))
        return s;
    QScreen* screen = QGuiApplication::primaryScreen();
    while (t.elapsed() < 20000) {
        // The window is placed at the screen's top left without a window manager.
        const QImage probe = screen->grabWindow(0, 400, 500, 1, 1).toImage();
        if (!probe.isNull() && probe.pixel(0, 0) == qRgb(0x81, 0x90, 0x9f)) {
            s.firstFrameMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
            break;
        }
        QThread::usleep(2000);
    }
    QThread::sleep(2);
    s.rssMiB = rssMiB(p.processId());
    const double cpu0 = cpuSeconds(p.processId());
    QThread::sleep(10);
    s.idleCpuPercent = (cpuSeconds(p.processId()) - cpu0) / 10.0 * 100.0;
    p.terminate();
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
    }
    return s;
}

template <class F>
double median(std::vector<Sample> v, F field)
{
    std::vector<double> xs;
    for (const auto& s : v)
        xs.push_back(field(s));
    std::sort(xs.begin(), xs.end());
    return xs.empty() ? 0 : xs[xs.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_measure <program> <bare-window> [runs]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    const int runs = argc > 3 ? std::max(1, atoi(argv[3])) : 5;
    std::vector<Sample> prog, bare;
    for (int i = 0; i < runs; ++i) {
        bare.push_back(measure(QString::fromLocal8Bit(argv[2])));
        prog.push_back(measure(QString::fromLocal8Bit(argv[1])));
    }
    auto ms = [](const Sample& s) { return s.firstFrameMs; };
    auto mib = [](const Sample& s) { return s.rssMiB; };
    auto cpu = [](const Sample& s) { return s.idleCpuPercent; };
    std::printf("medians of %d runs\n", runs);
    std::printf("| | first frame | resident memory | idle CPU |\n|---|---|---|---|\n");
    std::printf("| bare Qt Quick window | %.0f ms | %.1f MiB | %.2f %% |\n", median(bare, ms), median(bare, mib),
                median(bare, cpu));
    std::printf("| program | %.0f ms | %.1f MiB | %.2f %% |\n", median(prog, ms), median(prog, mib), median(prog, cpu));
    std::printf("| ratio | %.2f | %.2f | |\n", median(prog, ms) / median(bare, ms), median(prog, mib) / median(bare, mib));
    return 0;
}
