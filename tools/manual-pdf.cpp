// Build tool: turns the manual's HTML source into the PDF of one detector
// model. Sections between <!--Q5--> and <!--/Q5--> are kept only for the
// second model; {MODEL} is replaced by the model's name.
//
//   manual-pdf <source.html> <output.pdf> <Q4|Q5>

#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>

#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
// Qt leaks at exit in its font and platform code; the tool only runs at build time.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: manual-pdf <source.html> <output.pdf> <Q4|Q5>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "manual-pdf: cannot read %s\n", argv[1]);
        return 1;
    }
    QString html = QString::fromUtf8(source.readAll());
    const QString model = QString::fromLatin1(argv[3]);
    const QRegularExpression q5Section(QStringLiteral("<!--Q5-->(.*?)<!--/Q5-->"),
                                       QRegularExpression::DotMatchesEverythingOption);
    html.replace(q5Section, model == QLatin1String("Q5") ? QStringLiteral("\\1") : QString());
    html.replace(QStringLiteral("{MODEL}"),
                 model == QLatin1String("Q5") ? QStringLiteral("Norvaxe 7") : QStringLiteral("Norvaxe 6"));

    QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    writer.setTitle(QStringLiteral("Korvantis: Norvaxe user manual"));
    writer.setCreator(QStringLiteral("Korvantis"));

    QTextDocument doc;
    doc.setHtml(html);
    doc.print(&writer);
    return 0;
}
