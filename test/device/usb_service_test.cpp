// The device service: signals for received messages, the connection and
// disconnection sequences, requests with their answers, test mode, and a
// clean exit.

#include "usb-service.h"

#include "ai-prior-msg.h"
#include "all-msgs.h"
#include "fake-detector.h"
#include "stub-connector.h"
#include "linux-connector.h"
#include "port-folder.h"
#include "scan-stream.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Records every signal of a service, by name, on the thread it lives on
// (the test's), so signals from other threads arrive queued.
class Recorder : public QObject {
public:
    explicit Recorder(UsbService* s)
    {
        auto note = [this](const char* name) {
            return [this, name] {
                names << name;
                threads << QThread::currentThread();
            };
        };
        connect(s, &UsbService::usbStateChanged, this, note("usbStateChanged"));
        connect(s, &UsbService::busyChanged, this, note("busyChanged"));
        connect(s, &UsbService::testingChanged, this, note("testingChanged"));
        connect(s, &UsbService::gotConfig, this, [this](MsgHolder h) {
            names << "gotConfig";
            holders << h;
        });
        connect(s, &UsbService::gotScanResult, this, [this](MsgHolder h) {
            names << "gotScanResult";
            holders << h;
            threads << QThread::currentThread();
        });
        connect(s, &UsbService::gotBatteryState, this, [this](int level) {
            names << "gotBatteryState";
            ints << level;
        });
        connect(s, &UsbService::gotMask, this, [this](bool mask) {
            names << "gotMask";
            ints << mask;
        });
        connect(s, &UsbService::gotAiPrior, this, note("gotAiPrior"));
        connect(s, &UsbService::gotConfigQ5, this, note("gotConfigQ5"));
        connect(s, &UsbService::gotMaxFreqs, this, [this](MsgHolder h) {
            names << "gotMaxFreqs";
            holders << h;
        });
        connect(s, &UsbService::toast, this, [this](QString text) {
            names << "toast";
            toasts << text;
        });
    }

    // Names without the scan-result signals, which a running simulator adds
    // at any time.
    QStringList sequence() const
    {
        QStringList out;
        for (const auto& n : names)
            if (n != "gotScanResult" && n != "gotMask" && n != "gotMaxFreqs")
                out << n;
        return out;
    }

    QStringList names;
    QList<QThread*> threads;
    QList<MsgHolder> holders;
    QList<int> ints;
    QStringList toasts;
};

// Waits, running the event loop, until pred holds; false after the time-out.
template <class Pred>
bool waitFor(Pred pred, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

std::shared_ptr<FreqScanResult> point(float rssi, SigTypeEnum type)
{
    return std::make_shared<FreqScanResult>(FreqScanResultBuilder().freqMHz(2400).rssi(rssi).type(type).build());
}

std::vector<float> levels(const MsgHolder& holder)
{
    std::vector<float> out;
    for (const auto& p : std::static_pointer_cast<ScanResultMsg>(holder.getMsg())->getFreqs())
        out.push_back(p->getRssi());
    return out;
}

// A connector that records the requests and answers them from a script.
class ScriptedConnector : public StubConnector {
public:
    std::function<std::shared_ptr<Msg>(const std::shared_ptr<Msg>&)> answer;
    std::vector<std::string> sent;
    std::vector<std::vector<MsgTypeEnum>> accepted; // per request, as sent

    std::shared_ptr<Msg> simpleTransaction(std::shared_ptr<Msg> msg, std::chrono::milliseconds,
                                           std::vector<MsgTypeEnum> types) override
    {
        sent.push_back(MsgType(msg->getType()).name());
        accepted.push_back(std::move(types));
        return answer ? answer(msg) : nullptr;
    }
};

std::shared_ptr<Msg> fail(const std::string& text)
{
    return std::make_shared<FailMsg>(FailMsgBuilder().failMsg(text).build());
}

// A service whose search looks in the folder.
std::unique_ptr<UsbService> searching(const PortFolder& folder)
{
    return std::make_unique<UsbService>(std::make_unique<LinuxConnector>(folder.dir));
}

// Presses USB at a detector that answers as detectorAnswers() does, waits
// for the end of the connection sequence and for the signal of every answer
// the sequence asked for, then forgets the signals so far. An answer that
// comes after its request's time-out still reaches the listener, so the
// signals, not their order against the sequence's end, are waited for.
testing::AssertionResult linkAndForget(UsbService& service, Recorder& rec)
{
    service.startUsb();
    const QStringList expected{"gotConfig", "gotBatteryState", "gotAiPrior", "gotConfigQ5", "usbStateChanged"};
    const bool all = waitFor([&] {
        return std::all_of(expected.begin(), expected.end(), [&](const QString& n) { return rec.names.contains(n); });
    });
    if (!all)
        return testing::AssertionFailure() << "connection sequence incomplete: " << rec.names.join(", ").toStdString();
    if (!service.isUsbActive())
        return testing::AssertionFailure() << "not active after the connection sequence";
    rec.names.clear();
    return testing::AssertionSuccess();
}

// Answers like a detector: STATE, CONFIG, OK and the rest.
std::vector<std::string> detectorAnswers(const std::shared_ptr<Msg>& request)
{
    switch (request->getType()) {
    case MsgTypeEnum::GET_STATE:
        return {StateMsgBuilder().battLvl(77).build().parseMsg()};
    case MsgTypeEnum::GET_CONFIG:
        return {ConfigMsgBuilder().proto(ProtoEnum::Q5).atten(3).build().parseMsg()};
    case MsgTypeEnum::GET_AI_PRIOR:
        return {AiPriorMsgBuilder().aiPrior(AiPriorEnum::CITY).build().parseMsg()};
    case MsgTypeEnum::GET_CONFIG_Q5:
        return {ConfigQ5MsgBuilder().dispLvl(5).build().parseMsg()};
    default:
        return {OkMsgBuilder().respOn(request->getType()).build().parseMsg()};
    }
}

} // namespace

