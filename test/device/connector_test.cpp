// The connector: the port search over pseudo-terminals, one exchange at a
// time, and test mode.

#include "linux-connector.h"

#include "all-msgs.h"
#include "fake-detector.h"
#include "port-folder.h"
#include "stub-connector.h"

#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> debugLines;

void captureDebug(QtMsgType, const QMessageLogContext&, const QString& text)
{
    debugLines.push_back(text.toStdString());
}

std::vector<std::string> answerState(const std::shared_ptr<Msg>& r)
{
    if (r->getType() == MsgTypeEnum::GET_STATE)
        return {StateMsgBuilder().battLvl(55).build().parseMsg()};
    return {};
}

// True when this process holds a descriptor on the terminal at path.
bool holdsOpen(const std::string& path, int except)
{
    for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        auto target = fs::read_symlink(fd.path(), ec);
        if (!ec && target == path && std::stoi(fd.path().filename().string()) != except)
            return true;
    }
    return false;
}

std::vector<std::string> answerStateAndConfig(const std::shared_ptr<Msg>& r)
{
    if (r->getType() == MsgTypeEnum::GET_CONFIG)
        return {ConfigMsgBuilder().proto(ProtoEnum::Q4).atten(7).build().parseMsg()};
    return answerState(r);
}

std::string scanResultText()
{
    auto point = std::make_shared<FreqScanResult>(
        FreqScanResultBuilder().freqMHz(5800).rssi(-70).type(SigTypeEnum::FPV).build());
    return ScanResultMsgBuilder().freqs({point}).mask(false).build().parseMsg();
}

// Records every exchange on the link (calling thread only).
class Connector : public LinuxConnector {
public:
    using LinuxConnector::LinuxConnector;
    // The reader thread calls into this object: it is joined before this
    // class's part goes, not only in the base's destructor.
    ~Connector() override { disconnect(); }
    // The answer's type name, or "no answer".
    std::string sendAndWait(std::shared_ptr<Msg> m)
    {
        const auto answer = busyTransaction(std::move(m), 10s);
        return answer ? MsgType(answer->getType()).name() : "no answer";
    }

    struct Exchange {
        MsgTypeEnum request;
        std::vector<MsgTypeEnum> types;
        std::shared_ptr<Msg> answer;
        std::chrono::steady_clock::duration took;
    };
    std::vector<Exchange> exchanges;

    std::shared_ptr<Msg> simpleTransaction(std::shared_ptr<Msg> msg, std::chrono::milliseconds timeout,
                                           std::vector<MsgTypeEnum> types) override
    {
        const auto start = std::chrono::steady_clock::now();
        Exchange e{msg->getType(), types, nullptr, {}};
        e.answer = LinuxConnector::simpleTransaction(std::move(msg), timeout, std::move(types));
        e.took = std::chrono::steady_clock::now() - start;
        exchanges.push_back(e);
        return e.answer;
    }
};

} // namespace

TEST(Connector, FindsTheDetectorAmongOtherEntries)
{
    FakeDetector silent;
    FakeDetector chatty([](const std::shared_ptr<Msg>&) {
        // Scan results and no STATE: the port counts as no detector.
        return std::vector<std::string>{ScanResultMsgBuilder().mask(false).build().parseMsg()};
    });
    FakeDetector detector(answerState);
    // The detector's link is the last one the search meets, so every other
    // port is probed before it. The targets are absolute and relative, as the
    // system makes both (the ports folder is /tmp/<folder>/ports).
    PortFolder search({"/nonexistent/ttyUSB9", silent.slavePath(), "../../.." + chatty.slavePath(),
                       detector.slavePath()});
    std::ofstream(fs::path(search.dir) / "a-regular-file") << "x";
    fs::create_directory(fs::path(search.dir) / "a-folder");

    debugLines.clear();
    auto previous = qInstallMessageHandler(captureDebug);
    Connector connector(search.dir);
    ASSERT_TRUE(connector.connectInterface());
    qInstallMessageHandler(previous);

    EXPECT_FALSE(connector.isClosed());
    EXPECT_EQ(detector.requestTypes(), (std::vector<MsgTypeEnum>{MsgTypeEnum::GET_STATE}));
    // Every other port was probed, and closed again.
    EXPECT_EQ(silent.requestTypes(), (std::vector<MsgTypeEnum>{MsgTypeEnum::GET_STATE}));
    EXPECT_EQ(chatty.requestTypes(), (std::vector<MsgTypeEnum>{MsgTypeEnum::GET_STATE}));
    EXPECT_FALSE(holdsOpen(silent.slavePath(), silent.heldSlave()));
    EXPECT_FALSE(holdsOpen(chatty.slavePath(), chatty.heldSlave()));
    // The dangling link was logged and skipped; the search went on.
    ASSERT_EQ(debugLines.size(), 1u);
    EXPECT_NE(debugLines[0].find(search.met[0].string()), std::string::npos) << debugLines[0];

    // The link works after the search.
    EXPECT_EQ(connector.sendAndWait(std::make_shared<GetStateMsg>()), "STATE");
    connector.disconnect();
    EXPECT_TRUE(connector.isClosed());
    EXPECT_FALSE(holdsOpen(detector.slavePath(), detector.heldSlave()));
}

