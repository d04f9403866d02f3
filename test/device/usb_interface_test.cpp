// The USB bulk transport: what runs on real libusb without a device, and
// the rest against a stand-in for the libusb calls.

#include "usb-interface.h"

#include "get-state-msg.h"
#include "msg.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Re-exports the base constructors and lifts sendBytes into the public section, so the tests can
// push raw text with a chosen time-out without building a message.
class TestUsb : public UsbInterface {
public:
    using UsbInterface::UsbInterface;
    using UsbInterface::sendBytes;
};

// Stands in for libusb and a detector behind it. Records every call; any
// call on an empty or closed handle is counted as misuse.
class FakeLibusb : public LibusbApi {
public:
    // One recorded write: the endpoint, the bytes copied out of the caller's buffer, and the
    // time-out exactly as passed, so 0 ms and 1 ms can be told apart.
    struct Transfer {
        unsigned char endpoint;
        std::string bytes;
        unsigned int timeoutMs;
    };
    // One answer of the IN endpoint: the result code and the bytes moved.
    struct Read {
        int result;
        std::string bytes;
    };
    // Quiet makes a read of an empty script sleep for its whole time-out and then report
    // LIBUSB_ERROR_TIMEOUT, like a silent line. Gone fails at once with LIBUSB_ERROR_NO_DEVICE, so
    // a reader that loops without pausing piles up reads.
    enum class Idle { Quiet, Gone }; // the IN endpoint once the script is used up

