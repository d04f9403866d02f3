// The user manuals in the resources, and the opener that hands them to the
// desktop: only the two manuals, as private copies.
#include "manual-opener.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <vector>

namespace {

QByteArray resource(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the event loop until done() holds or the (generous) time-out passes.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 20000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(5);
    }
    return done();
}

// A desktop whose only program on PATH is an "xdg-open" script with the
// given text (none for an empty text); PATH is restored at the end.
class FakeDesktop {
public:
    explicit FakeDesktop(const QByteArray& script) : savedPath(qgetenv("PATH"))
    {
        if (!script.isEmpty()) {
            QFile file(dir.filePath(QStringLiteral("xdg-open")));
            file.open(QIODevice::WriteOnly);
            file.write(script + "\n");
            file.close();
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(dir.path()));
    }
    ~FakeDesktop() { qputenv("PATH", savedPath); }
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;

    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QByteArray read(const char* name) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
    }

private:
    QTemporaryDir dir;
    QByteArray savedPath;
};

// The files that an opener reported as opened by no viewer.
std::shared_ptr<std::vector<QUrl>> recordNoViewer(ManualOpener& opener)
{
    auto urls = std::make_shared<std::vector<QUrl>>();
    QObject::connect(&opener, &ManualOpener::noViewer, [urls](const QUrl& file) { urls->push_back(file); });
    return urls;
}

const QUrl manualQ4(QStringLiteral("qrc:/manuals/help_Q4.pdf"));

} // namespace

TEST(Manuals, BothArePdfDocumentsInTheResources)
{
    for (const char* path : {":/manuals/help_Q4.pdf", ":/manuals/help_Q5.pdf"}) {
        const QByteArray pdf = resource(QString::fromLatin1(path));
        EXPECT_TRUE(pdf.startsWith("%PDF")) << path;
        EXPECT_GT(pdf.size(), 10000) << path << ": a manual of several pages";
        EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF")) << path;
    }
    EXPECT_NE(resource(QStringLiteral(":/manuals/help_Q4.pdf")), resource(QStringLiteral(":/manuals/help_Q5.pdf")));
}

TEST(Manuals, OnlyTheTwoManualsAreAccepted)
{
    struct Case {
        const char* url;
        bool accepted;
    };
    const std::vector<Case> cases{
        {"qrc:/manuals/help_Q4.pdf", true},
        {"qrc:/manuals/help_Q5.pdf", true},
        {"qrc:/manuals/help_Q6.pdf", false},
        {"qrc:/qml/MainLinuxWindow.qml", false},
        {"qrc:/manuals/../qml/MainLinuxWindow.qml", false},
        {"qrc:/manuals/x/../help_Q4.pdf", false},
        {"qrc://host/manuals/help_Q4.pdf", false},
        {"qrc:/manuals/help_Q4.pdf?page=2", false},
        {"qrc:/manuals/help_Q4.pdf#top", false},
        {"qrc:manuals/help_Q4.pdf", false},
        {"file:///manuals/help_Q4.pdf", false},
        {"https://example.org/manuals/help_Q4.pdf", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ManualOpener::isManual(QUrl(QString::fromLatin1(c.url))), c.accepted) << c.url;
}

TEST(Manuals, TheDesktopOpensAPrivateCopyOfTheManual)
{
    std::vector<QUrl> opened;
    ManualOpener opener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    QDesktopServices::setUrlHandler(QStringLiteral("qrc"), &opener, "openUrl");

    EXPECT_TRUE(QDesktopServices::openUrl(QUrl(QStringLiteral("qrc:/manuals/help_Q5.pdf"))));
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_TRUE(opened[0].isLocalFile());
    const QString copy = opened[0].toLocalFile();
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), resource(QStringLiteral(":/manuals/help_Q5.pdf")));
    EXPECT_EQ(QFileInfo(copy).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0)
        << "the copy is the user's own";
    EXPECT_EQ(QFileInfo(QFileInfo(copy).path()).permissions() & (QFileDevice::ExeOther | QFileDevice::ReadOther), 0)
        << "in a folder of the user's own";

    EXPECT_FALSE(opener.openUrl(QUrl(QStringLiteral("qrc:/qml/MainLinuxWindow.qml"))));
    EXPECT_FALSE(opener.openUrl(QUrl(QStringLiteral("qrc:/manuals/help_Q6.pdf"))));
    EXPECT_EQ(opened.size(), 1u) << "refused URLs reach no opener";

    // A second request opens the same copy again.
    EXPECT_TRUE(opener.openUrl(QUrl(QStringLiteral("qrc:/manuals/help_Q5.pdf"))));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], opened[0]);
    QDesktopServices::unsetUrlHandler(QStringLiteral("qrc"));
}