TEST(Connector, NoDetector)
{
    testing::internal::CaptureStdout();
    Connector missing("/nonexistent-port-folder");
    EXPECT_FALSE(missing.connectInterface());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    FakeDetector silent;
    PortFolder folder(silent.slavePath());
    Connector connector(folder.dir);
    EXPECT_FALSE(connector.connectInterface());
    EXPECT_TRUE(connector.isClosed());
    EXPECT_EQ(silent.requestTypes(), (std::vector<MsgTypeEnum>{MsgTypeEnum::GET_STATE}));
}

TEST(Connector, FindsADetectorThatIsStillScanning)
{
    // Left scanning by an earlier program: a complete scan result goes out
    // before every STATE and CONFIG answer.
    FakeDetector detector(answerStateAndConfig);
    detector.setUnaskedBefore({MsgTypeEnum::GET_STATE, MsgTypeEnum::GET_CONFIG}, scanResultText(), 2ms);
    PortFolder folder(detector.slavePath());

    Connector connector(folder.dir);
    ASSERT_TRUE(connector.connectInterface());
    EXPECT_FALSE(connector.isClosed());
    ASSERT_EQ(connector.exchanges.size(), 1u);
    EXPECT_EQ(connector.exchanges[0].types, (std::vector<MsgTypeEnum>{MsgTypeEnum::STATE}));
    // On the wire nothing changed: one GET_STATE, as before.
    ASSERT_EQ(detector.requests().size(), 1u);
    EXPECT_EQ(detector.requests()[0].text, GetStateMsg().parseMsg());

    // An exchange that names its answer's type waits past the scan result.
    auto config = connector.busyTransaction(std::make_shared<GetConfigMsg>(), 1000ms, {MsgTypeEnum::CONFIG});
    ASSERT_TRUE(config);
    ASSERT_EQ(config->getType(), MsgTypeEnum::CONFIG);
    EXPECT_EQ(std::static_pointer_cast<ConfigMsg>(config)->getAtten(), 7);
    // Every other exchange takes a message of any type. The detector now
    // sends only the scan result, so the exchange's answer does not depend
    // on how soon it ends after it (a later message overwrites the answer).
    detector.setResponder(answerState);
    auto first = connector.busyTransaction(std::make_shared<GetConfigMsg>(), 1000ms);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getType(), MsgTypeEnum::SCAN_RESULT);
    EXPECT_EQ(connector.exchanges.back().types, MsgType::values());
    ASSERT_TRUE(detector.waitForRequests(3));
    EXPECT_EQ(detector.requestTypes(), (std::vector<MsgTypeEnum>{MsgTypeEnum::GET_STATE, MsgTypeEnum::GET_CONFIG,
                                                                 MsgTypeEnum::GET_CONFIG}));
}