    // Writes the fixed context only when initResult is not negative, so a failing init leaves *cx
    // alone. The code is returned unchanged, which lets a test feed positive codes as well as any
    // error.
    int init(libusb_context** cx) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++calls;
        ++inits;
        if (initResult >= 0)
            *cx = context();
        return initResult;
    }
    // Keeps every context it is given, so a test can check both how many exits there were and
    // which context they got.
    void exit(libusb_context* cx) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++calls;
        exited.push_back(cx);
    }
    // Succeeds only for the tag context, these two ids and devicePresent. Marking the handle open
    // here is what later lets check() accept calls on it.
    libusb_device_handle* openDeviceWithVidPid(libusb_context* cx, std::uint16_t vendor,
                                               std::uint16_t product) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++calls;
        ++opens;
        if (cx != context() || vendor != 0x1A86 || product != 0xFE0C || !devicePresent)
            return nullptr;
        handleOpen = true;
        return handle();
    }
    // The arrays have two entries, so only interfaces 0 and 1 are in range; a test sets a nonzero
    // value here to make the transport detach that interface.
    int kernelDriverActive(libusb_device_handle* h, int interfaceNumber) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        check(h);
        return driverActive[interfaceNumber];
    }
    int detachKernelDriver(libusb_device_handle* h, int interfaceNumber) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        check(h);
        detached.push_back(interfaceNumber);
        return 0;
    }
    int claimInterface(libusb_device_handle* h, int interfaceNumber) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        check(h);
        // Recorded before the result is returned, so a failing claim still shows in claimed.
        claimed.push_back(interfaceNumber);
        return claimResult[interfaceNumber];
    }
    int bulkTransfer(libusb_device_handle* h, unsigned char endpoint, unsigned char* data, int length,
                     int* transferred, unsigned int timeoutMs) override
    {
        // A unique_lock rather than a guard, so the quiet path can release the mutex before
        // sleeping. Holding it would block writes and the tests' counter reads for the whole
        // time-out.
        std::unique_lock<std::mutex> lock(mutex);
        check(h);
        // Any endpoint other than 0x82 is taken as a write, and its scripted result is looked up
        // by its position among all writes.
        if (endpoint != 0x82) {
            writes.push_back({endpoint, std::string(reinterpret_cast<char*>(data), length), timeoutMs});
            // n is the zero-based index of this write. With writeTransferred {512, 300}, the
            // second write reports 300 bytes moved while its result stays 0.
            const std::size_t n = writes.size() - 1;
            *transferred = n < writeTransferred.size() ? writeTransferred[n] : length;
            return n < writeResults.size() ? writeResults[n] : 0;
        }
        // Counted before the script is checked, so reads that find nothing still count; this is
        // how a spinning reader shows up as a high count.
        ++reads;
        readLength = length;
        readTimeoutMs = timeoutMs;
        if (script.empty()) {
            *transferred = 0;
            if (idle == Idle::Gone)
                return LIBUSB_ERROR_NO_DEVICE;
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
            return LIBUSB_ERROR_TIMEOUT;
        }
        // Each scripted answer is used once, in order. Its bytes are copied and reported as
        // transferred whatever its result code, so a test can pair an error code with moved bytes.
        Read next = script.front();
        script.pop_front();
        std::copy(next.bytes.begin(), next.bytes.end(), data);
        *transferred = static_cast<int>(next.bytes.size());
        return next.result;
    }
    // check runs before handleOpen is cleared, so a second close on the same handle counts as
    // misuse.
    void close(libusb_device_handle* h) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        check(h);
        ++closes;
        handleOpen = false;
    }

    // Addresses of two static ints serve as distinct non-null pointers. The fake only compares
    // them and never reads through them.
    static libusb_context* context() { return reinterpret_cast<libusb_context*>(&contextTag); }
    static libusb_device_handle* handle() { return reinterpret_cast<libusb_device_handle*>(&handleTag); }

    std::mutex mutex; // guards everything below
    int initResult = 0;
    bool devicePresent = true;
    int driverActive[2] = {0, 0};
    int claimResult[2] = {0, 0};
    std::vector<int> writeResults;     // per write, in order; 0 after the list
    std::vector<int> writeTransferred; // per write, in order; the whole chunk after the list
    // Answered front to back, one entry per IN transfer; once it is empty, idle decides what a
    // read does.
    std::deque<Read> script;
    Idle idle = Idle::Quiet;

    int calls = 0; // every call but the transfers, claims and driver queries
    int inits = 0;
    int opens = 0;
    int closes = 0;
    int reads = 0;
    // These hold only the most recent read's length and time-out.
    int readLength = 0;
    unsigned int readTimeoutMs = 0;
    // Raised by check for any handle-taking call made with a foreign handle or after close; every
    // test expects it to stay 0.
    int misuse = 0;
    bool handleOpen = false;
    std::vector<libusb_context*> exited;
    std::vector<int> detached;
    std::vector<int> claimed;
    std::vector<Transfer> writes;

private:
    // Counts the call in calls as well, so transfers, claims and driver queries all add to calls
    // here.
    void check(libusb_device_handle* h)
    {
        ++calls;
        if (h != handle() || !handleOpen)
            ++misuse;
    }

    static inline int contextTag = 0;
    static inline int handleTag = 0;
};

// Chunks and messages delivered by the reader; shared with the callbacks.
struct Delivered {
    std::mutex mutex; // guards chunks and types
    std::condition_variable changed;
    std::vector<std::string> chunks;
    std::vector<MsgTypeEnum> types;

    // Both callbacks capture the shared_ptr, so the record stays alive while the reader thread may
    // still call them after the test's own pointer is gone. Attach before startReading, or early
    // chunks are lost.
    static std::shared_ptr<Delivered> attach(UsbInterface& usb)
    {
        auto d = std::make_shared<Delivered>();
        // The logger sees each raw chunk the reader passes on, and the listener each parsed
        // message. In the reader test, the chunks "{\"type\":" and "\"OK\"}" yield one OK message,
        // so chunks are joined before parsing.
        usb.setIoLogger(std::make_shared<std::function<void(std::string)>>([d](std::string chunk) {
            std::lock_guard<std::mutex> lock(d->mutex);
            d->chunks.push_back(std::move(chunk));
            d->changed.notify_all();
        }));
        usb.addListener(std::make_shared<std::function<void(std::shared_ptr<Msg>)>>([d](std::shared_ptr<Msg> m) {
            std::lock_guard<std::mutex> lock(d->mutex);
            d->types.push_back(m->getType());
            d->changed.notify_all();
        }));
        return d;
    }
    // Waits at most 5 s and returns a copy of whatever has arrived. On time-out it holds fewer
    // than count types, so the caller's comparison fails instead of hanging.
    std::vector<MsgTypeEnum> waitForMessages(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, 5s, [&] { return types.size() >= count; });
        return types;
    }
};