TEST(UsbService, SignalsForReceivedMessages)
{
    UsbService service(std::make_unique<ScriptedConnector>());
    Recorder rec(&service);

    service.acceptMsg(nullptr);
    service.acceptMsg(std::make_shared<ConfigMsg>());
    service.acceptMsg(std::make_shared<StateMsg>(StateMsgBuilder().battLvl(42).build()));
    service.acceptMsg(std::make_shared<AiPriorMsg>());
    service.acceptMsg(std::make_shared<ConfigQ5Msg>());
    for (auto quiet : {std::shared_ptr<Msg>(std::make_shared<OkMsg>()), std::shared_ptr<Msg>(fail("x")),
                       std::shared_ptr<Msg>(std::make_shared<MaskResultMsg>()),
                       std::shared_ptr<Msg>(std::make_shared<VersMsg>())})
        service.acceptMsg(quiet);
    EXPECT_EQ(rec.names, (QStringList{"gotConfig", "gotBatteryState", "gotAiPrior", "gotConfigQ5"}));
    EXPECT_EQ(rec.ints, (QList<int>{42}));

    rec.names.clear();
    service.acceptMsg(std::make_shared<ScanResultMsg>(ScanResultMsgBuilder().mask(true).build()));
    EXPECT_EQ(rec.names, (QStringList{"gotScanResult", "gotMask"})) << "no points: no strongest list";
}

// What the battery button shows after each STATE: a level that cannot be
// read leaves the shown one; one outside 0-100 shows clamped.
TEST(UsbService, BatteryLevelOnlyFromReadableStates)
{
    UsbService service(std::make_unique<ScriptedConnector>());
    Recorder rec(&service);
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"{\"type\":\"STATE\"}", "50%"},
        {"{\"battLvl\":\"57\",\"type\":\"STATE\"}", "50%"},
        {"{\"battLvl\":true,\"type\":\"STATE\"}", "50%"},
        {"{\"battLvl\":1e400,\"type\":\"STATE\"}", "50%"},
        {"{\"battLvl\":4294967296,\"type\":\"STATE\"}", "50%"},
        {"{\"battLvl\":-40,\"type\":\"STATE\"}", "0%"},
        {"{\"battLvl\":100000,\"type\":\"STATE\"}", "100%"},
        {"{\"battLvl\":57,\"type\":\"STATE\"}", "57%"},
    };
    for (const auto& c : cases) {
        service.acceptMsg(std::make_shared<StateMsg>(StateMsgBuilder().battLvl(50).build()));
        service.acceptMsg(Msg::parseJson(c.text));
        ASSERT_FALSE(rec.ints.isEmpty());
        EXPECT_EQ(QString::number(rec.ints.last()) + "%", QString(c.shown)) << c.text;
    }
}

