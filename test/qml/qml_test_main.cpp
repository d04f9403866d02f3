// Qt Quick Test runner of the window, page, menu, drawer and control
// documents. The setup registers the QML types and meta-types as start-up
// does and hands every test document the real theme, models and handlers,
// with a stand-in for the device service.

#include "ai-prior-handler.h"
#include "bar-scan-result-plot.h"
#include "config-msg-handler.h"
#include "config-q5-handler.h"
#include "freq-plot-model.h"
#include "freq-plot.h"
#include "hist-view.h"
#include "history-list-model.h"
#include "history.h"
#include "manual-opener.h"
#include "msg-holder.h"
#include "offscreen.h"
#include "plot-list-model.h"
#include "qml-types.h"
#include "ranges-list-model.h"
#include "theme-data.h"
#include "uav-switch.h"
#include "uav-three-switch.h"
#include "usb-service-stand-in.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMetaMethod>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>
#include <QTranslator>
#include <QUrl>
#include <QVariantList>
#include <QtQuickTest>

#include <memory>

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer reports leaks inside Qt itself at exit (offscreen screen,
// SVG paint engine): off for this GUI binary only.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif

// Collects the warnings that name a document of the resource tree, so each
// test can require that the documents ran without one. Installed from a
// test (after Qt Quick Test's own handler, to which it passes every message).
class WarningCollector : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~WarningCollector() override
    {
        if (current == this)
            current = nullptr;
    }

    Q_INVOKABLE void start()
    {
        current = this;
        collected.clear();
        // The collector of an earlier test document installed the same
        // handler: keep the one it passes messages on to.
        const QtMessageHandler installed = qInstallMessageHandler(&WarningCollector::handle);
        if (installed != &WarningCollector::handle)
            previous = installed;
    }

    // The warnings since the last call.
    Q_INVOKABLE QStringList take()
    {
        QStringList out;
        out.swap(collected);
        return out;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (current && type != QtDebugMsg && type != QtInfoMsg && text.contains(QLatin1String("qrc:/")))
            current->collected.append(text);
        if (previous)
            previous(type, context, text);
    }

    static inline WarningCollector* current = nullptr;
    static inline QtMessageHandler previous = nullptr;
    QStringList collected;
};

// What the page and window tests need beyond the context properties: a fresh
// history model, the removal of the setup's own wiring, and a look into the
// histories that the plots hold.
class TestSupport : public QObject {
    Q_OBJECT

public:
    TestSupport(QQmlContext* context, QObject* usbService, QObject* confHndlr, QObject* aiPriorHndlr,
                QObject* confQ5Hndlr, QObject* parent)
        : QObject(parent), context(context), usbService(usbService), handlers{confHndlr, aiPriorHndlr, confQ5Hndlr}
    {
    }

    // Hands the documents a new, empty history model as "historyModel" and
    // deletes the previous one, with every connection made to or from it.
    Q_INVOKABLE void renewHistoryModel()
    {
        auto* fresh = new HistoryListModel(context->engine());
        context->setContextProperty(QStringLiteral("historyModel"), fresh);
        // At once: a deferred deletion would wait for the end of the test
        // run, and the old model would go on taking the service's signals.
        delete historyModel;
        historyModel = fresh;
    }

    // Removes every connection of the signals that the documents connect
    // with connect() when complete (the service's gotConfig, gotAiPrior,
    // gotConfigQ5 and gotScanResult, the handlers' gotMsg, the history
    // model's gotHistory): the setup's wiring and that of documents destroyed
    // before, which outlives them. A document under test then makes the only
    // ones. Bindings and Connections elements are not touched.
    Q_INVOKABLE void unwire()
    {
        const auto drop = [](QObject* sender, const char* name) {
            const QMetaObject* meta = sender->metaObject();
            for (int i = 0; i < meta->methodCount(); ++i) {
                const QMetaMethod method = meta->method(i);
                if (method.methodType() == QMetaMethod::Signal && method.name() == name)
                    QObject::disconnect(sender, method, nullptr, QMetaMethod());
            }
        };
        for (const char* name : {"gotConfig", "gotAiPrior", "gotConfigQ5", "gotScanResult"})
            drop(usbService, name);
        for (QObject* handler : handlers)
            drop(handler, "gotMsg");
        if (historyModel)
            drop(historyModel, "gotHistory");
    }