// A transport on the stand-in with the detector open.
class OpenUsbInterface : public testing::Test {
protected:
    // init and openDevice print status lines, so stdout is captured and thrown away. The ASSERT
    // stops a test from running against a closed device.
    void SetUp() override
    {
        testing::internal::CaptureStdout();
        const bool ready = usb.init() && usb.openDevice();
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(ready);
    }

    // Declared before usb, so it is constructed first; usb's initializer needs it.
    std::shared_ptr<FakeLibusb> fake = std::make_shared<FakeLibusb>();
    TestUsb usb{fake};
};

} // namespace

TEST(UsbInterface, BuildingAndDestroyingMakesNoLibusbCallAndPrintsNothing)
{
    auto fake = std::make_shared<FakeLibusb>();
    testing::internal::CaptureStdout();
    {
        TestUsb usb(fake);
        EXPECT_EQ(usb.getName(), "USB");
        EXPECT_TRUE(usb.isClosed());
        // Closing a transport that was never opened must not reach libusb either; calls stays 0.
        usb.serialClose();
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(fake->calls, 0);

    // The same on real libusb.
    testing::internal::CaptureStdout();
    {
        UsbInterface usb;
        EXPECT_TRUE(usb.isClosed());
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// The table covers libusb's named codes -1 to -12 and -99, positive codes, and unnamed negatives
// such as -13 and -98, which print "unknown".
TEST(UsbInterface, InitPrintsTheTextOfItsResult)
{
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {0, "successful\n"},           {3, "successful\n"},          {-1, "error: IO\n"},
        {-2, "error: invalid param\n"}, {-3, "error: access\n"},      {-4, "error: no device\n"},
        {-5, "error: not found\n"},    {-6, "error: busy\n"},         {-7, "error: timeout\n"},
        {-8, "error: overflow\n"},     {-9, "error: pipe\n"},         {-10, "error: interrupted\n"},
        {-11, "error: no mem\n"},      {-12, "error: not supported\n"}, {-99, "error: other\n"},
        {-13, "error: unknown\n"},     {-98, "error: unknown\n"},     {-100, "error: unknown\n"},
    };
    for (const auto& c : cases) {
        auto fake = std::make_shared<FakeLibusb>();
        fake->initResult = c.code;
        TestUsb usb(fake);
        testing::internal::CaptureStdout();
        const bool ok = usb.init();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string("usbinit ") + c.text) << c.code;
        // Success follows the sign of the code: 3 counts as success and -1 as failure.
        EXPECT_EQ(ok, c.code >= 0) << c.code;
        EXPECT_TRUE(usb.isClosed()) << c.code;
    }
}

// A second init must reuse the first context: one init reaches the fake, and destruction exits
// that single context.
TEST(UsbInterface, InitTwiceKeepsOneContextAndExitsItOnce)
{
    auto fake = std::make_shared<FakeLibusb>();
    {
        TestUsb usb(fake);
        testing::internal::CaptureStdout();
        EXPECT_TRUE(usb.init());
        EXPECT_TRUE(usb.init());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "usbinit successful\nusbinit successful\n");
    }
    EXPECT_EQ(fake->inits, 1);
    EXPECT_EQ(fake->exited, std::vector<libusb_context*>{FakeLibusb::context()});

    // On real libusb a leaked context would show under the leak checker.
    UsbInterface real;
    testing::internal::CaptureStdout();
    const bool first = real.init();
    const bool second = real.init();
    testing::internal::GetCapturedStdout();
    // Only agreement is checked, since a machine without USB access may fail both calls.
    EXPECT_EQ(first, second);
}

