// The serial-port transport against pseudo-terminals: the master side plays
// the detector, the slave path is the port that the transport opens.

#include "usb-tty.h"

#include "get-state-msg.h"
#include "msg-to-json-parser.h"
#include "msg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The transport with its write hook opened up for the tests.
class TestTty : public UsbTty {
public:
    using UsbTty::UsbTty;
    using UsbTty::sendBytes;
};

// A detector stand-in on a pseudo-terminal. It keeps one slave descriptor
// open, so that the master does not read EIO while the transport has its
// side closed.
class FakeDevice {
public:
    FakeDevice()
    {
        master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
            ADD_FAILURE() << "no pseudo-terminal: " << strerror(errno);
        char name[128] = {};
        if (ptsname_r(master, name, sizeof name) != 0)
            ADD_FAILURE() << "no slave name";
        path = name;
        slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
    ~FakeDevice()
    {
        closeMaster();
        if (slave >= 0)
            close(slave);
    }
    FakeDevice(const FakeDevice&) = delete;
    FakeDevice& operator=(const FakeDevice&) = delete;

    void closeMaster()
    {
        if (master >= 0)
            close(master);
        master = -1;
    }

    void send(const std::string& bytes) const
    {
        ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // What the program wrote, until `count` bytes arrived or the line stayed
    // quiet for `quiet`.
    std::string receive(std::size_t count, std::chrono::milliseconds quiet = 2000ms) const
    {
        std::string got;
        while (got.size() < count) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(quiet.count())) <= 0)
                break;
            char buffer[1024];
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    }

    int master = -1;
    int slave = -1;
    std::string path;
};

// Collects the chunks and messages that the transport's reader delivers.
// Its state is shared with the callbacks, so it may go before the transport.
class Receiver {
public:
    explicit Receiver(UsbTty& tty) : state(std::make_shared<State>())
    {
        tty.setIoLogger(std::make_shared<std::function<void(std::string)>>([s = state](std::string chunk) {
            std::lock_guard<std::mutex> lock(s->mutex);
            s->chunks.push_back(std::move(chunk));
            s->changed.notify_all();
        }));
        tty.addListener(
            std::make_shared<std::function<void(std::shared_ptr<Msg>)>>([s = state](std::shared_ptr<Msg> m) {
                std::lock_guard<std::mutex> lock(s->mutex);
                s->types.push_back(m->getType());
                s->changed.notify_all();
            }));
    }

    // Waits up to 5 s until `count` bytes arrived in all; the chunks so far.
    std::vector<std::string> waitForBytes(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(state->mutex);
        state->changed.wait_for(lock, 5s, [&] { return state->joined().size() >= count; });
        return state->chunks;
    }
    // Waits up to 5 s until `count` messages arrived; their types so far.
    std::vector<MsgTypeEnum> waitForMessages(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(state->mutex);
        state->changed.wait_for(lock, 5s, [&] { return state->types.size() >= count; });
        return state->types;
    }
    std::string received()
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        return state->joined();
    }

private:
    struct State {
        std::string joined() const
        {
            std::string all;
            for (const auto& c : chunks)
                all += c;
            return all;
        }

        std::mutex mutex; // guards chunks and types
        std::condition_variable changed;
        std::vector<std::string> chunks;
        std::vector<MsgTypeEnum> types;
    };
    std::shared_ptr<State> state;
};

int openDescriptorCount()
{
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir))
            ++count;
        closedir(dir);
    }
    return count;
}

std::string crlf(std::string text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

} // namespace