TEST(UsbService, StrongestSignals)
{
    struct Case {
        std::vector<std::pair<float, SigTypeEnum>> points;
        std::vector<float> strongest;
    } cases[] = {
        {{{-104, SigTypeEnum::WIFI}, {-110, SigTypeEnum::FPV}, {-80, SigTypeEnum::NONE}, {-90, SigTypeEnum::DIG}},
         {-90, -104}},
        {{{-90, SigTypeEnum::DIG}, {-95, SigTypeEnum::DIG}, {-85, SigTypeEnum::WIFI}, {-100, SigTypeEnum::FPV}},
         {-85, -90, -95}},
        {{{-105, SigTypeEnum::WIFI}, {-50, SigTypeEnum::NONE}}, {}},
        {{{-60, SigTypeEnum::ALL}, {-60, SigTypeEnum::BLOCK}, {-70, SigTypeEnum::DIG}, {-60, SigTypeEnum::FPV}},
         {-60, -60, -60}},
    };
    for (const auto& c : cases) {
        UsbService service(std::make_unique<ScriptedConnector>());
        Recorder rec(&service);
        RecordList<FreqScanResult> points;
        for (const auto& [rssi, type] : c.points)
            points.push_back(point(rssi, type));
        service.acceptMsg(std::make_shared<ScanResultMsg>(ScanResultMsgBuilder().freqs(points).build()));
        ASSERT_EQ(rec.names, (QStringList{"gotScanResult", "gotMask", "gotMaxFreqs"}));
        EXPECT_EQ(levels(rec.holders.back()), c.strongest);
        auto strongest = std::static_pointer_cast<ScanResultMsg>(rec.holders.back().getMsg());
        EXPECT_FALSE(strongest->initVals.at("mask"));
        if (c.points.size() == 4 && c.strongest.size() == 3 && c.strongest[0] == -60) {
            // Among equal levels the earlier point stays ahead.
            EXPECT_EQ(strongest->getFreqs()[0]->getType(), SigTypeEnum::ALL);
        }
    }
}

TEST(UsbService, SetMaskAnswers)
{
    auto connector = std::make_unique<ScriptedConnector>();
    auto* script = connector.get();
    UsbService service(std::move(connector));
    Recorder rec(&service);

    script->answer = [](const auto&) { return fail("нет связи"); };
    EXPECT_FALSE(service.setMask());
    ASSERT_EQ(rec.toasts.size(), 1);
    EXPECT_EQ(rec.toasts[0], QString::fromUtf8("Не удалось установить маску: нет связи"));

    script->answer = [](const auto&) { return std::make_shared<MaskResultMsg>(MaskResultMsgBuilder().mask(true).build()); };
    EXPECT_TRUE(service.setMask());
    script->answer = [](const auto&) { return std::make_shared<OkMsg>(); };
    EXPECT_FALSE(service.setMask());
    script->answer = nullptr;
    EXPECT_FALSE(service.setMask());
    EXPECT_EQ(rec.toasts.size(), 1);
    EXPECT_EQ(script->sent, (std::vector<std::string>(4, "SET_MASK")));
}

TEST(UsbService, ResetToDefaultsPerProtocolVersion)
{
    struct Case {
        int proto;
        const char* answer; // "ok", "fail" or "none"
        std::vector<std::string> sent;
        int toasts;
    } cases[] = {
        {0, "ok", {"CONFIG", "GET_CONFIG", "GET_CONFIG"}, 0},
        {0, "none", {"CONFIG", "GET_CONFIG"}, 0},
        {1, "ok", {"CONFIG", "GET_CONFIG", "AI_PRIOR", "GET_AI_PRIOR", "GET_CONFIG"}, 0},
        {2, "ok", {"CONFIG", "GET_CONFIG", "CONFIG_Q5", "GET_CONFIG_Q5", "AI_PRIOR", "GET_AI_PRIOR", "GET_CONFIG"}, 0},
        {3,
         "ok",
         {"CONFIG", "GET_CONFIG", "CONFIG_Q5", "GET_CONFIG_Q5", "CONFIG_EW", "GET_CONFIG_EW", "AI_PRIOR",
          "GET_AI_PRIOR", "GET_CONFIG"},
         0},
        {2, "fail", {"CONFIG", "CONFIG_Q5", "AI_PRIOR", "GET_CONFIG"}, 3},
        {4, "ok", {}, 0},
        {-1, "ok", {}, 0},
    };
    for (const auto& c : cases) {
        auto connector = std::make_unique<ScriptedConnector>();
        auto* script = connector.get();
        const std::string kind = c.answer;
        script->answer = [kind](const std::shared_ptr<Msg>& request) -> std::shared_ptr<Msg> {
            const bool isDefault = MsgType(request->getType()).getRequestMsg() != nullptr;
            if (kind == "none" || !isDefault)
                return nullptr;
            if (kind == "fail")
                return fail("занят");
            return std::make_shared<OkMsg>();
        };
        UsbService service(std::move(connector));
        Recorder rec(&service);
        service.resetToDefaults(c.proto);
        EXPECT_EQ(script->sent, c.sent) << c.proto << " " << c.answer;
        EXPECT_EQ(rec.toasts.size(), c.toasts) << c.proto << " " << c.answer;
        for (const auto& t : rec.toasts)
            EXPECT_EQ(t, QString::fromUtf8("Ошибка: занят"));
    }
}

