#include "manual-opener.h"

#include <QDesktopServices>
#include <QFile>

namespace {
const QString manualPaths[] = {QStringLiteral("/manuals/help_Q4.pdf"), QStringLiteral("/manuals/help_Q5.pdf")};
}

ManualOpener::ManualOpener(Opener o, QObject* parent) : QObject(parent), open(std::move(o))
{
    if (!open)
        open = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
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
            dir.reset();
            return false;
        }
    }
    const QString name = url.path().section(QLatin1Char('/'), -1);
    const QString target = dir->filePath(name);
    if (!QFile::exists(target)) {
        if (!QFile::copy(QLatin1Char(':') + url.path(), target))
            return false;
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return open(QUrl::fromLocalFile(target));
}