TEST(UsbTty, OpenPutsTheLineIntoRawModeAndKeepsTheRest)
{
    FakeDevice device;
    // A line that starts with every bit that must go set, an unusual speed
    // and control characters that must survive.
    termios before{};
    ASSERT_EQ(tcgetattr(device.slave, &before), 0);
    before.c_cflag |= CSTOPB | CRTSCTS;
    before.c_cflag &= ~CLOCAL;
    before.c_lflag |= ICANON | ECHO | ECHOE | ECHONL | ECHOK | IEXTEN | ISIG;
    before.c_iflag |= IXON | IXOFF | IXANY | IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IUTF8;
    before.c_oflag &= ~(OPOST | ONLCR);
    before.c_cc[VMIN] = 5;
    before.c_cc[VTIME] = 0;
    before.c_cc[VINTR] = 0x07;
    cfsetispeed(&before, B9600);
    cfsetospeed(&before, B9600);
    ASSERT_EQ(tcsetattr(device.slave, TCSANOW, &before), 0);
    ASSERT_EQ(tcgetattr(device.slave, &before), 0); // as the terminal keeps it

    TestTty tty(device.path);
    EXPECT_EQ(tty.getName(), "UsbTTY");
    EXPECT_TRUE(tty.isClosed());
    ASSERT_TRUE(tty.openPort());
    EXPECT_FALSE(tty.isClosed());

    termios after{};
    const int probe = open(device.path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(probe, 0);
    ASSERT_EQ(tcgetattr(probe, &after), 0);
    close(probe);

    const tcflag_t cflagTouched = PARENB | CSTOPB | CSIZE | CRTSCTS | CREAD | CLOCAL;
    EXPECT_EQ(after.c_cflag & cflagTouched, static_cast<tcflag_t>(CS8 | CREAD | CLOCAL));
    EXPECT_EQ(after.c_cflag & ~cflagTouched, before.c_cflag & ~cflagTouched);

    const tcflag_t lflagTouched = ICANON | ECHO | ECHOE | ECHONL | ISIG;
    EXPECT_EQ(after.c_lflag & lflagTouched, 0u) << "no echo, no lines, no signal characters";
    EXPECT_EQ(after.c_lflag & ~lflagTouched, before.c_lflag & ~lflagTouched);

    const tcflag_t iflagCleared = IXON | IXOFF | IXANY | IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL;
    EXPECT_EQ(after.c_iflag & iflagCleared, 0u);
    EXPECT_EQ(after.c_iflag & ~iflagCleared, before.c_iflag & ~iflagCleared);

    EXPECT_EQ(after.c_oflag, before.c_oflag | OPOST | ONLCR);

    EXPECT_EQ(after.c_cc[VMIN], 0);
    EXPECT_EQ(after.c_cc[VTIME], 10);
    for (int i = 0; i < NCCS; ++i) {
        if (i != VMIN && i != VTIME) {
            EXPECT_EQ(after.c_cc[i], before.c_cc[i]) << "control character " << i;
        }
    }
    EXPECT_EQ(cfgetospeed(&after), B9600);
    EXPECT_EQ(cfgetispeed(&after), cfgetispeed(&before));

    tty.serialClose();
    EXPECT_TRUE(tty.isClosed());
    const int descriptors = openDescriptorCount();
    tty.serialClose(); // harmless, closes nothing
    EXPECT_TRUE(tty.isClosed());
    EXPECT_EQ(openDescriptorCount(), descriptors);
}

TEST(UsbTty, WrittenTextLeavesThePortWithCrLfAtEachLineBreak)
{
    FakeDevice device;
    TestTty tty(device.path);
    ASSERT_TRUE(tty.openPort());

    const std::string texts[] = {"{\"a\" : 1,\n\"b\" : 2\n}", "{\"type\":\"OK\"}", "\n\n"};
    for (const std::string& text : texts) {
        tty.sendBytes(text, 100ms);
        EXPECT_EQ(device.receive(crlf(text).size()), crlf(text)) << text;
    }

    // A message goes out as its text, untouched but for the line breaks.
    auto msg = std::make_shared<GetStateMsg>();
    const std::string expected = crlf(MsgToJsonParser::toJson(msg));
    tty.send(msg);
    EXPECT_EQ(device.receive(expected.size()), expected);
}

// Line noise may hold the terminal's interrupt, suspend and quit characters:
// they are data, and the messages around them all arrive.
TEST(UsbTty, ControlBytesBehindAMessageAreDataNotSignals)
{
    FakeDevice device;
    termios line{};
    ASSERT_EQ(tcgetattr(device.slave, &line), 0);
    line.c_lflag |= ISIG;
    line.c_cc[VINTR] = 0x03;
    line.c_cc[VSUSP] = 0x1a;
    line.c_cc[VQUIT] = 0x1c;
    ASSERT_EQ(tcsetattr(device.slave, TCSANOW, &line), 0);

    TestTty tty(device.path);
    Receiver receiver(tty);
    ASSERT_TRUE(tty.openPort());
    const std::string ok = "{\"type\":\"OK\"}";
    std::string sent;
    std::size_t messages = 0;
    for (const char noise : {'\x03', '\x1a', '\x1c'}) {
        const std::string chunk = ok + noise + "\n" + ok;
        device.send(chunk);
        sent += chunk;
        messages += 2;
        EXPECT_EQ(receiver.waitForMessages(messages).size(), messages) << "after byte " << int(noise);
    }
    EXPECT_EQ(receiver.received(), sent);

    // Sent texts still leave with CR LF.
    tty.sendBytes("{\n}\n", 100ms);
    EXPECT_EQ(device.receive(6), "{\r\n}\r\n");
}

TEST(UsbTty, ReceivedBurstReachesTheLinkInChunksOfAtMost512Bytes)
{
    FakeDevice device;
    TestTty tty(device.path);
    Receiver receiver(tty);
    ASSERT_TRUE(tty.openPort());

    // 100 messages, 1,400 bytes, written at once.
    std::string burst;
    for (int i = 0; i < 100; ++i)
        burst += "{\"type\":\"OK\"}\n";
    device.send(burst);

    const auto chunks = receiver.waitForBytes(burst.size());
    std::string joined;
    for (const auto& chunk : chunks) {
        EXPECT_GT(chunk.size(), 0u);
        EXPECT_LE(chunk.size(), static_cast<std::size_t>(UsbTty::buffer_size));
        joined += chunk;
    }
    EXPECT_GE(chunks.size(), 3u);
    EXPECT_EQ(joined, burst);

    const auto types = receiver.waitForMessages(100);
    EXPECT_EQ(types, std::vector<MsgTypeEnum>(100, MsgTypeEnum::OK));
}

TEST(UsbTty, ReopenStartsANewReaderWithAnEmptyReceiveBuffer)
{
    FakeDevice first;
    FakeDevice second;
    TestTty tty(first.path);
    Receiver receiver(tty);

    // The first port leaves half an object behind.
    ASSERT_TRUE(tty.openPort());
    first.send("{\"type\":");
    ASSERT_EQ(receiver.waitForBytes(8).size(), 1u);
    tty.serialClose();
    EXPECT_TRUE(tty.isClosed());

    // The next port's messages are framed from a clean start.
    tty.setPortName(second.path);
    ASSERT_TRUE(tty.openPort());
    second.send("{\"type\":\"OK\"}");
    EXPECT_EQ(receiver.waitForMessages(1), std::vector<MsgTypeEnum>{MsgTypeEnum::OK});
    tty.serialClose();

    // The same port again.
    tty.setPortName(first.path);
    ASSERT_TRUE(tty.openPort());
    first.send("{\"type\":\"STATE\"}");
    EXPECT_EQ(receiver.waitForMessages(2), (std::vector<MsgTypeEnum>{MsgTypeEnum::OK, MsgTypeEnum::STATE}));
}

TEST(UsbTty, OpenWhileOpenMovesToTheNewPortWithoutLeakingTheOld)
{
    FakeDevice first;
    FakeDevice second;
    TestTty tty(first.path);
    Receiver receiver(tty);
    ASSERT_TRUE(tty.openPort());
    const int descriptors = openDescriptorCount();

    tty.setPortName(second.path);
    ASSERT_TRUE(tty.openPort());
    EXPECT_EQ(openDescriptorCount(), descriptors);

    second.send("{\"type\":\"OK\"}");
    EXPECT_EQ(receiver.waitForMessages(1), std::vector<MsgTypeEnum>{MsgTypeEnum::OK});
    tty.sendBytes("x", 100ms);
    EXPECT_EQ(second.receive(1), "x");
    EXPECT_EQ(first.receive(1, 200ms), "");
}

TEST(UsbTty, PortThatCannotBeOpenedPrintsItsErrorLineAndStaysClosed)
{
    char dirTemplate[] = "/tmp/usb-tty-test-XXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    const std::string dir = dirTemplate;
    const std::string file = dir + "/plain-file";
    const int fd = open(file.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    close(fd);

    const struct {
        std::string path;
        std::string line;
    } cases[] = {
        {"", ""},
        {dir + "/missing", std::string("Error 2 from open: ") + strerror(ENOENT) + "\n"},
        {dir, std::string("Error 21 from open: ") + strerror(EISDIR) + "\n"},
        {file, std::string("Error 25 from tcgetattr: ") + strerror(ENOTTY) + "\n"},
    };
    for (const auto& c : cases) {
        TestTty tty(c.path);
        const int descriptors = openDescriptorCount();
        testing::internal::CaptureStdout();
        const bool opened = tty.openPort();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line) << c.path;
        EXPECT_FALSE(opened) << c.path;
        EXPECT_TRUE(tty.isClosed()) << c.path;
        EXPECT_EQ(openDescriptorCount(), descriptors) << c.path; // nothing left open
        tty.sendBytes("dropped", 100ms);                          // and nothing to write to
    }

    unlink(file.c_str());
    rmdir(dir.c_str());
}

TEST(UsbTty, SendsNeverReachAClosedOrReusedDescriptor)
{
    FakeDevice device;
    TestTty tty(device.path);

    std::atomic_bool stop{false};
    // Drains the master, so that the writes never block on a full line, and
    // keeps the line busy with blanks, so that each close is quick.
    std::thread drainer([&] {
        while (!stop) {
            if (write(device.master, " ", 1) != 1)
                ADD_FAILURE() << "master write failed";
            pollfd p{device.master, POLLIN, 0};
            if (poll(&p, 1, 2) > 0) {
                char buffer[4096];
                if (read(device.master, buffer, sizeof buffer) < 0)
                    std::this_thread::sleep_for(1ms);
            }
        }
    });
    std::thread sender([&] {
        while (!stop) {
            tty.sendBytes("ping", 100ms);
            std::this_thread::sleep_for(100us);
        }
    });

    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(tty.openPort());
        std::this_thread::sleep_for(5ms);
        tty.serialClose();
        // The freed descriptor number is taken again at once, by one end of
        // a socket pair; no send may land in it, which the other end shows.
        int ends[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends), 0);
        std::this_thread::sleep_for(2ms);
        char buffer[16];
        EXPECT_EQ(read(ends[1], buffer, sizeof buffer), -1) << "round " << round;
        close(ends[0]);
        close(ends[1]);
    }

    stop = true;
    sender.join();
    drainer.join();
}