TEST(UsbService, SendsHeldMessagesOfTheirTypeOnly)
{
    auto connector = std::make_unique<ScriptedConnector>();
    auto* script = connector.get();
    UsbService service(std::move(connector));
    service.sendConfig(MsgHolder(std::make_shared<AiPriorMsg>()));
    service.sendConfig(MsgHolder());
    service.sendAiPrior(MsgHolder(std::make_shared<ConfigMsg>()));
    service.sendConfigQ5(MsgHolder(std::make_shared<ConfigQ5Msg>()));
    service.sendConfig(MsgHolder(std::make_shared<ConfigMsg>()));
    service.sendAiPrior(MsgHolder(std::make_shared<AiPriorMsg>()));
    EXPECT_EQ(script->sent, (std::vector<std::string>{"CONFIG_Q5", "CONFIG", "AI_PRIOR"}));
}

TEST(UsbService, OnlyTheFirstConfigRequestWaitsForItsType)
{
    auto connector = std::make_unique<ScriptedConnector>();
    auto* script = connector.get();
    UsbService service(std::move(connector));
    service.startTesting(); // the connection sequence, on this thread
    service.sendGetConfig();
    service.setMask();
    service.disconnect();
    EXPECT_EQ(script->sent, (std::vector<std::string>{"GET_CONFIG", "SCAN", "GET_STATE", "GET_AI_PRIOR",
                                                      "GET_CONFIG_Q5", "GET_CONFIG", "SET_MASK", "SCAN"}));
    ASSERT_EQ(script->accepted.size(), script->sent.size());
    EXPECT_EQ(script->accepted[0], (std::vector<MsgTypeEnum>{MsgTypeEnum::CONFIG}));
    for (std::size_t i = 1; i < script->accepted.size(); ++i)
        EXPECT_EQ(script->accepted[i], MsgType::values()) << script->sent[i];
}

TEST(UsbService, TestModeSequences)
{
    auto service = std::make_unique<UsbService>(std::make_unique<LinuxConnector>("/nonexistent-port-folder"));
    Recorder rec(service.get());

    service->startTesting();
    EXPECT_TRUE(service->inTesting());
    EXPECT_TRUE(service->isUsbActive());
    ASSERT_TRUE(waitFor([&] { return rec.sequence().size() >= 6; }));
    // gotConfig from the GET_CONFIG answer; the state, AI prior and Q5
    // configuration through the listener.
    EXPECT_EQ(rec.sequence(), (QStringList{"testingChanged", "gotConfig", "gotBatteryState", "gotAiPrior",
                                           "gotConfigQ5", "busyChanged", "usbStateChanged"}));

    rec.names.clear();
    service->disconnect();
    EXPECT_FALSE(service->inTesting());
    EXPECT_FALSE(service->isUsbActive());
    EXPECT_EQ(rec.sequence(), (QStringList{"testingChanged", "busyChanged", "usbStateChanged"}));
}

TEST(UsbService, StartUsbWithoutDetectorStaysInactive)
{
    UsbService service(std::make_unique<LinuxConnector>("/nonexistent-port-folder"));
    Recorder rec(&service);
    service.startUsb();
    ASSERT_TRUE(waitFor([&] { return rec.names.contains("usbStateChanged"); }));
    EXPECT_EQ(rec.names, (QStringList{"busyChanged", "usbStateChanged"}));
    EXPECT_FALSE(service.isUsbActive());
}