    // The master band (as its ordinal) of a history read from QML, e.g. the
    // one a plot holds after setHistory.
    Q_INVOKABLE int band(const History& history) const { return static_cast<int>(history.getMasterMode()); }
    // The number of rows of a history.
    Q_INVOKABLE int rows(const History& history) const { return history.getSize(); }

    // Installs the Russian translation that the build compiles (or removes
    // it), for the documents created afterwards.
    Q_INVOKABLE bool setRussian(bool on)
    {
        if (on && !translator) {
            auto loaded = std::make_unique<QTranslator>();
            if (!loaded->load(QStringLiteral(KORVANTIS_QM_FILE)))
                return false;
            translator = std::move(loaded);
            QCoreApplication::installTranslator(translator.get());
        } else if (!on && translator) {
            QCoreApplication::removeTranslator(translator.get());
            translator.reset();
        }
        return true;
    }

    // The desktop behind the manual opener: whether it has a viewer, and
    // the files it was asked to open (as URL texts).
    Q_INVOKABLE void setViewerFound(bool found) { viewerFound = found; }
    Q_INVOKABLE QVariantList opened() const { return openedFiles; }
    bool openFile(const QUrl& file)
    {
        openedFiles.append(file.toString());
        return viewerFound;
    }

    ~TestSupport() override
    {
        if (translator)
            QCoreApplication::removeTranslator(translator.get());
    }

private:
    QQmlContext* context;
    QObject* usbService;
    QObject* handlers[3];
    HistoryListModel* historyModel = nullptr;
    std::unique_ptr<QTranslator> translator;
    bool viewerFound = true;
    QVariantList openedFiles;
};

class Setup : public QObject {
    Q_OBJECT

public:
    // Offscreen with the software scene graph, unless the caller chose.
    Setup() { selectOffscreenUnlessSet(); }

public slots:
    void applicationAvailable()
    {
        registerQmlTypes();
    }

    // One engine per test document: fresh objects for each, owned by it.
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        auto* usbService = new UsbServiceStandIn(engine);
        auto* themeData = new ThemeData(engine);
        auto* masterModes = new RangesListModel(engine);
        auto* freqPlotModel = new FreqPlotModel(engine);
        auto* confHndlr = new ConfigMsgHandler(engine);
        auto* aiPriorHndlr = new AiPriorHandler(engine);
        auto* confQ5Hndlr = new ConfigQ5Handler(engine);

        // The connections the application content makes.
        connect(usbService, &UsbServiceStandIn::gotConfig, confHndlr, &ConfigMsgHandler::accept);
        connect(confHndlr, &ConfigMsgHandler::gotMsg, usbService, &UsbServiceStandIn::sendConfig);
        connect(usbService, &UsbServiceStandIn::gotAiPrior, aiPriorHndlr, &AiPriorHandler::accept);
        connect(aiPriorHndlr, &AiPriorHandler::gotMsg, usbService, &UsbServiceStandIn::sendAiPrior);
        connect(usbService, &UsbServiceStandIn::gotConfigQ5, confQ5Hndlr, &ConfigQ5Handler::accept);
        connect(confQ5Hndlr, &ConfigQ5Handler::gotMsg, usbService, &UsbServiceStandIn::sendConfigQ5);

        QQmlContext* context = engine->rootContext();
        context->setContextProperty("usbService", usbService);
        context->setContextProperty("themeData", themeData);
        context->setContextProperty("masterModes", masterModes);
        context->setContextProperty("freqPlotModel", freqPlotModel);
        context->setContextProperty("confHndlr", confHndlr);
        context->setContextProperty("aiPriorHndlr", aiPriorHndlr);
        context->setContextProperty("confQ5Hndlr", confQ5Hndlr);
        auto* support = new TestSupport(context, usbService, confHndlr, aiPriorHndlr, confQ5Hndlr, engine);
        support->renewHistoryModel();
        context->setContextProperty("version", QVariant(QStringLiteral("1.1")));
        context->setContextProperty("qmlWarnings", new WarningCollector(engine));
        context->setContextProperty("testSupport", support);

        // The manuals go through the program's opener, as at start-up, with
        // a desktop whose viewer the tests choose.
        auto* manualOpener =
            new ManualOpener([support](const QUrl& file) { return support->openFile(file); }, engine);
        QDesktopServices::setUrlHandler(QStringLiteral("qrc"), manualOpener, "openUrl");
        context->setContextProperty("manualOpener", manualOpener);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(korvantis_qml, Setup)

#include "qml_test_main.moc"
