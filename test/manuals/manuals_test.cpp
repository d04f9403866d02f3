// The user manuals in the resources, and the opener that hands them to the
// desktop: only the two manuals, as private copies.
#include "manual-opener.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <vector>

namespace {

QByteArray resource(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