TEST(Manuals, ADesktopWithoutAProgramForTheFileIsReported)
{
    std::vector<QUrl> opened;
    ManualOpener opener([&](const QUrl& url) {
        opened.push_back(url);
        return false;
    });
    const auto noViewer = recordNoViewer(opener);
    EXPECT_FALSE(opener.openUrl(manualQ4));
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_EQ(noViewer->size(), 1u);
    EXPECT_EQ(noViewer->front(), opened.front()) << "the copy that found no viewer";

    // A refused URL is no missing viewer.
    EXPECT_FALSE(opener.openUrl(QUrl(QStringLiteral("qrc:/manuals/help_Q6.pdf"))));
    EXPECT_EQ(noViewer->size(), 1u);
}

// The desktop's own opener: "xdg-open" tells by its exit code whether a
// viewer took the file, which Qt's desktop services do not wait for.
TEST(Manuals, XdgOpenExitCodeTellsWhetherAViewerWasFound)
{
    struct Case {
        const char* name;
        QByteArray script;
        bool viewer;
    };
    // Each script writes the argument it got beside itself (with shell
    // built-ins only: PATH holds nothing else).
    const QByteArray record = "#!/bin/sh\necho \"$1\" > \"${0%/*}/arg\"\n";
    const std::vector<Case> cases{
        {"a viewer took the file", record + "exit 0", true},
        {"no method available (3)", record + "exit 3", false},
        {"the action failed (4)", record + "exit 4", false},
        {"crashed", record + "kill -9 $$", false},
        {"does not start", "#!/nonexistent/interpreter", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDesktop desktop(c.script);
        ManualOpener opener;
        const auto noViewer = recordNoViewer(opener);
        // Started: the outcome comes with the exit code.
        EXPECT_TRUE(opener.openUrl(manualQ4));
        if (c.viewer) {
            EXPECT_TRUE(waitUntil([&] { return !desktop.read("arg").isEmpty(); }));
            // Its exit is seen, and reports nothing.
            EXPECT_TRUE(waitUntil([&] { return opener.findChildren<QObject*>().isEmpty(); }));
            EXPECT_TRUE(noViewer->empty());
        } else {
            EXPECT_TRUE(waitUntil([&] { return !noViewer->empty(); }));
            ASSERT_EQ(noViewer->size(), 1u);
            EXPECT_TRUE(noViewer->front().isLocalFile());
            EXPECT_TRUE(noViewer->front().toLocalFile().endsWith(QStringLiteral("/help_Q4.pdf")));
        }
        const QByteArray arg = desktop.read("arg");
        if (!arg.isEmpty()) {
            // xdg-open was handed the private copy's path.
            EXPECT_TRUE(arg.endsWith("/help_Q4.pdf")) << arg.constData();
            EXPECT_EQ(resource(QString::fromLocal8Bit(arg)), resource(QStringLiteral(":/manuals/help_Q4.pdf")));
        }
    }
}

TEST(Manuals, WithoutXdgOpenTheDesktopServicesDecide)
{
    // Nothing on PATH, and the offscreen platform opens no documents.
    FakeDesktop desktop("");
    ManualOpener opener;
    const auto noViewer = recordNoViewer(opener);
    EXPECT_FALSE(opener.openUrl(manualQ4));
    EXPECT_EQ(noViewer->size(), 1u);
}

TEST(Manuals, AnXdgOpenWaitingForItsViewerEndsWithTheOpener)
{
    // Without a desktop environment xdg-open waits for the viewer it runs.
    FakeDesktop desktop("#!/bin/sh\necho $$ > \"${0%/*}/pid\"\nexec /bin/sleep 60");
    qint64 pid = 0;
    std::shared_ptr<std::vector<QUrl>> noViewer;
    {
        ManualOpener opener;
        noViewer = recordNoViewer(opener);
        EXPECT_TRUE(opener.openUrl(manualQ4));
        ASSERT_TRUE(waitUntil([&] { return !desktop.read("pid").isEmpty(); }));
        pid = desktop.read("pid").toLongLong();
        ASSERT_GT(pid, 0);
        EXPECT_EQ(::kill(static_cast<pid_t>(pid), 0), 0) << "still running";
        EXPECT_TRUE(noViewer->empty());
    }
    // Ended and reaped, with no report of a missing viewer, also not while
    // the opener ended it.
    EXPECT_NE(::kill(static_cast<pid_t>(pid), 0), 0);
    EXPECT_TRUE(noViewer->empty());
}