TEST(Connector, PortThatSendsOnlyScanResultsIsNotTaken)
{
    FakeDetector scanning([](const std::shared_ptr<Msg>&) {
        return std::vector<std::string>{scanResultText(), scanResultText()};
    });
    scanning.setUnaskedBefore({MsgTypeEnum::GET_STATE}, scanResultText(), 20ms);
    PortFolder folder(scanning.slavePath());

    Connector connector(folder.dir);
    EXPECT_FALSE(connector.connectInterface());
    // The probe ignored the scan results and waited its whole time-out.
    ASSERT_EQ(connector.exchanges.size(), 1u);
    EXPECT_FALSE(connector.exchanges[0].answer);
    EXPECT_GE(connector.exchanges[0].took, 100ms);
    EXPECT_TRUE(connector.isClosed());
    EXPECT_FALSE(holdsOpen(scanning.slavePath(), scanning.heldSlave()));
    EXPECT_EQ(scanning.requestTypes(), (std::vector<MsgTypeEnum>{MsgTypeEnum::GET_STATE}));
}

TEST(Connector, ExchangesRunOneAfterTheOther)
{
    class Slow : public StubConnector {
    public:
        std::atomic_int running{0};
        std::atomic_int overlaps{0};
        std::vector<std::vector<MsgTypeEnum>> types; // guarded by the connector's one-at-a-time rule
        std::shared_ptr<Msg> simpleTransaction(std::shared_ptr<Msg> msg, std::chrono::milliseconds,
                                               std::vector<MsgTypeEnum> accepted) override
        {
            types.push_back(std::move(accepted));
            if (++running > 1)
                ++overlaps;
            std::this_thread::sleep_for(100ms);
            --running;
            if (msg->getType() == MsgTypeEnum::SCAN)
                throw std::runtime_error("write failed");
            return msg;
        }
    } slow;
    std::vector<std::thread> callers;
    for (int i = 0; i < 3; ++i)
        callers.emplace_back([&] { EXPECT_TRUE(slow.busyTransaction(std::make_shared<GetStateMsg>(), 10ms)); });
    for (auto& t : callers)
        t.join();
    EXPECT_EQ(slow.overlaps, 0);
    // An exchange that throws still frees the connector for the next.
    EXPECT_THROW(slow.busyTransaction(std::make_shared<ScanMsg>(), 10ms), std::runtime_error);
    // The three-argument form keeps the rule and passes its types on; the
    // two-argument form accepts all 50.
    std::vector<std::thread> typed;
    for (int i = 0; i < 2; ++i)
        typed.emplace_back([&] {
            EXPECT_TRUE(slow.busyTransaction(std::make_shared<GetStateMsg>(), 10ms, {MsgTypeEnum::STATE}));
        });
    EXPECT_TRUE(slow.busyTransaction(std::make_shared<GetStateMsg>(), 10ms));
    for (auto& t : typed)
        t.join();
    EXPECT_EQ(slow.overlaps, 0);
    ASSERT_EQ(slow.types.size(), 7u);
    EXPECT_EQ(slow.types[0], MsgType::values());
    EXPECT_EQ(slow.types[0].size(), 50u);
    EXPECT_EQ(std::count(slow.types.begin(), slow.types.end(), std::vector<MsgTypeEnum>{MsgTypeEnum::STATE}), 2);
}

TEST(Connector, TestModeHandsRequestsToTheSimulator)
{
    Connector connector("/nonexistent-port-folder");
    std::vector<MsgTypeEnum> seen;
    std::mutex seenMutex;
    auto listener = std::make_shared<std::function<void(std::shared_ptr<Msg>)>>([&](std::shared_ptr<Msg> m) {
        std::lock_guard<std::mutex> lock(seenMutex);
        seen.push_back(m->getType());
    });
    connector.addListener(listener);
    connector.startTesting();
    EXPECT_TRUE(connector.isTesting());

    auto config = connector.busyTransaction(std::make_shared<GetConfigMsg>(), 0ms);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->getType(), MsgTypeEnum::CONFIG);
    EXPECT_FALSE(connector.busyTransaction(std::make_shared<GetStateMsg>(), 1000ms)) << "STATE only to listeners";
    {
        std::lock_guard<std::mutex> lock(seenMutex);
        EXPECT_EQ(seen, (std::vector<MsgTypeEnum>{MsgTypeEnum::CONFIG, MsgTypeEnum::STATE}));
    }
    connector.disconnect();
    EXPECT_FALSE(connector.isTesting());
    EXPECT_TRUE(connector.isClosed());
    connector.removeListener(listener);
    // Out of test mode a request goes to the closed port and times out.
    EXPECT_FALSE(connector.busyTransaction(std::make_shared<GetConfigMsg>(), 20ms));
}