TEST(UsbService, ConnectsToADetectorAndDisconnects)
{
    FakeDetector detector(detectorAnswers);
    PortFolder folder(detector.slavePath());
    auto service = std::make_unique<UsbService>(std::make_unique<LinuxConnector>(folder.dir));
    Recorder rec(service.get());

    service->startUsb();
    ASSERT_TRUE(waitFor([&] { return rec.names.contains("usbStateChanged"); }));
    EXPECT_TRUE(service->isUsbActive());
    ASSERT_TRUE(detector.waitForRequests(6));
    auto requests = detector.requests();
    const std::string expected[] = {
        GetStateMsg().parseMsg(),  GetConfigMsg().parseMsg(),   ScanMsgBuilder().scan(true).build().parseMsg(),
        GetStateMsg().parseMsg(),  GetAiPriorMsg().parseMsg(),  GetConfigQ5Msg().parseMsg(),
    };
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(requests[i].text, expected[i]) << i;
    // The terminal sends every line feed as CR LF.
    EXPECT_NE(requests[0].raw.find("{\r\n\"type\" : \"GET_STATE\"\r\n}"), std::string::npos);

    ASSERT_TRUE(waitFor([&] { return rec.names.contains("gotConfigQ5"); }));
    const auto seq = rec.sequence();
    EXPECT_EQ(seq.indexOf("gotConfig"), 0);
    EXPECT_LT(seq.indexOf("busyChanged"), seq.indexOf("usbStateChanged"));
    EXPECT_TRUE(seq.contains("gotBatteryState"));
    EXPECT_TRUE(seq.contains("gotAiPrior"));

    // Scan results streamed by the detector arrive queued on this thread.
    auto scan = ScanResultMsgBuilder().freqs({point(-70, SigTypeEnum::WIFI)}).mask(true).build().parseMsg();
    detector.write(scan + "\n" + scan);
    ASSERT_TRUE(waitFor([&] { return rec.names.count("gotScanResult") == 2; }));
    EXPECT_EQ(rec.threads.last(), QThread::currentThread());

    service->disconnect();
    EXPECT_FALSE(service->isUsbActive());
    ASSERT_TRUE(detector.waitForRequests(7));
    EXPECT_EQ(detector.requests()[6].text, ScanMsgBuilder().scan(false).build().parseMsg());
    // The port is closed: a later request goes nowhere.
    service->sendGetState();
    EXPECT_EQ(detector.settledRequests().size(), 7u);
}

TEST(UsbService, ConnectsToADetectorThatIsStillScanning)
{
    // Left scanning by an earlier program: a complete scan result goes out
    // before every STATE and CONFIG answer.
    FakeDetector detector(detectorAnswers);
    const auto scan = ScanResultMsgBuilder().freqs({point(-70, SigTypeEnum::WIFI)}).mask(true).build().parseMsg();
    detector.setUnaskedBefore({MsgTypeEnum::GET_STATE, MsgTypeEnum::GET_CONFIG}, scan, 2ms);
    PortFolder folder(detector.slavePath());
    // The threads that raise gotConfig and busyChanged, directly connected.
    std::mutex emittedMutex;
    std::vector<std::pair<std::string, std::thread::id>> emitted;
    auto service = std::make_unique<UsbService>(std::make_unique<LinuxConnector>(folder.dir));
    QObject::connect(service.get(), &UsbService::busyChanged, [&] {
        std::lock_guard<std::mutex> lock(emittedMutex);
        emitted.emplace_back("busyChanged", std::this_thread::get_id());
    });
    QObject::connect(service.get(), &UsbService::gotConfig, [&](MsgHolder) {
        std::lock_guard<std::mutex> lock(emittedMutex);
        emitted.emplace_back("gotConfig", std::this_thread::get_id());
    });
    Recorder rec(service.get());

    service->startUsb();
    ASSERT_TRUE(waitFor([&] { return rec.names.contains("usbStateChanged"); }));
    EXPECT_TRUE(service->isUsbActive());
    {
        // The CONFIG came as the answer of the connection sequence's
        // GET_CONFIG (on the connect thread), not later through the listener.
        std::lock_guard<std::mutex> lock(emittedMutex);
        ASSERT_EQ(emitted.size(), 2u);
        EXPECT_EQ(emitted[0].first, "gotConfig");
        EXPECT_EQ(emitted[1].first, "busyChanged");
        EXPECT_EQ(emitted[0].second, emitted[1].second);
        EXPECT_NE(emitted[0].second, std::this_thread::get_id());
    }
    // The requests on the wire, texts and order, as with any detector.
    ASSERT_TRUE(detector.waitForRequests(6));
    auto requests = detector.requests();
    const std::string expected[] = {
        GetStateMsg().parseMsg(),  GetConfigMsg().parseMsg(),   ScanMsgBuilder().scan(true).build().parseMsg(),
        GetStateMsg().parseMsg(),  GetAiPriorMsg().parseMsg(),  GetConfigQ5Msg().parseMsg(),
    };
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(requests[i].text, expected[i]) << i;

    ASSERT_TRUE(waitFor([&] { return rec.names.contains("gotConfigQ5") && rec.names.contains("gotBatteryState"); }));
    // gotConfig once, with the detector's CONFIG, before the state is published.
    const auto seq = rec.sequence();
    EXPECT_EQ(seq.count("gotConfig"), 1);
    EXPECT_EQ(seq.indexOf("gotConfig"), 0);
    EXPECT_LT(seq.indexOf("busyChanged"), seq.indexOf("usbStateChanged"));
    auto config = std::find_if(rec.holders.begin(), rec.holders.end(), [](const MsgHolder& h) {
        return h.getMsg()->getType() == MsgTypeEnum::CONFIG;
    });
    ASSERT_NE(config, rec.holders.end());
    EXPECT_EQ(std::static_pointer_cast<ConfigMsg>(config->getMsg())->getProto(), ProtoEnum::Q5);
    EXPECT_EQ(std::static_pointer_cast<ConfigMsg>(config->getMsg())->getAtten(), 3);
    EXPECT_TRUE(rec.ints.contains(77)) << "battery level of the STATE after the scan result";
    // The scan result sent before the later GET_STATE's answer reached the
    // listener like any other.
    EXPECT_TRUE(rec.names.contains("gotScanResult"));

    service->disconnect();
    EXPECT_FALSE(service->isUsbActive());
}

