// Start-up of the desktop program: builds the long-lived objects, registers
// the QML types, hands the objects to the QML, loads the main document and
// runs the event loop. Nothing connects to the detector here; the documents
// start a connection on the user's request.

#include "application.h"

#include "ai-prior-handler.h"
#include "config-msg-handler.h"
#include "config-q5-handler.h"
#include "freq-plot-model.h"
#include "history-list-model.h"
#include "manual-opener.h"
#include "qml-types.h"
#include "ranges-list-model.h"
#include "theme-data.h"
#include "usb-interface.h"
#include "usb-service.h"
#include "version.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QTranslator>
#include <QUrl>

#include <clocale>

int runApplication(int& argc, char** argv, const QUrl& url)
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);

    // Built and given a listener, never opened: the serial port is the link.
    UsbInterface usbInterface;
    UsbService usbService;
    auto listener = std::make_shared<std::function<void(std::shared_ptr<Msg>)>>(
        [&usbService](std::shared_ptr<Msg> msg) { usbService.acceptMsg(std::move(msg)); });
    usbInterface.addListener(listener);

    ThemeData themeData;
    RangesListModel masterModes;
    FreqPlotModel freqPlotModel;

    registerQmlTypes();

    QGuiApplication app(argc, argv);
    // The wire's numbers never depend on the locale; this only keeps C
    // library number formatting in the program away from a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
    app.setOrganizationName(QStringLiteral("org.korvantis"));
    app.setApplicationName(QStringLiteral("Korvantis"));

    // The objects handed to the documents are created before the engine, so
    // the engine and its documents are destroyed first: their bindings and
    // destruction handlers never reach a destroyed object.
    ConfigMsgHandler confHndlr;
    AiPriorHandler aiPriorHndlr;
    ConfigQ5Handler confQ5Hndlr;
    HistoryListModel historyModel;

    // The manuals are resources: "qrc:" URLs handed to the desktop's opener
    // go through a copy of the manual in a private temporary folder. The
    // window tells when no viewer opened it ("manualOpener").
    ManualOpener manualOpener;

    QQmlApplicationEngine engine;
    QQmlContext* context = engine.rootContext();
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreated, &app,
        [url](QObject* obj, const QUrl& objUrl) {
            if (!obj && url == objUrl)
                QCoreApplication::exit(-1);
        },
        Qt::QueuedConnection);

    context->setContextProperty(QStringLiteral("usbService"), &usbService);
    context->setContextProperty(QStringLiteral("themeData"), &themeData);
    context->setContextProperty(QStringLiteral("masterModes"), &masterModes);
    context->setContextProperty(QStringLiteral("freqPlotModel"), &freqPlotModel);
    context->setContextProperty(QStringLiteral("confHndlr"), &confHndlr);
    context->setContextProperty(QStringLiteral("aiPriorHndlr"), &aiPriorHndlr);
    context->setContextProperty(QStringLiteral("confQ5Hndlr"), &confQ5Hndlr);
    context->setContextProperty(QStringLiteral("historyModel"), &historyModel);
    context->setContextProperty(QStringLiteral("version"), QVariant(version::getVersion()));
    context->setContextProperty(QStringLiteral("manualOpener"), &manualOpener);

    QObject::connect(&engine, &QQmlApplicationEngine::quit, &app, &QGuiApplication::quit);

    // Owned by the application object, so it goes with it at exit; a
    // missing file leaves the source texts.
    auto* translator = new QTranslator(&app);
    static_cast<void>(translator->load(QStringLiteral("Korvantis-ru"), QStringLiteral(".")));
    app.installTranslator(translator);

    QDesktopServices::setUrlHandler(QStringLiteral("qrc"), &manualOpener, "openUrl");

    engine.load(url);
    const int code = app.exec();
    QDesktopServices::unsetUrlHandler(QStringLiteral("qrc"));
    return code;
}
