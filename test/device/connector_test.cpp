// The connector: the port search over pseudo-terminals, one exchange at a
// time, and test mode.

#include "linux-connector.h"

#include "all-msgs.h"
#include "fake-detector.h"
#include "stub-connector.h"

#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <fstream>
#include <filesystem>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> debugLines;

void captureDebug(QtMsgType, const QMessageLogContext&, const QString& text)
{
    debugLines.push_back(text.toStdString());
}

class TempDir {
public:
    TempDir()
    {
        char pattern[] = "/tmp/korvantis-search-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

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

class Connector : public LinuxConnector {
public:
    using LinuxConnector::LinuxConnector;
    std::string sendAndWait(std::shared_ptr<Msg> m) { return MsgType(busyTransaction(m, 500ms)->getType()).name(); }
};

} // namespace

TEST(Connector, FindsTheDetectorAmongOtherEntries)
{
    FakeDetector silent;
    FakeDetector chatty([](const std::shared_ptr<Msg>&) {
        // An unasked scan result first: the port counts as no detector.
        return std::vector<std::string>{ScanResultMsgBuilder().mask(false).build().parseMsg()};
    });
    FakeDetector detector(answerState);
    TempDir dir;
    std::ofstream(dir.path / "a-regular-file") << "x";
    fs::create_directory(dir.path / "a-folder");
    fs::create_symlink("/nonexistent/ttyUSB9", dir.path / "a-dangling-link");
    fs::create_symlink(silent.slavePath(), dir.path / "b-silent");
    // A relative link, as the system makes them.
    fs::create_symlink(fs::relative(chatty.slavePath(), dir.path), dir.path / "c-chatty");
    fs::create_symlink(detector.slavePath(), dir.path / "d-detector");

    debugLines.clear();
    auto previous = qInstallMessageHandler(captureDebug);
    Connector connector(dir.path.string());
    ASSERT_TRUE(connector.connectInterface());
    qInstallMessageHandler(previous);

    EXPECT_FALSE(connector.isClosed());
    EXPECT_EQ(detector.requestTypes(), (std::vector<MsgTypeEnum>{MsgTypeEnum::GET_STATE}));
    // Every other port that was probed was closed again.
    EXPECT_FALSE(holdsOpen(silent.slavePath(), silent.heldSlave()));
    EXPECT_FALSE(holdsOpen(chatty.slavePath(), chatty.heldSlave()));
    // The dangling link was logged and skipped; the search went on.
    ASSERT_EQ(debugLines.size(), 1u);
    EXPECT_NE(debugLines[0].find("ttyUSB9"), std::string::npos) << debugLines[0];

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
    TempDir dir;
    fs::create_symlink(silent.slavePath(), dir.path / "only-port");
    Connector connector(dir.path.string());
    EXPECT_FALSE(connector.connectInterface());
    EXPECT_TRUE(connector.isClosed());
    EXPECT_EQ(silent.requestTypes(), (std::vector<MsgTypeEnum>{MsgTypeEnum::GET_STATE}));
}

TEST(Connector, ExchangesRunOneAfterTheOther)
{
    class Slow : public StubConnector {
    public:
        std::atomic_int running{0};
        std::atomic_int overlaps{0};
        std::shared_ptr<Msg> simpleTransaction(std::shared_ptr<Msg> msg, std::chrono::milliseconds) override
        {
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
    EXPECT_TRUE(slow.busyTransaction(std::make_shared<GetStateMsg>(), 10ms));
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