// A port opened while the detector streams scan results: the first bytes
// read are the rest of a scan cut inside a string. The scans are short (ten
// channels, about 1 KB), so that reading what is in flight never takes the
// search's 100 ms probe, however slow the machine.
TEST(UsbService, FindsADetectorWhosePortOpensInTheMiddleOfAScan)
{
    const auto full = benchscan::scans(1).front();
    auto points = full.getFreqs();
    points.resize(10);
    const std::string scan = ScanResultMsgBuilder()
                                 .freqs(points)
                                 .mask(full.getMask())
                                 .maskedModes(full.getMaskedModes())
                                 .build()
                                 .parseMsg();
    // Offsets inside strings, spread over the text.
    std::vector<std::size_t> insideStrings;
    bool quoted = false;
    for (std::size_t i = 0; i < scan.size(); ++i) {
        if (scan[i] == '"')
            quoted = !quoted;
        else if (quoted)
            insideStrings.push_back(i);
    }
    ASSERT_GT(insideStrings.size(), 100u);
    for (std::size_t pick : {std::size_t{0}, std::size_t{1}, insideStrings.size() / 3, insideStrings.size() / 2,
                             insideStrings.size() - 1}) {
        const std::size_t cut = insideStrings[pick];
        FakeDetector detector(detectorAnswers);
        PortFolder folder(detector.slavePath());
        std::mutex streamMutex;
        std::condition_variable streamEnd;
        bool streaming = true; // guarded by streamMutex
        std::thread stream([&] {
            // The terminal holds the rest until the program opens the port
            // and reads. Then a scan every 500 ms, the pace of a detector in
            // its fastest mode.
            detector.write(scan.substr(cut));
            std::unique_lock<std::mutex> lock(streamMutex);
            while (!streamEnd.wait_for(lock, 500ms, [&] { return !streaming; })) {
                lock.unlock();
                detector.write(scan);
                lock.lock();
            }
        });
        auto service = searching(folder);
        Recorder rec(service.get());
        service->startUsb();
        EXPECT_TRUE(waitFor([&] { return rec.names.contains("usbStateChanged"); })) << "cut at " << cut;
        EXPECT_TRUE(service->isUsbActive()) << "cut at " << cut;
        EXPECT_EQ(rec.sequence().value(0), "gotConfig") << "cut at " << cut;
        {
            std::lock_guard<std::mutex> lock(streamMutex);
            streaming = false;
        }
        streamEnd.notify_all();
        stream.join();
        service.reset();
    }
}

// Reads of the port fail at once when the detector is pulled out.
TEST(UsbService, UnpluggedDetectorIsNoticedAndTheNextOneFoundWithOnePress)
{
    auto first = std::make_unique<FakeDetector>(detectorAnswers);
    PortFolder folder(first->slavePath());
    auto service = searching(folder);
    Recorder rec(service.get());
    ASSERT_TRUE(linkAndForget(*service, rec));

    first->unplug();
    EXPECT_TRUE(waitFor([&] { return !service->isUsbActive(); }));
    EXPECT_TRUE(waitFor([&] { return rec.names.contains("toast"); }));
    EXPECT_EQ(rec.sequence(), (QStringList{"busyChanged", "usbStateChanged", "toast"}));
    EXPECT_EQ(rec.toasts, QStringList{QStringLiteral("Детектор отключён")});

    // Nothing polls the vanished port meanwhile.
    timespec before{}, after{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &before);
    waitFor([] { return false; }, 1000);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &after);
    const double cpu = static_cast<double>(after.tv_sec - before.tv_sec) +
                       static_cast<double>(after.tv_nsec - before.tv_nsec) / 1e9;
    EXPECT_LT(cpu, 0.3);
    EXPECT_EQ(rec.names.count("usbStateChanged"), 1);

    // Another detector, on another terminal: one press finds it.
    FakeDetector second(detectorAnswers);
    fs::remove(folder.met[0]);
    fs::create_symlink(second.slavePath(), folder.met[0]);
    rec.names.clear();
    service->startUsb();
    ASSERT_TRUE(waitFor([&] { return rec.names.contains("usbStateChanged"); }));
    EXPECT_TRUE(service->isUsbActive());
    EXPECT_EQ(rec.sequence().value(0), "gotConfig");
    ASSERT_TRUE(second.waitForRequests(6));
    EXPECT_EQ(second.requests()[0].type, MsgTypeEnum::GET_STATE);
    service.reset();
}