TEST(UsbInterface, RealLibusbWithoutTheDetectorFindsNoDevice)
{
    TestUsb usb;
    testing::internal::CaptureStdout();
    const bool initialised = usb.init();
    const std::string initLine = testing::internal::GetCapturedStdout();
    // Either outcome is accepted, but openDevice below must fail in both cases because no detector
    // is attached.
    if (initialised)
        EXPECT_EQ(initLine, "usbinit successful\n");
    else
        EXPECT_EQ(initLine.rfind("usbinit error: ", 0), 0u) << initLine;

    testing::internal::CaptureStdout();
    EXPECT_FALSE(usb.openDevice());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error finding USB device\n");
    EXPECT_TRUE(usb.isClosed());
    EXPECT_THROW(usb.sendBytes("{}", 100ms), std::runtime_error);
    usb.serialClose();
}

TEST(UsbInterface, OpenDeviceClaimsBothInterfacesOrClosesWhatItOpened)
{
    const struct {
        const char* name;
        bool init;
        bool present;
        int driverActive[2];
        int claimResult[2];
        bool opened;
        const char* printed;
        std::vector<int> detached;
        std::vector<int> claimed;
        int closes;
    } cases[] = {
        {"no context", false, true, {0, 0}, {0, 0}, false, "Error finding USB device\n", {}, {}, 0},
        {"no device", true, false, {0, 0}, {0, 0}, false, "Error finding USB device\n", {}, {}, 0},
        {"claimed", true, true, {0, 0}, {0, 0}, true, "Device connected\n", {}, {0, 1}, 0},
        {"drivers detached", true, true, {1, LIBUSB_ERROR_NOT_SUPPORTED}, {0, 0}, true, "Device connected\n",
         {0, 1}, {0, 1}, 0},
        {"second claim fails", true, true, {0, 0}, {0, LIBUSB_ERROR_BUSY}, false, "Device connected\n", {},
         {0, 1}, 1},
        {"first claim fails", true, true, {0, 0}, {LIBUSB_ERROR_ACCESS, 0}, false, "Device connected\n", {},
         {0}, 1},
    };
    // Any nonzero driverActive value, including an error code such as LIBUSB_ERROR_NOT_SUPPORTED,
    // leads to a detach. Claiming stops at the first failure: with {ACCESS, 0} only interface 0 is
    // tried, and the handle is closed once. "Device connected" is printed even when a claim then
    // fails.
    for (const auto& c : cases) {
        auto fake = std::make_shared<FakeLibusb>();
        fake->devicePresent = c.present;
        std::copy(std::begin(c.driverActive), std::end(c.driverActive), fake->driverActive);
        std::copy(std::begin(c.claimResult), std::end(c.claimResult), fake->claimResult);
        TestUsb usb(fake);
        testing::internal::CaptureStdout();
        if (c.init)
            usb.init();
        testing::internal::GetCapturedStdout();

        testing::internal::CaptureStdout();
        EXPECT_EQ(usb.openDevice(), c.opened) << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << c.name;
        EXPECT_EQ(usb.isClosed(), !c.opened) << c.name;
        // Without a context openDevice does not try to open at all, so opens is 0 in the "no
        // context" case.
        EXPECT_EQ(fake->opens, c.init ? 1 : 0) << c.name;
        EXPECT_EQ(fake->detached, c.detached) << c.name;
        EXPECT_EQ(fake->claimed, c.claimed) << c.name;
        EXPECT_EQ(fake->closes, c.closes) << c.name;
        EXPECT_EQ(fake->misuse, 0) << c.name;
    }
}

