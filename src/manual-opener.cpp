#include "manual-opener.h"

#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {
const QString manualPaths[] = {QStringLiteral("/manuals/help_Q4.pdf"), QStringLiteral("/manuals/help_Q5.pdf")};
}

ManualOpener::ManualOpener(Opener o, QObject* parent) : QObject(parent), open(std::move(o))
{
    if (!open)
        open = [this](const QUrl& file) { return openWithDesktop(file); };
}

ManualOpener::~ManualOpener()
{
    // An "xdg-open" without a desktop environment waits for the viewer it
    // started. Ending it leaves the viewer open: the viewer shares no pipe
    // with it (the channels are forwarded), so nothing of it breaks.
    for (QProcess* process : findChildren<QProcess*>(QString(), Qt::FindDirectChildrenOnly)) {
        process->disconnect(this);
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(1000);
        }
    }
}

bool ManualOpener::isManual(const QUrl& url)
{
    if (url.scheme() != QLatin1String("qrc") || !url.host().isEmpty() || url.hasQuery() || url.hasFragment())
        return false;
    for (const auto& path : manualPaths)
        if (url.path() == path)
            return true;
    return false;
}

bool ManualOpener::openUrl(const QUrl& url)
{
    if (!isManual(url)) {
        qWarning("refused to open %s", qPrintable(url.toDisplayString()));
        return false;
    }
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        if (!dir->isValid()) {
            qWarning("cannot make a folder for the manual: %s", qPrintable(dir->errorString()));
            dir.reset();
            return false;
        }
    }
    const QString name = url.path().section(QLatin1Char('/'), -1);
    const QString target = dir->filePath(name);
    if (!QFile::exists(target)) {
        if (!QFile::copy(QLatin1Char(':') + url.path(), target)) {
            qWarning("cannot copy the manual to %s", qPrintable(target));
            return false;
        }
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    const QUrl file = QUrl::fromLocalFile(target);
    if (!open(file)) {
        reportNoViewer(file, QStringLiteral("the desktop has no program to open it"));
        return false;
    }
    return true;
}

// Qt's desktop services start "xdg-open" detached and report success
// whatever it finds; run here, its exit code tells whether a viewer took
// the file (0), or none was found or it failed (non-zero).
bool ManualOpener::openWithDesktop(const QUrl& file)
{
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty())
        return QDesktopServices::openUrl(file);

    auto* process = new QProcess(this);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    connect(process, &QProcess::errorOccurred, this, [this, process, file](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return; // a crash is reported by finished()
        reportNoViewer(file, QStringLiteral("xdg-open did not start: ") + process->errorString());
        process->deleteLater();
    });
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this, process, file](int code, QProcess::ExitStatus status) {
                if (status != QProcess::NormalExit)
                    reportNoViewer(file, QStringLiteral("xdg-open crashed"));
                else if (code != 0)
                    reportNoViewer(file, QStringLiteral("xdg-open exited with code %1").arg(code));
                process->deleteLater();
            });
    process->start(xdgOpen, {file.toLocalFile()});
    return true;
}

void ManualOpener::reportNoViewer(const QUrl& file, const QString& reason)
{
    qWarning("no PDF viewer opened %s: %s", qPrintable(file.toLocalFile()), qPrintable(reason));
    emit noViewer(file);
}