TEST(UsbService, QuietDetectorIsNotTakenAsUnplugged)
{
    FakeDetector detector(detectorAnswers);
    PortFolder folder(detector.slavePath());
    auto service = searching(folder);
    Recorder rec(service.get());
    ASSERT_TRUE(linkAndForget(*service, rec));

    waitFor([] { return false; }, 5500); // no byte for more than 5 s
    EXPECT_TRUE(service->isUsbActive());
    EXPECT_TRUE(rec.names.isEmpty()) << rec.names.join(", ").toStdString();

    // And still linked: a request gets its answer.
    service->sendGetState();
    EXPECT_TRUE(waitFor([&] { return rec.names.contains("gotBatteryState"); }));
}

// Pulled out while the connection sequence still runs: the sequence ends
// first, then the link, with one toast.
TEST(UsbService, DetectorUnpluggedDuringTheConnectionSequenceEndsInactive)
{
    FakeDetector detector(detectorAnswers);
    detector.unplugAfter(MsgTypeEnum::SCAN);
    PortFolder folder(detector.slavePath());
    auto service = searching(folder);
    Recorder rec(service.get());

    service->startUsb();
    // The sequence's own signals come queued from its thread, the end's from
    // this one: their order here is not fixed, their number is.
    ASSERT_TRUE(waitFor([&] { return rec.names.contains("toast") && rec.names.count("usbStateChanged") == 2; }));
    EXPECT_FALSE(service->isUsbActive());
    EXPECT_EQ(rec.toasts, QStringList{QStringLiteral("Детектор отключён")});
    EXPECT_EQ(rec.sequence().value(0), "gotConfig");
    EXPECT_EQ(rec.names.count("busyChanged"), 2);
    EXPECT_EQ(detector.requestTypes(), (std::vector<MsgTypeEnum>{MsgTypeEnum::GET_STATE, MsgTypeEnum::GET_CONFIG,
                                                                 MsgTypeEnum::SCAN}));
}

// The search probes a port that is pulled out meanwhile, closes it and finds
// the detector on the next port: that port's loss leaves the new link alone.
TEST(UsbService, LossOfAPortTheSearchClosedLeavesTheDetectorLinked)
{
    FakeDetector vanishing; // never answers
    vanishing.unplugAfter(MsgTypeEnum::GET_STATE);
    FakeDetector detector(detectorAnswers);
    PortFolder folder({vanishing.slavePath(), detector.slavePath()});
    auto service = searching(folder);
    Recorder rec(service.get());

    // The loss report is queued before the connection sequence's end.
    ASSERT_TRUE(linkAndForget(*service, rec));
    EXPECT_EQ(vanishing.requestTypes(), std::vector<MsgTypeEnum>{MsgTypeEnum::GET_STATE});
    EXPECT_TRUE(service->isUsbActive());
    service->sendGetState();
    ASSERT_TRUE(waitFor([&] { return rec.names.contains("gotBatteryState"); }));
    EXPECT_TRUE(service->isUsbActive());
    EXPECT_EQ(rec.sequence(), QStringList{"gotBatteryState"});
}