TEST_F(OpenUsbInterface, CloseClosesTheDeviceOnceAndReopenDoesNotLeakAHandle)
{
    EXPECT_FALSE(usb.isClosed());
    testing::internal::CaptureStdout();
    // Reopening closes the open handle first, hence one close before any serialClose.
    EXPECT_TRUE(usb.openDevice()); // the open handle is closed first
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(fake->closes, 1);

    usb.serialClose();
    EXPECT_TRUE(usb.isClosed());
    // The second serialClose is a no-op: closes stays at 2, one from the reopen and one from the
    // first close.
    usb.serialClose();
    EXPECT_EQ(fake->closes, 2);
    EXPECT_EQ(fake->misuse, 0);
}

// 1100 bytes split into at most 512 per transfer: 512 + 512 + 76.
TEST_F(OpenUsbInterface, SendCutsTheTextIntoTransfersOfAtMost512Bytes)
{
    std::string text;
    for (int i = 0; i < 1100; ++i)
        text += static_cast<char>('a' + i % 26);
    usb.sendBytes(text, 250ms);
    usb.sendBytes("", 250ms); // nothing to transfer
    // A 0 ms time-out goes out as 1 ms, as checked on the fourth write.
    usb.sendBytes("x", 0ms);  // libusb's 0 would mean "wait for ever"

    ASSERT_EQ(fake->writes.size(), 4u);
    const std::size_t sizes[] = {512, 512, 76};
    std::string joined;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fake->writes[i].endpoint, 0x02);
        EXPECT_EQ(fake->writes[i].bytes.size(), sizes[i]);
        EXPECT_EQ(fake->writes[i].timeoutMs, 250u);
        joined += fake->writes[i].bytes;
    }
    EXPECT_EQ(joined, text);
    EXPECT_EQ(fake->writes[3].bytes, "x");
    EXPECT_EQ(fake->writes[3].timeoutMs, 1u);
}

// 1300 bytes would need three transfers. A failure code, or a count short of the chunk even with
// result 0, throws "usb IO error" and stops the remaining transfers.
TEST_F(OpenUsbInterface, FailedOrShortTransferThrowsAndSendsNoMore)
{
    const struct {
        const char* name;
        std::vector<int> results;
        std::vector<int> transferred;
        std::size_t transfers;
    } cases[] = {
        {"first transfer fails", {LIBUSB_ERROR_TIMEOUT}, {0}, 1},
        {"second transfer is short", {0, 0}, {512, 300}, 2},
        {"second transfer fails after moving some bytes", {0, LIBUSB_ERROR_IO}, {512, 512}, 2},
    };
    for (const auto& c : cases) {
        {
            // The fixture's fake is reused across cases, so the recorded writes are cleared and
            // the write scripts replaced per case.
            std::lock_guard<std::mutex> lock(fake->mutex);
            fake->writes.clear();
            fake->writeResults = c.results;
            fake->writeTransferred = c.transferred;
        }
        try {
            usb.sendBytes(std::string(1300, 'z'), 100ms);
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "usb IO error") << c.name;
        }
        EXPECT_EQ(fake->writes.size(), c.transfers) << c.name;
    }
}

// Throwing before any transfer keeps writes empty both before the first open and after a close.
TEST(UsbInterface, SendingWhileClosedFailsWithoutTouchingLibusb)
{
    auto fake = std::make_shared<FakeLibusb>();
    TestUsb usb(fake);
    EXPECT_THROW(usb.sendBytes("{}", 100ms), std::runtime_error); // never opened
    EXPECT_THROW(usb.send(std::make_shared<GetStateMsg>()), std::runtime_error);

    testing::internal::CaptureStdout();
    ASSERT_TRUE(usb.init() && usb.openDevice());
    testing::internal::GetCapturedStdout();
    usb.serialClose();
    EXPECT_THROW(usb.sendBytes("{}", 100ms), std::runtime_error); // closed again

    EXPECT_TRUE(fake->writes.empty());
    EXPECT_EQ(fake->misuse, 0);
}