TEST(UsbTty, QuietLineDeliversNothingAndClosesWithinAboutOneReadTimeout)
{
    FakeDevice device;
    TestTty tty(device.path);
    Receiver receiver(tty);
    ASSERT_TRUE(tty.openPort());
    std::this_thread::sleep_for(1200ms);
    EXPECT_EQ(receiver.received(), "");

    const auto start = std::chrono::steady_clock::now();
    tty.serialClose();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

TEST(UsbTty, ReaderDoesNotSpinAfterTheDeviceHangsUp)
{
    FakeDevice device;
    TestTty tty(device.path);
    ASSERT_TRUE(tty.openPort());
    device.closeMaster(); // from now on every read returns at once

    const double cpuBefore = processCpuSeconds();
    std::this_thread::sleep_for(1s);
    const double cpuUsed = processCpuSeconds() - cpuBefore;
    EXPECT_LT(cpuUsed, 0.3) << "the reader polls a vanished device without pause";

    const auto start = std::chrono::steady_clock::now();
    tty.serialClose();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    EXPECT_TRUE(tty.isClosed());
}

// Counts the loss reports of a transport and the threads they came from.
struct LossRecorder : OnErrorListener {
    void onError(const std::exception* e) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        texts.push_back(e ? e->what() : "");
        threads.push_back(std::this_thread::get_id());
        changed.notify_all();
    }
    std::size_t waitForReports(std::chrono::milliseconds timeout)
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, timeout, [&] { return !texts.empty(); });
        return texts.size();
    }
    std::mutex mutex; // guards texts and threads
    std::condition_variable changed;
    std::vector<std::string> texts;
    std::vector<std::thread::id> threads;
};

