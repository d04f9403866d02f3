// The Russian translation: the .ts file holds a finished translation of every
// qsTr text of the documents, the compiled .qm matches it, and start-up's
// translator picks the .qm up from the working directory only.
#include "application.h"
#include "offscreen.h"
#include "run-document.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
// Qt 5.15 leaks at exit in its offscreen platform; leaks are checked in the
// binaries without Qt GUI.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif

namespace {

using Key = std::pair<QString, QString>; // context, source text

// One translation entry as the .ts file gives it; the first test requires type to be empty, so any
// "unfinished", "vanished" or "obsolete" marker fails it.
struct TsMessage {
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty when finished
};

// messages is keyed by (context name, source text); error is non-empty when the file cannot be
// opened or the XML is malformed, and every test asserts it empty before trusting language or
// messages.
struct TsFile {
    QString language;
    std::map<Key, TsMessage> messages;
    QString error;
};

// Keeps the most recent context name and source text seen, and files each translation element
// under that pair, so it relies on name and source coming before their translation in document
// order; a pair that appears twice keeps the later entry.
TsFile readTs(const QString& path)
{
    TsFile ts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ts.error = QStringLiteral("cannot open ") + path;
        return ts;
    }
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    while (!xml.atEnd()) {
        // Only start elements matter; readElementText consumes the element up to its end tag, so
        // the next readNext moves on past it.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("TS")) {
            ts.language = xml.attributes().value(QStringLiteral("language")).toString();
        } else if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            TsMessage message;
            message.type = xml.attributes().value(QStringLiteral("type")).toString();
            message.translation = xml.readElementText();
            ts.messages[{context, source}] = message;
        }
    }
    // On a parse error the messages read so far stay in place, but the non-empty error makes the
    // callers stop.
    if (xml.hasError())
        ts.error = xml.errorString();
    return ts;
}