// Traced: the first chunk is delivered; the IO error's "lost" is dropped; the time-out's bytes are
// delivered and complete OK; the empty overflow adds nothing; 512 spaces and the STATE text
// follow. The result is four chunks and two messages.
TEST_F(OpenUsbInterface, ReaderDeliversWhatTransfersMovedExceptOnIoErrors)
{
    const std::string full(512, ' ');
    {
        std::lock_guard<std::mutex> lock(fake->mutex);
        fake->script = {
            {0, "{\"type\":"},
            {LIBUSB_ERROR_IO, "lost"},        // not delivered
            {LIBUSB_ERROR_TIMEOUT, "\"OK\"}"}, // a time-out that moved bytes delivers them
            {LIBUSB_ERROR_OVERFLOW, ""},
            {0, full},
            {0, "{\"type\":\"STATE\"}"},
        };
    }
    auto delivered = Delivered::attach(usb);
    usb.startReading();
    // A second start is ignored. Two readers would split the scripted answers between them.
    usb.startReading(); // one reader only

    EXPECT_EQ(delivered->waitForMessages(2), (std::vector<MsgTypeEnum>{MsgTypeEnum::OK, MsgTypeEnum::STATE}));
    usb.serialClose();
    EXPECT_EQ(delivered->chunks, (std::vector<std::string>{"{\"type\":", "\"OK\"}", full, "{\"type\":\"STATE\"}"}));
    // Each read asks for 512 bytes with a 100 ms time-out.
    EXPECT_EQ(fake->readLength, 512);
    EXPECT_EQ(fake->readTimeoutMs, 100u);
    EXPECT_EQ(fake->misuse, 0);
}

// With Gone, every read fails at once. Fewer than 100 reads in a second shows the reader pauses
// between failures, and serialClose must still end it within 2 s.
TEST_F(OpenUsbInterface, ReaderDoesNotSpinWhenTheDeviceIsGone)
{
    {
        std::lock_guard<std::mutex> lock(fake->mutex);
        fake->idle = FakeLibusb::Idle::Gone; // every transfer fails at once
    }
    usb.startReading();
    std::this_thread::sleep_for(1s);
    int reads;
    {
        std::lock_guard<std::mutex> lock(fake->mutex);
        reads = fake->reads;
    }
    EXPECT_LT(reads, 100) << "the reader polls a vanished device without pause";

    const auto start = std::chrono::steady_clock::now();
    usb.serialClose();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_EQ(fake->misuse, 0);
}

TEST_F(OpenUsbInterface, StopReadingEndsTheReaderAndTheDeviceStaysOpen)
{
    usb.startReading();
    std::this_thread::sleep_for(50ms);
    // On a quiet line the current read lasts up to its 100 ms time-out in the fake, and
    // stopReading waits for it; the device handle is left open.
    usb.stopReading(); // the line is quiet: returns after the current transfer
    EXPECT_FALSE(usb.isClosed());

    {
        std::lock_guard<std::mutex> lock(fake->mutex);
        fake->script = {{0, "{\"type\":\"OK\"}"}};
    }
    auto delivered = Delivered::attach(usb);
    usb.startReading();
    EXPECT_EQ(delivered->waitForMessages(1), std::vector<MsgTypeEnum>{MsgTypeEnum::OK});
}

// The sender keeps sending 1100-byte texts, three transfers each, across the close. misuse 0 shows
// no transfer used the closed handle, and closes 1 shows the handle was closed only once.
TEST_F(OpenUsbInterface, SendsRacingACloseNeverUseAClosedHandle)
{
    usb.startReading();
    std::atomic_bool stop{false};
    std::thread sender([&] {
        while (!stop) {
            try {
                usb.sendBytes(std::string(1100, 'q'), 100ms);
            } catch (const std::runtime_error&) {
                // closed meanwhile
            }
        }
    });
    std::this_thread::sleep_for(20ms);
    usb.serialClose();
    std::this_thread::sleep_for(20ms);
    stop = true;
    sender.join();
    EXPECT_EQ(fake->closes, 1);
    EXPECT_EQ(fake->misuse, 0);
}