TEST(UsbTty, DeviceGoneIsReportedOnceFromTheReaderAndThePortStaysOpen)
{
    FakeDevice device;
    TestTty tty(device.path);
    auto losses = std::make_shared<LossRecorder>();
    tty.addOnErrorListener(losses);
    ASSERT_TRUE(tty.openPort());
    std::this_thread::sleep_for(1200ms); // a quiet line is no loss
    EXPECT_EQ(losses->waitForReports(0ms), 0u);
    EXPECT_FALSE(tty.isLost());

    testing::internal::CaptureStdout();
    device.closeMaster(); // every read fails at once with EIO
    EXPECT_EQ(losses->waitForReports(10s), 1u);
    const double cpuBefore = processCpuSeconds();
    std::this_thread::sleep_for(1s);
    EXPECT_LT(processCpuSeconds() - cpuBefore, 0.3);
    // EIO, or (when the terminal has vanished first) ENODEV.
    EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::MatchesRegex("Error (5|19) from read: [^\n]*\n"));
    {
        std::lock_guard<std::mutex> lock(losses->mutex);
        ASSERT_EQ(losses->texts.size(), 1u);
        EXPECT_NE(losses->threads[0], std::this_thread::get_id());
    }
    EXPECT_TRUE(tty.isLost());
    EXPECT_FALSE(tty.isClosed()) << "the owner closes the port";

    const auto start = std::chrono::steady_clock::now();
    tty.serialClose();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);

    // A new port is no lost one.
    FakeDevice next;
    tty.setPortName(next.path);
    ASSERT_TRUE(tty.openPort());
    EXPECT_FALSE(tty.isLost());
}