// A detector whose texts are not all UTF-8: its CONFIG arrives with every
// field, and a FAIL written in Windows-1251 still shows its toast.
TEST(UsbService, TextsWithBytesThatAreNotUtf8KeepTheirMessages)
{
    const std::string config = "{\"type\":\"CONFIG\",\"proto\":\"Q5\",\"hwVers\":\"rev\xFF" "2\","
                               "\"atten\":3,\"ranges\":[\"STD_1200\"]}";
    // "Нет связи" in Windows-1251.
    const std::string fail = "{\"type\":\"FAIL\",\"respOn\":\"SET_MASK\","
                             "\"failMsg\":\"\xCD\xE5\xF2 \xF1\xE2\xFF\xE7\xE8\"}";
    FakeDetector detector([&](const std::shared_ptr<Msg>& request) {
        if (request->getType() == MsgTypeEnum::GET_CONFIG)
            return std::vector<std::string>{config};
        return detectorAnswers(request);
    });
    PortFolder folder(detector.slavePath());
    // Every message the link reads, as its reader thread delivers it.
    std::mutex readMutex;
    std::vector<std::shared_ptr<Msg>> read; // guarded by readMutex
    auto connector = std::make_unique<LinuxConnector>(folder.dir);
    connector->addListener(std::make_shared<std::function<void(std::shared_ptr<Msg>)>>([&](std::shared_ptr<Msg> m) {
        std::lock_guard<std::mutex> lock(readMutex);
        read.push_back(std::move(m));
    }));
    UsbService service(std::move(connector));
    Recorder rec(&service);

    ASSERT_TRUE(linkAndForget(service, rec));
    const auto received = std::find_if(rec.holders.begin(), rec.holders.end(), [](const MsgHolder& h) {
        return h.getMsg()->getType() == MsgTypeEnum::CONFIG;
    });
    ASSERT_NE(received, rec.holders.end());
    const auto taken = std::static_pointer_cast<ConfigMsg>(received->getMsg());
    EXPECT_EQ(taken->getHwVers(), "rev\xEF\xBF\xBD" "2");
    EXPECT_EQ(taken->getProto(), ProtoEnum::Q5);
    EXPECT_EQ(taken->getAtten(), 3);
    EXPECT_EQ(taken->getRanges(), std::vector<FreqModeEnum>{FreqModeEnum::STD_1200});

    // The FAIL's bytes go the same way: terminal, framing, reading.
    detector.write(fail);
    std::shared_ptr<Msg> failRead;
    ASSERT_TRUE(waitFor([&] {
        std::lock_guard<std::mutex> lock(readMutex);
        for (const auto& m : read)
            if (m && m->getType() == MsgTypeEnum::FAIL)
                failRead = m;
        return failRead != nullptr;
    }));
    // As the answer to setting the mask, handed over without the request's
    // 5 ms time-out deciding whether it came in time.
    auto script = std::make_unique<ScriptedConnector>();
    script->answer = [&](const auto&) { return failRead; };
    UsbService masking(std::move(script));
    Recorder maskRec(&masking);
    EXPECT_FALSE(masking.setMask());
    const QString unreadable(3, QChar(0xFFFD));
    EXPECT_EQ(maskRec.toasts, QStringList{QString::fromUtf8("Не удалось установить маску: ") + unreadable + " " +
                                          QString(5, QChar(0xFFFD))});
}

TEST(UsbService, CleanExitWhileSearchingAndWhileConnected)
{
    {
        // The detector answers the connection sequence slowly enough that
        // it is still running when the service goes; the search's probe,
        // which has 100 ms, is answered at once.
        std::atomic_int answered{0};
        FakeDetector detector([&](const std::shared_ptr<Msg>& r) {
            if (answered++ > 0)
                std::this_thread::sleep_for(50ms);
            return detectorAnswers(r);
        });
        PortFolder folder(detector.slavePath());
        auto service = std::make_unique<UsbService>(std::make_unique<LinuxConnector>(folder.dir));
        service->startUsb();
        service.reset(); // waits for the search, then scan off and port closed
        // The fake may still be answering the earlier requests.
        const auto requests = detector.settledRequests();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().text, ScanMsgBuilder().scan(false).build().parseMsg());
    }
    {
        FakeDetector detector(detectorAnswers);
        PortFolder folder(detector.slavePath());
        auto service = std::make_unique<UsbService>(std::make_unique<LinuxConnector>(folder.dir));
        Recorder rec(service.get());
        service->startUsb();
        ASSERT_TRUE(waitFor([&] { return service->isUsbActive(); }));
        auto scan = ScanResultMsgBuilder().freqs({point(-70, SigTypeEnum::WIFI)}).build().parseMsg();
        std::atomic_bool streaming{true};
        std::thread stream([&] {
            while (streaming) {
                detector.write(scan);
                std::this_thread::sleep_for(2ms);
            }
        });
        std::this_thread::sleep_for(100ms);
        service.reset(); // scan off, port closed, reader joined, listener removed
        streaming = false;
        stream.join();
        const auto requests = detector.settledRequests();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().text, ScanMsgBuilder().scan(false).build().parseMsg());
    }
}

TEST(UsbService, TestModeWaitsForARunningSearch)
{
    FakeDetector detector(detectorAnswers);
    PortFolder folder(detector.slavePath());
    UsbService service(std::make_unique<LinuxConnector>(folder.dir));
    Recorder rec(&service);
    service.startUsb();
    service.startTesting(); // joins the search and closes the link it found
    EXPECT_TRUE(service.inTesting());
    EXPECT_TRUE(service.isUsbActive());
    // The detector's link was switched off before test mode started.
    const auto requests = detector.settledRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().text, ScanMsgBuilder().scan(false).build().parseMsg());
    service.disconnect();
    EXPECT_FALSE(service.inTesting());
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