// Resolves the escapes of a captured script literal: \n and \t become newline and tab, and any
// other escaped character stands for itself. For example, Mode \"Field\" becomes Mode "Field",
// which is the source key the .ts file holds.
QString unescapeJs(const QString& text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        // A lone backslash at the very end has no character after it and is copied unchanged.
        if (text[i] == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text[++i];
            out += next == QLatin1Char('n') ? QChar('\n') : next == QLatin1Char('t') ? QChar('\t') : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Every qsTr text of the documents, keyed by its context: the file's base name.
std::set<Key> documentTexts(const QString& dir)
{
    // Matches qsTr( followed by one double- or single-quoted literal (escapes allowed) and then a
    // comma or closing parenthesis; a concatenated or computed argument is not counted.
    static const QRegularExpression call(
        QStringLiteral(R"re(\bqsTr\(\s*(?:"((?:[^"\\]|\\.)*)"|'((?:[^'\\]|\\.)*)')\s*[,)])re"));
    std::set<Key> texts;
    QDirIterator it(dir, {QStringLiteral("*.qml"), QStringLiteral("*.js")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString content = QString::fromUtf8(file.readAll());
        // The context is the file name without its last suffix, e.g. "MainPage.qml" gives
        // "MainPage".
        const QString context = QFileInfo(path).completeBaseName();
        auto matches = call.globalMatch(content);
        while (matches.hasNext()) {
            const auto match = matches.next();
            // capturedStart(1) is -1 when the single-quoted alternative matched, so group 2 holds
            // the text.
            const QString raw = match.capturedStart(1) >= 0 ? match.captured(1) : match.captured(2);
            texts.insert({context, unescapeJs(raw)});
        }
    }
    return texts;
}

QString describe(const Key& key) { return key.first + QStringLiteral(": \"") + key.second + QStringLiteral("\""); }

// The trailing blanks and colon that a label runs into its value with.
QString labelTail(const QString& text)
{
    // The pattern can match an empty run, so every text has a tail: "Sens: " gives ": ", and its
    // translation "Чувств.: " gives ": " as well.
    static const QRegularExpression tail(QStringLiteral("[:\\s]*$"));
    return tail.match(text).captured(0);
}

} // namespace

TEST(TranslationFile, EveryDocumentTextHasAFinishedTranslation)
{
    const TsFile ts = readTs(QStringLiteral(KORVANTIS_TS_FILE));
    ASSERT_TRUE(ts.error.isEmpty()) << ts.error.toStdString();
    EXPECT_EQ(ts.language, QStringLiteral("ru_RU"));

    const std::set<Key> texts = documentTexts(QStringLiteral(KORVANTIS_QML_DIR));
    ASSERT_FALSE(texts.empty());
    // Both directions are checked: each document text must have an entry, and each entry must
    // still occur in some document.
    for (const Key& key : texts)
        EXPECT_EQ(ts.messages.count(key), 1u) << "not in the translation file: " << describe(key).toStdString();
    for (const auto& [key, message] : ts.messages) {
        EXPECT_EQ(texts.count(key), 1u) << "no longer in the documents: " << describe(key).toStdString();
        EXPECT_TRUE(message.type.isEmpty()) << message.type.toStdString() << ": " << describe(key).toStdString();
        EXPECT_FALSE(message.translation.trimmed().isEmpty()) << "empty: " << describe(key).toStdString();
        EXPECT_EQ(labelTail(message.translation).toStdString(), labelTail(key.second).toStdString())
            << "the ending differs: " << describe(key).toStdString() << " -> \""
            << message.translation.toStdString() << "\"";
    }
}

TEST(TranslationFile, CompiledFileMatchesTheSource)
{
    const TsFile ts = readTs(QStringLiteral(KORVANTIS_TS_FILE));
    ASSERT_TRUE(ts.error.isEmpty()) << ts.error.toStdString();
    // QTranslator::translate returns an empty string for a pair the .qm lacks, so a missing entry
    // shows up as a mismatch against the .ts text.
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(KORVANTIS_QM_FILE)));
    for (const auto& [key, message] : ts.messages) {
        const QString compiled =
            translator.translate(key.first.toUtf8().constData(), key.second.toUtf8().constData());
        EXPECT_EQ(compiled.toStdString(), message.translation.toStdString())
            << describe(key).toStdString();
    }
}

namespace {

// Changes the process's working directory for the life of the object.
class WorkingDirectory {
public:
    // The current path is saved before it is changed, and the destructor restores it even when an
    // EXPECT has failed.
    explicit WorkingDirectory(const QString& dir) : saved_(QDir::currentPath())
    {
        EXPECT_TRUE(QDir::setCurrent(dir));
    }
    ~WorkingDirectory() { QDir::setCurrent(saved_); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    QString saved_;
};

// One lookup that the started document checks: the translation context, the source text and its
// expected Russian text.
struct Text {
    const char* context;
    const char* source;
    const char* russian;
};

// Texts from several documents, among them the page's "language" key.
const Text kTexts[] = {
    {"ButtonLayout", "Mask", "Маска"},
    {"ButtonLayout", "Fabric settings", "Заводские настройки"},
    {"SettingsLayout", "Sens: ", "Чувств.: "},
    {"HelpFragment", "Mode: ", "Режим: "},
    {"HelpFragment", "On", "Вкл"},
    {"ConfigFragment", "Mode \"Field\"", "Режим «Поле»"},
    {"MainPage", "language", "ru"},
};

// Runs start-up with a document named like the main page, so that its own
// qsTr("language") has the page's context, and returns the exit code: 0 when
// every text reads as expected, 10 + the index of the first that does not.
int runStartup(bool russian)
{
    // Each case becomes [context, source, expected]; without the translation the expected text is
    // the source itself, so lookups must come back unchanged.
    QJsonArray cases;
    for (const Text& text : kTexts) {
        cases.append(QJsonArray{QString::fromUtf8(text.context), QString::fromUtf8(text.source),
                                QString::fromUtf8(russian ? text.russian : text.source)});
    }
    // The expected value of the page's own qsTr("language"): "ru" with the translation, and the
    // key itself without it.
    const QString language = russian ? QStringLiteral("ru") : QStringLiteral("language");
    const QString document = QStringLiteral(R"(
import QtQuick 2.0

Item {
    property var cases: %1

    function check() {
        if (qsTr("language") !== "%2") {
            console.warn("qsTr(language) ->", qsTr("language"))
            return 2
        }
        for (var i = 0; i < cases.length; ++i) {
            var got = qsTranslate(cases[i][0], cases[i][1])
            if (got !== cases[i][2]) {
                console.warn(cases[i][0], cases[i][1], "->", got)
                return 10 + i
            }
        }
        return 0
    }
    Timer {
        interval: 0
        running: true
        onTriggered: {
            var code = 9
            try {
                code = check()
            } catch (e) {
                console.warn(e)
            }
            Qt.exit(code)
        }
    }
}
)")
                                 .arg(QString::fromUtf8(QJsonDocument(cases).toJson(QJsonDocument::Compact)),
                                      language);

    // workDir is declared before cwd, so cwd is destroyed first and the old working directory is
    // restored before the temporary directory is removed.
    QTemporaryDir workDir;
    if (russian) {
        // Only the Russian run places the compiled file in the otherwise empty working directory;
        // the other run leaves nothing there to load.
        EXPECT_TRUE(QFile::copy(QStringLiteral(KORVANTIS_QM_FILE), workDir.filePath(QStringLiteral("Korvantis-ru.qm"))));
    }
    const WorkingDirectory cwd(workDir.path());
    // The document name gives its qsTr calls the MainPage context. The exit code is 2 for a wrong
    // "language", 9 if check() throws, and 10 + i for the first failing case.
    return runDocument(document, QStringLiteral("MainPage.qml"));
}

} // namespace

TEST(TranslationStartup, FileInTheWorkingDirectoryGivesRussianTexts)
{
    // The working directory must be the same after the run, which shows that WorkingDirectory
    // restored it.
    const QString before = QDir::currentPath();
    EXPECT_EQ(runStartup(true), 0);
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST(TranslationStartup, WithoutTheFileTheSourceTextsStay)
{
    EXPECT_EQ(runStartup(false), 0);
}

int main(int argc, char** argv)
{
    // The platform choice must come before any test creates the application; a platform that is
    // already set is kept.
    selectOffscreenUnlessSet();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