// Some adapters, once pulled, return nothing at once on every read while
// their device file vanishes. Reads that return at once while the file is
// still there are no loss.
TEST(UsbTty, QuickEmptyReadsCountAsLossOnlyOnceThePathIsGone)
{
    FakeDevice device;
    char dirTemplate[] = "/tmp/usb-tty-test-XXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    const std::string link = std::string(dirTemplate) + "/port";
    ASSERT_EQ(symlink(device.path.c_str(), link.c_str()), 0);

    TestTty tty(link);
    auto losses = std::make_shared<LossRecorder>();
    tty.addOnErrorListener(losses);
    ASSERT_TRUE(tty.openPort());
    // Reads now return at once with nothing.
    termios line{};
    ASSERT_EQ(tcgetattr(device.slave, &line), 0);
    line.c_cc[VTIME] = 0;
    ASSERT_EQ(tcsetattr(device.slave, TCSANOW, &line), 0);

    const double cpuBefore = processCpuSeconds();
    std::this_thread::sleep_for(1s);
    EXPECT_LT(processCpuSeconds() - cpuBefore, 0.3);
    EXPECT_EQ(losses->waitForReports(0ms), 0u);

    testing::internal::CaptureStdout();
    ASSERT_EQ(unlink(link.c_str()), 0);
    EXPECT_EQ(losses->waitForReports(10s), 1u);
    EXPECT_TRUE(tty.isLost());
    tty.serialClose();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string("Error 19 from read: ") + strerror(ENODEV) + "\n");
    rmdir(dirTemplate);
}

// A program started without a controlling terminal must not take the port
// as its own: unplugging the detector would then kill it with SIGHUP.
TEST(UsbTty, HangUpOfThePortDoesNotKillAProgramWithoutControllingTerminal)
{
    FakeDevice device;
    int toChild[2];
    int toParent[2];
    ASSERT_EQ(pipe2(toChild, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(toParent, O_CLOEXEC), 0);
    fflush(stdout);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The master must close for real when the parent closes it.
        device.closeMaster();
        signal(SIGHUP, SIG_DFL);
        if (setsid() < 0)
            _exit(10);
        TestTty tty(device.path);
        if (!tty.openPort())
            _exit(11);
        // The port must not have become this session's terminal.
        const int own = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (own >= 0)
            _exit(12);
        char go = 'o';
        if (write(toParent[1], &go, 1) != 1)
            _exit(13);
        pollfd p{toChild[0], POLLIN, 0};
        if (poll(&p, 1, 10000) != 1 || read(toChild[0], &go, 1) != 1)
            _exit(14);
        std::this_thread::sleep_for(500ms); // time for a hang-up signal to arrive
        tty.serialClose();
        _exit(0);
    }

    close(toChild[0]);
    close(toParent[1]);
    // A child that ended early must not take this process down by SIGPIPE.
    const auto oldPipeHandler = signal(SIGPIPE, SIG_IGN);
    char ready = 0;
    pollfd p{toParent[0], POLLIN, 0};
    const bool childReady = poll(&p, 1, 10000) == 1 && read(toParent[0], &ready, 1) == 1;
    device.closeMaster(); // the detector is unplugged
    const char go = 'g';
    EXPECT_EQ(write(toChild[1], &go, 1), 1);

    int status = 0;
    const pid_t waited = waitpid(child, &status, 0);
    signal(SIGPIPE, oldPipeHandler);
    ASSERT_EQ(waited, child);
    EXPECT_TRUE(childReady);
    EXPECT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    close(toChild[1]);
    close(toParent[0]);
}
