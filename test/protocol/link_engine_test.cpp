/*
 * Drives the serial link engine through a transport with no device. FakeLink overrides sending,
 * closing and the clock, and exposes the adapter's protected receive entry points, so tests push
 * byte chunks straight into processNewData. Each delivered message is turned back into JSON by
 * Recorder and compared with textOf of a built message. The tests cover chunk framing, logging of
 * unknown messages, the timed resynchronisation rules, listener order, removal and exceptions, and
 * transactions that send a request and wait for an answer of an accepted type. Several tests cross
 * threads, so FakeLink guards its record of sends with a mutex and a condition variable.
 */
#include "all-msgs.h"
#include "msg-to-json-parser.h"
#include "scan-stream.h"
#include "serial-interface-adapter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// A transport without a device: records what is sent, lets the test feed
// received chunks and set the clock.
class FakeLink : public SerialInterfaceAdapter {
public:
    using SerialInterfaceAdapter::fireError;
    using SerialInterfaceAdapter::fireMsg;
    using SerialInterfaceAdapter::processNewData;
    using SerialInterfaceAdapter::resetRecvBuffer;

    std::string getName() override { return "fake"; }
    // Only records the call so that isClosed can report it; nothing else in the fake reads closed.
    void serialClose() override { closed = true; }
    bool isClosed() override { return closed; }

    // Blocks until n texts were sent; all texts sent so far.
    std::vector<std::string> waitSent(std::size_t n)
    {
        // Waits on sentCv, which sendBytes notifies after each push, so a device thread acts only
        // once the request has been recorded; the copy returned is taken under the lock.
        std::unique_lock<std::mutex> lock(sentMutex);
        sentCv.wait(lock, [&] { return sent.size() >= n; });
        return sent;
    }
    // The timeout passed with the most recent send, or -1 ms if nothing has been sent, so tests
    // can check which timeout transaction and send passed on.
    std::chrono::milliseconds lastTimeout()
    {
        std::lock_guard<std::mutex> lock(sentMutex);
        return timeout;
    }

    // Milliseconds reported by nowMs. It never advances on its own: tests assign it before a chunk
    // to place that chunk in time for the resynchronisation rules.
    std::atomic<long long> clock{0};
    // Run by sendBytes on the sending thread after recording the text.
    std::function<void(const std::string&)> onSend;
    // When true, sendBytes still records the text and wakes waiters before it throws, so waitSent
    // sees the attempt; onSend is then not run.
    bool failSend = false;

protected:
    // Records under the lock, notifies outside it, then throws or runs onSend. An answer fed from
    // onSend is therefore delivered after the text is visible to waitSent, and still inside the
    // caller's send.
    void sendBytes(buffer_t bytes, std::chrono::milliseconds t) override
    {
        {
            std::lock_guard<std::mutex> lock(sentMutex);
            sent.push_back(bytes);
            timeout = t;
        }
        sentCv.notify_all();
        if (failSend)
            throw std::runtime_error("port gone");
        if (onSend)
            onSend(bytes);
    }
    // Reads the atomic clock set by the test.
    long long nowMs() override { return clock; }

private:
    bool closed = false;
    std::mutex sentMutex; // guards sent and timeout
    std::condition_variable sentCv;
    std::vector<std::string> sent;
    // -1 ms marks that no send has happened yet.
    std::chrono::milliseconds timeout{-1};
};

// A listener that keeps the written text of every message it gets.
struct Recorder {
    std::mutex mutex; // guards texts
    std::vector<std::string> texts;
    // The lambda captures this, so the Recorder must outlive every registration of its listener.
    // Texts are kept in delivery order as written by the same JSON writer that textOf uses.
    MsgListener listener = std::make_shared<std::function<void(std::shared_ptr<Msg>)>>([this](std::shared_ptr<Msg> m) {
        std::lock_guard<std::mutex> lock(mutex);
        texts.push_back(MsgToJsonParser::toJson(m));
    });
    std::vector<std::string> get()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return texts;
    }
};

// Expected text for a message value. It is wrapped in a shared_ptr and written exactly as Recorder
// writes delivered messages, so the tests compare two serialisations rather than raw wire text.
template <class M>
std::string textOf(M msg)
{
    return MsgToJsonParser::toJson(std::make_shared<M>(std::move(msg)));
}

// MsgListener is a shared pointer to a function. The tests remove listeners by pointer identity,
// so the returned pointer is what must be kept to remove the listener.
MsgListener makeListener(std::function<void(std::shared_ptr<Msg>)> f)
{
    return std::make_shared<std::function<void(std::shared_ptr<Msg>)>>(std::move(f));
}

void feedInChunks(FakeLink& link, const std::string& text, std::size_t chunk)
{
    // Feeds consecutive pieces of chunk bytes, the last possibly shorter; e.g. 10 bytes with chunk
    // 4 are fed as 4, 4 and 2. A chunk of zero would never advance.
    for (std::size_t at = 0; at < text.size(); at += chunk)
        link.processNewData(text.substr(at, chunk));
}

// ---- Receive path ----

class ChunkedDelivery : public testing::TestWithParam<std::size_t> {};

// The stream opens with a line break and a stray closing brace, and the FAIL text holds an escaped
// quote, brace, brace, quote inside its string. Framing must therefore skip text before the first
// object and track strings. Every split size must yield the same three messages, print nothing and
// leave the buffer empty.
TEST_P(ChunkedDelivery, DeliversEachObjectOnceWhateverTheSplit)
{
    const std::string failText = "{\"type\":\"FAIL\",\"respOn\":\"SET_MASK\",\"failMsg\":\"no \\\"}{\\\" here\"}";
    const std::string stream = "\r\nnoise}" + std::string("{\"type\":\"STATE\",\"battLvl\":77,\"bootload\":false}") +
                               "\n" + failText + "\n{\"type\":\"OK\",\"respOn\":\"CONFIG\"}\n";
    FakeLink link;
    Recorder rec;
    link.addListener(rec.listener);
    testing::internal::CaptureStdout();
    feedInChunks(link, stream, GetParam());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    EXPECT_THAT(rec.get(), testing::ElementsAre(textOf(StateMsgBuilder().battLvl(77).bootload(false).build()),
                                                textOf(FailMsgBuilder()
                                                           .respOn(MsgTypeEnum::SET_MASK)
                                                           .failMsg("no \"}{\" here")
                                                           .build()),
                                                textOf(OkMsgBuilder().respOn(MsgTypeEnum::CONFIG).build())));
    EXPECT_EQ(link.getRecvBuffer(), "");
}

// Chunk sizes from a single byte up to more than the whole stream.
INSTANTIATE_TEST_SUITE_P(ChunkSizes, ChunkedDelivery, testing::Values(1, 2, 3, 7, 16, 512));

TEST(ReceivePath, KeepsDeliveredObjectWhileNextIsPending)
{
    FakeLink link;
    Recorder rec;
    link.addListener(rec.listener);

    // Once the first object is delivered, the buffer is expected to hold it together with the
    // pending start of the next one. It is emptied only when nothing is pending, as checked after
    // the second chunk.
    link.processNewData("{\"type\":\"OK\"}\n{\"type\":\"ST");
    EXPECT_EQ(rec.get().size(), 1u);
    EXPECT_EQ(link.getRecvBuffer(), "{\"type\":\"OK\"}\n{\"type\":\"ST");

    link.processNewData("ATE\"}");
    EXPECT_THAT(rec.get(), testing::ElementsAre(textOf(OkMsg()), textOf(StateMsg())));
    EXPECT_EQ(link.getRecvBuffer(), "");
}

TEST(ReceivePath, LogsObjectsThatAreNoKnownMessage)
{
    FakeLink link;
    Recorder rec;
    link.addListener(rec.listener);
    CaptureStdout();
    // Five objects that are not known messages: an unknown type name, a numeric type, no type at
    // all, a trailing comma and a lowercase type name. Each is logged with its text and none
    // reaches a listener; only the later OK is delivered.
    link.processNewData("{\"type\":\"NOPE\"}{\"type\":7}{\"a\":{\"b\":1}}{\"type\":\"OK\",}{\"type\":\"config\"}");
    link.processNewData("{\"type\":\"OK\"}");
    EXPECT_EQ(GetCapturedStdout(), "[DVX31] received unknown msg: {\"type\":\"NOPE\"}\n"
                                   "[DVX31] received unknown msg: {\"type\":7}\n"
                                   "[DVX31] received unknown msg: {\"a\":{\"b\":1}}\n"
                                   "[DVX31] received unknown msg: {\"type\":\"OK\",}\n"
                                   "[DVX31] received unknown msg: {\"type\":\"config\"}\n");
    EXPECT_THAT(rec.get(), testing::ElementsAre(textOf(OkMsg())));
}

TEST(ReceivePath, ResetRecvBufferDropsTextOfEarlierPort)
{
    FakeLink link;
    Recorder rec;
    link.addListener(rec.listener);
    // An unfinished object from the previous port. Without the reset, its open brace and array
    // would swallow the STATE object that follows.
    link.processNewData("{\"type\":\"SCAN_RESULT\",\"freqs\":[{\"rssi\":");
    link.resetRecvBuffer();
    EXPECT_EQ(link.getRecvBuffer(), "");
    link.processNewData("{\"type\":\"STATE\"}");
    EXPECT_THAT(rec.get(), testing::ElementsAre(textOf(StateMsg())));
}

TEST(ReceivePath, IoLoggerGetsEveryChunk)
{
    FakeLink link;
    std::vector<std::string> logged;
    link.setIoLogger(std::make_shared<std::function<void(std::string)>>([&](std::string s) { logged.push_back(s); }));
    // The logger receives the raw chunks exactly as fed, not framed objects.
    link.processNewData("{\"ty");
    link.processNewData("pe\":\"OK\"}\n");
    EXPECT_THAT(logged, testing::ElementsAre("{\"ty", "pe\":\"OK\"}\n"));
}

TEST(ReceivePath, BufferStaysBoundedOnLongSplitStream)
{
    std::vector<std::shared_ptr<FreqScanResult>> freqs;
    // Forty channels make each scan text long, so many 37-byte chunks end inside one; i % 2
    // alternates visible.
    for (int i = 0; i < 40; ++i)
        freqs.push_back(std::make_shared<FreqScanResult>(
            FreqScanResultBuilder().freqMHz(5470.0f + 10 * i).rssi(-90.0f + i).visible(i % 2).type(SigTypeEnum::FPV).build()));
    const std::string scan = textOf(ScanResultMsgBuilder().freqs(freqs).mask(false).build());
    const std::string state = textOf(StateMsgBuilder().battLvl(50).build());
    std::string stream;
    const int messages = 2000;
    for (int i = 0; i < messages; ++i)
        stream += (i % 5 == 0 ? state : scan) + "\n";

    FakeLink link;
    std::size_t delivered = 0;
    link.addListener(makeListener([&](std::shared_ptr<Msg>) { ++delivered; }));
    const std::size_t chunk = 37; // so that chunk ends fall inside objects
    std::size_t largest = 0;
    for (std::size_t at = 0; at < stream.size(); at += chunk) {
        link.processNewData(stream.substr(at, chunk));
        largest = std::max(largest, link.getRecvBuffer().size());
    }
    // Every one of the 2000 messages must arrive exactly once despite the splits.
    EXPECT_EQ(delivered, static_cast<std::size_t>(messages));
    // At most the last delivered object, the pending one and a chunk.
    EXPECT_LE(largest, 2 * (scan.size() + 1) + chunk);
}

TEST(ReceivePath, ErrorResetsBufferAndTellsListeners)
{
    struct Errors : OnErrorListener {
        std::vector<std::string> seen;
        void onError(const std::exception* e) override { seen.push_back(e->what()); }
    };
    FakeLink link;
    auto errors = std::make_shared<Errors>();
    link.addOnErrorListener(errors);
    std::vector<std::string> logged;
    link.setIoLogger(std::make_shared<std::function<void(std::string)>>([&](std::string s) { logged.push_back(s); }));
    // Leaves a partial object pending so the test can see that the error clears it.
    link.processNewData("{\"type\":");

    const std::runtime_error failure("read failed");
    // fireError is expected to notify every error listener, empty the receive buffer and log an
    // error marker line through the IO logger.
    link.fireError(&failure);
    EXPECT_THAT(errors->seen, testing::ElementsAre("read failed"));
    EXPECT_EQ(link.getRecvBuffer(), "");
    EXPECT_EQ(logged.back(), "<<<error: read failed>>>\n");

    // After removal, a second error reaches no listener, so the count stays at one.
    link.removeOnErrorListener(errors);
    link.fireError(&failure);
    EXPECT_EQ(errors->seen.size(), 1u);
}

// ---- Resynchronisation ----

struct Step {
    // Value assigned to the fake clock before the chunk is fed.
    long long atMs;
    std::string chunk;
};

struct ResyncCase {
    const char* name;
    std::vector<Step> steps;
    std::string log;         // everything written to standard output
    std::string bufferAfter; // the receive buffer after the last step
};

// gtest uses this to print the parameter, so a failure shows the case name.
void PrintTo(const ResyncCase& c, std::ostream* os) { *os << c.name; }

// Feeds each chunk at its time on the link's clock.
void feed(FakeLink& link, const std::vector<Step>& steps)
{
    // Setting the clock before each chunk lets a case say when each piece of text arrived.
    for (const auto& step : steps) {
        link.clock = step.atMs;
        link.processNewData(step.chunk);
    }
}

class Resync : public testing::TestWithParam<ResyncCase> {};

// Age is measured from when the pending text began, not from the previous chunk. In
// IdleTimeBeforeNewTextDoesNotCount the pending object starts at 20000 and is 5000 ms old at
// 25000, so nothing is reset. In ClockRestartsAfterResync the new object starts at 5002 and is
// 5000 ms old at 10002.
TEST_P(Resync, LogsAndKeepsWhatTheRulesSay)
{
    FakeLink link;
    CaptureStdout();
    feed(link, GetParam().steps);
    EXPECT_EQ(GetCapturedStdout(), GetParam().log);
    EXPECT_EQ(link.getRecvBuffer(), GetParam().bufferAfter);
}

// Text pending exactly 5000 ms is kept, while 5001 ms triggers a resynchronisation. The buffer is
// then logged line by line with a debug prefix and a bar, and cut back to the last line end
// followed by a brace; CR LF and blanks or tabs around that line end still count. With no such
// boundary, and blanks alone or back-to-back objects are none, the whole buffer is emptied.
INSTANTIATE_TEST_SUITE_P(
    Cases, Resync,
    testing::Values(
        ResyncCase{"NotAfterExactly5000ms",
                   {{1000, "{\"type\":\"OK\"}\n{\"x\":"}, {6000, "1"}},
                   "",
                   "{\"type\":\"OK\"}\n{\"x\":1"},
        ResyncCase{"After5001msKeepsFromLastBoundary",
                   {{1000, "{\"type\":\"OK\"}\n{\"x\":"}, {6000, "1"}, {6001, "2"}},
                   "[DVX31] recvBuffer: \n"
                   "[DEBUG] [DVX31] |{\"type\":\"OK\"}\n"
                   "[DEBUG] [DVX31] |{\"x\":12\n"
                   "[DVX31] reset recv buffer by LAST_PARSED_TIMEOUT\n"
                   "[DVX31] afterRecvBuffer: \n"
                   "[DEBUG] [DVX31] |{\"x\":12\n",
                   "{\"x\":12"},
        // A detector that ends its lines with CR LF, or blanks and tabs
        // around the line end between the objects: the last object is still
        // found.
        ResyncCase{"CrLfBoundaryKeepsLastObject",
                   {{1000, "{\"type\":\"OK\"}\r\n{\"x\":"}, {6001, "2"}},
                   "[DVX31] recvBuffer: \n"
                   "[DEBUG] [DVX31] |{\"type\":\"OK\"}\r\n"
                   "[DEBUG] [DVX31] |{\"x\":2\n"
                   "[DVX31] reset recv buffer by LAST_PARSED_TIMEOUT\n"
                   "[DVX31] afterRecvBuffer: \n"
                   "[DEBUG] [DVX31] |{\"x\":2\n",
                   "{\"x\":2"},
        ResyncCase{"BlanksTabsAroundTheLineEndKeepLastObject",
                   {{1000, "{\"type\":\"OK\"}{\"a\":{\"b\":1} \t\r\n {\"x\":"}, {6001, "2"}},
                   "[DVX31] recvBuffer: \n"
                   "[DEBUG] [DVX31] |{\"type\":\"OK\"}{\"a\":{\"b\":1} \t\r\n"
                   "[DEBUG] [DVX31] | {\"x\":2\n"
                   "[DVX31] reset recv buffer by LAST_PARSED_TIMEOUT\n"
                   "[DVX31] afterRecvBuffer: \n"
                   "[DEBUG] [DVX31] |{\"x\":2\n",
                   "{\"x\":2"},
        // Without a line end between them, "}" and "{" may stand inside a
        // string: no restart there, nor between objects written back to back.
        ResyncCase{"BlanksAloneAreNoBoundary",
                   {{1000, "{\"type\":\"OK\"}\n{\"m\":\"a} {b\t}\t{c"}, {6001, "d"}},
                   "[DVX31] recvBuffer: \n"
                   "[DEBUG] [DVX31] |{\"type\":\"OK\"}\n"
                   "[DEBUG] [DVX31] |{\"m\":\"a} {b\t}\t{cd\n"
                   "[DVX31] reset recv buffer by LAST_PARSED_TIMEOUT\n"
                   "[DVX31] afterRecvBuffer: \n"
                   "[DEBUG] [DVX31] |{\"m\":\"a} {b\t}\t{cd\n",
                   "{\"m\":\"a} {b\t}\t{cd"},
        ResyncCase{"BackToBackObjectsAreNoBoundary",
                   {{1000, "{\"type\":\"OK\"}{\"b\":"}, {6001, "2"}},
                   "[DVX31] recvBuffer: \n"
                   "[DEBUG] [DVX31] |{\"type\":\"OK\"}{\"b\":2\n"
                   "[DVX31] reset recv buffer by LAST_PARSED_TIMEOUT\n"
                   "[DVX31] reset all recv buffer\n",
                   ""},
        ResyncCase{"WithoutBoundaryEmptiesAll",
                   {{0, "{\"a\":"}, {5001, "1\n"}},
                   "[DVX31] recvBuffer: \n"
                   "[DEBUG] [DVX31] |{\"a\":1\n"
                   "[DVX31] reset recv buffer by LAST_PARSED_TIMEOUT\n"
                   "[DVX31] reset all recv buffer\n",
                   ""},
        ResyncCase{"IdleTimeBeforeNewTextDoesNotCount",
                   {{0, "{\"type\":\"OK\"}"}, {20000, "{\"a\":"}, {25000, "1"}},
                   "",
                   "{\"a\":1"},
        ResyncCase{"ClockRestartsAfterResync",
                   {{0, "{\"a\":"}, {5001, "1"}, {5002, "{\"b\":"}, {10002, "2"}},
                   "[DVX31] recvBuffer: \n"
                   "[DEBUG] [DVX31] |{\"a\":1\n"
                   "[DVX31] reset recv buffer by LAST_PARSED_TIMEOUT\n"
                   "[DVX31] reset all recv buffer\n",
                   "{\"b\":2"}),
    [](const testing::TestParamInfo<ResyncCase>& info) { return info.param.name; });

// A line feed read on its own after its object, then a quiet spell longer
// than the resynchronisation age: the next object, arriving in pieces, must
// not be taken for stale text.
TEST(ReceivePath, NoiseBetweenObjectsDoesNotAgeTheNextObject)
{
    FakeLink link;
    Recorder rec;
    link.addListener(rec.listener);
    CaptureStdout();
    link.clock = 0;
    // The OK is delivered at time 0, while the lone line feed and the noise stay as stray text.
    // The STATE then arrives in two pieces at 60000 ms, and the test expects no resynchronisation
    // log and both messages delivered.
    link.processNewData("{\"type\":\"OK\"}");
    link.processNewData("\n");
    link.processNewData("noise");
    link.clock = 60000;
    link.processNewData("{\"type\":\"ST");
    link.processNewData("ATE\"}");
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_THAT(rec.get(), testing::ElementsAre(textOf(OkMsg()), textOf(StateMsg())));
}

// Noise between messages: a lone quote, a top-level string, control bytes,
// the cut-off rest of a message. Every message after it is delivered, the
// stream split in two at every byte and fed one byte at a time.
struct NoiseCase {
    const char* name;
    std::string noise;
};

void PrintTo(const NoiseCase& c, std::ostream* os) { *os << c.name; }

class NoiseBetweenMessages : public testing::TestWithParam<NoiseCase> {};

TEST_P(NoiseBetweenMessages, EveryMessageAfterItIsDelivered)
{
    const std::string ok = textOf(OkMsg());
    const std::string state = textOf(StateMsgBuilder().battLvl(57).build());
    const std::string config = textOf(ConfigMsgBuilder().proto(ProtoEnum::Q5).build());
    // The noise sits between OK and STATE, and STATE is followed by a line feed and CONFIG, so all
    // three must be recovered around it.
    const std::string stream = ok + GetParam().noise + state + "\n" + config;
    const std::vector<std::string> expected{ok, state, config};

    // Each call uses a fresh link and discards stdout, because noise may be logged as unknown
    // text; only the delivered list is compared.
    auto deliveredWith = [&](const std::vector<std::string>& chunks) {
        FakeLink link;
        Recorder rec;
        link.addListener(rec.listener);
        CaptureStdout();
        for (const auto& chunk : chunks)
            link.processNewData(chunk);
        GetCapturedStdout();
        return rec.get();
    };
    // at runs up to and including the size, so both the empty first piece and the empty second
    // piece are tried.
    for (std::size_t at = 0; at <= stream.size(); ++at)
        ASSERT_EQ(deliveredWith({stream.substr(0, at), stream.substr(at)}), expected) << "split at " << at;
    std::vector<std::string> bytes;
    // One byte per chunk puts a chunk boundary at every position of a single stream.
    for (char c : stream)
        bytes.emplace_back(1, c);
    EXPECT_EQ(deliveredWith(bytes), expected);
}

// The control-byte noise contains a NUL, hence the explicit length of 5 when it is built.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoiseBetweenMessages,
    testing::Values(NoiseCase{"LoneQuote", "\""}, NoiseCase{"LoneQuoteAfterLineEnd", "\r\n\"\n"},
                    NoiseCase{"TopLevelString", "\n\"a {string} \\\" with a brace\"\n"},
                    NoiseCase{"ClosingBracesAndQuotes", "}}\"}\"\""},
                    NoiseCase{"ControlBytes", std::string("\x03\x1a\x1c\0\xff", 5)},
                    NoiseCase{"CutOffRestOfScan", "WIFI\"},{\"freq\":2412,\"type\":\"WIFI\"}],\"type\":\"SCAN_RESULT\"}\n"}),
    [](const testing::TestParamInfo<NoiseCase>& info) { return info.param.name; });

// The same through the whole receive path for a real 221-channel scan result
// cut at many offsets: its cut-off channel records are dropped as unknown
// texts and the STATE after it is delivered.
TEST(ReceivePath, StateAfterScanCutAnywhereIsDelivered)
{
    // benchscan::scans(1) supplies one scan message. Its text is cut from the front every 7 bytes,
    // so the remainder usually starts inside a record, a string or a number.
    const std::string scan = textOf(benchscan::scans(1).front());
    const std::string state = textOf(StateMsgBuilder().battLvl(57).build());
    for (std::size_t cut = 0; cut < scan.size(); cut += 7) {
        FakeLink link;
        Recorder rec;
        link.addListener(rec.listener);
        CaptureStdout();
        // Fed in 512-byte chunks with a line feed between the cut scan and the STATE.
        feedInChunks(link, scan.substr(cut) + "\n" + state, 512);
        GetCapturedStdout();
        const auto got = rec.get();
        ASSERT_FALSE(got.empty()) << "cut at " << cut;
        ASSERT_EQ(got.back(), state) << "cut at " << cut;
        ASSERT_LE(got.size(), 2u) << "cut at " << cut; // the scan itself only when cut before its brace
    }
}

TEST(ReceivePath, ResyncRecoversFramingAfterUnclosedObject)
{
    FakeLink link;
    Recorder rec;
    link.addListener(rec.listener);
    CaptureStdout();
    // The first object never closes, so the OK after the line end is framed as part of it and
    // nothing is delivered at time 0. At 5001 ms the resynchronisation keeps the text from the
    // last line end before a brace, which is the pending STATE, and the closing brace at 5002
    // completes it; the OK is lost.
    feed(link, {{0, "{\"bad\":1\n{\"type\":\"OK\"}\n{\"type\":\"STATE\""}, {5001, ",\"battLvl\":5"}, {5002, "}"}});
    EXPECT_EQ(GetCapturedStdout(), "[DVX31] recvBuffer: \n"
                                   "[DEBUG] [DVX31] |{\"bad\":1\n"
                                   "[DEBUG] [DVX31] |{\"type\":\"OK\"}\n"
                                   "[DEBUG] [DVX31] |{\"type\":\"STATE\",\"battLvl\":5\n"
                                   "[DVX31] reset recv buffer by LAST_PARSED_TIMEOUT\n"
                                   "[DVX31] afterRecvBuffer: \n"
                                   "[DEBUG] [DVX31] |{\"type\":\"STATE\",\"battLvl\":5\n");
    EXPECT_THAT(rec.get(), testing::ElementsAre(textOf(StateMsgBuilder().battLvl(5).build())));
}

// A detector that stalls inside a text holding "} {": framing restarts at
// the object the text belongs to, so the object ends where it should and the
// requests after it arrive.
TEST(ReceivePath, StallInsideAStringHoldingBracesKeepsTheMessagesAfterIt)
{
    FakeLink link;
    Recorder rec;
    link.addListener(rec.listener);
    const std::string getState = textOf(GetStateMsg());
    CaptureStdout();
    // At 5001 the pending FAIL is old enough for a resynchronisation. Its string holds a closing
    // and an opening brace with no line end between them, so the restart point is the line end
    // before the FAIL object. The closing quote at 5002 then ends the string, and the FAIL and
    // both GET_STATE objects arrive.
    feed(link, {{0, "{\"type\":\"OK\"}\n{\"type\":\"FAIL\",\"respOn\":\"SCAN\",\"failMsg\":\"a} {b"},
                {5001, "c"},
                {5002, "\",\"x\":1}\n" + getState + "\n" + getState}});
    GetCapturedStdout();
    EXPECT_THAT(rec.get(),
                testing::ElementsAre(textOf(OkMsg()),
                                     textOf(FailMsgBuilder().respOn(MsgTypeEnum::SCAN).failMsg("a} {bc").build()),
                                     getState, getState));
}

// ---- Listeners ----

TEST(Listeners, CalledInOrderAndRemovedByPointerIncludingDuplicates)
{
    FakeLink link;
    std::vector<std::string> calls;
    auto a = makeListener([&](std::shared_ptr<Msg>) { calls.push_back("a"); });
    auto b = makeListener([&](std::shared_ptr<Msg>) { calls.push_back("b"); });
    link.addListener(a);
    link.addListener(b);
    // a is added twice and is called twice, in the order of adding.
    link.addListener(a);
    link.processNewData("{\"type\":\"OK\"}");
    EXPECT_THAT(calls, testing::ElementsAre("a", "b", "a"));

    // A different pointer holding an equal function removes nothing.
    link.removeListener(std::make_shared<std::function<void(std::shared_ptr<Msg>)>>(*a));
    // Removing by the original pointer drops both entries of a, leaving only b.
    link.removeListener(a);
    calls.clear();
    link.processNewData("{\"type\":\"OK\"}");
    EXPECT_THAT(calls, testing::ElementsAre("b"));
}

struct ThrowCase {
    const char* name;
    std::function<void()> thrower;
    // Expected log line for one throw; the listener throws once for each message.
    std::string line;
};

void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }

class ThrowingListener : public testing::TestWithParam<ThrowCase> {};

TEST_P(ThrowingListener, IsLoggedAndLaterListenersStillRun)
{
    FakeLink link;
    Recorder rec;
    // The throwing listener is added first, so a count of three in rec shows that later listeners
    // still run after each throw.
    link.addListener(makeListener([&](std::shared_ptr<Msg>) { GetParam().thrower(); }));
    link.addListener(rec.listener);
    CaptureStdout();
    // Two objects in one chunk and one in the next give three deliveries and three log lines.
    link.processNewData("{\"type\":\"OK\"}{\"type\":\"STATE\"}");
    link.processNewData("{\"type\":\"SCAN\"}");
    EXPECT_EQ(GetCapturedStdout(), GetParam().line + GetParam().line + GetParam().line);
    EXPECT_EQ(rec.get().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ThrowingListener,
    testing::Values(ThrowCase{"StdException", [] { throw std::runtime_error("boom"); },
                              "[ERROR] [DVX31] listener error: boom\n"},
                    ThrowCase{"NonStdThrow", [] { throw 42; }, "[ERROR] [DVX31] listener error: unknown exception\n"}),
    [](const testing::TestParamInfo<ThrowCase>& info) { return info.param.name; });

TEST(Listeners, ListenerMayRemoveItselfAndOthersWhileRunning)
{
    FakeLink link;
    std::vector<std::string> calls;
    MsgListener self, later;
    // The lambda captures self and later by reference, so it sees later's value when it runs, not
    // when it was made.
    self = makeListener([&](std::shared_ptr<Msg>) {
        calls.push_back("self");
        link.removeListener(self);
        link.removeListener(later);
    });
    later = makeListener([&](std::shared_ptr<Msg>) { calls.push_back("later"); });
    link.addListener(self);
    link.addListener(later);
    // Two OK objects in one chunk: the second finds no listener left to call.
    link.processNewData("{\"type\":\"OK\"}{\"type\":\"OK\"}");
    // The later listener, removed before its turn, is not called either.
    EXPECT_THAT(calls, testing::ElementsAre("self"));
}

TEST(Listeners, RemoveWaitsForRunningCallOnAnotherThread)
{
    FakeLink link;
    std::promise<void> entered, release;
    std::atomic<bool> finished{false};
    // entered tells the test that the listener is running on the reader thread; release holds it
    // there until the test has started removal.
    auto slow = makeListener([&](std::shared_ptr<Msg>) {
        entered.set_value();
        release.get_future().wait();
        // Sleeping after release widens the window in which a remove that did not wait would read
        // finished as false.
        std::this_thread::sleep_for(20ms);
        finished = true;
    });
    link.addListener(slow);
    std::thread reader([&] { link.processNewData("{\"type\":\"OK\"}"); });
    entered.get_future().wait();

    std::atomic<bool> removed{false};
    bool finishedWhenRemoved = false;
    std::thread remover([&] {
        link.removeListener(slow);
        finishedWhenRemoved = finished;
        removed = true;
    });
    // The listener is still blocked during these 200 ms, so removeListener must not have returned
    // yet.
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(removed) << "removeListener returned while the listener was running";
    release.set_value();
    remover.join();
    reader.join();
    // finished is read right after removeListener returns, so true means that removal waited for
    // the running call to end.
    EXPECT_TRUE(finishedWhenRemoved);
}

// ---- Transactions ----

TEST(Transaction, SendsTextAsItIsAndReturnsAnswerFromReader)
{
    FakeLink link;
    // The device answers only after the request is recorded: first with an OK, which is not an
    // accepted type, then with the STATE.
    std::thread device([&] {
        link.waitSent(1);
        link.processNewData("{\"type\":\"OK\"}"); // not an accepted type
        link.processNewData("{\"type\":\"STATE\",\"battLvl\":42}");
    });
    // The transaction is expected to return the STATE, send the request text unchanged and pass 10
    // s to sendBytes.
    auto answer = link.transaction(std::make_shared<GetStateMsg>(), 10s, {MsgTypeEnum::STATE});
    device.join();
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->getType(), MsgTypeEnum::STATE);
    EXPECT_EQ(std::static_pointer_cast<StateMsg>(answer)->getBattLvl(), 42);
    EXPECT_THAT(link.waitSent(1), testing::ElementsAre(textOf(GetStateMsg())));
    EXPECT_EQ(link.lastTimeout(), 10s);
}

TEST(Transaction, FirstMessageOfAnyAcceptedTypeIsTheAnswer)
{
    FakeLink link;
    // The answer is delivered from inside sendBytes, before the send returns, so the transaction's
    // listener must already be registered when the request goes out.
    link.onSend = [&](const std::string&) {
        link.processNewData("{\"type\":\"SCAN_RESULT\",\"mask\":true}");
    };
    // MsgType::values() lists every type, so the first message of any type is the answer.
    std::vector<MsgTypeEnum> all = MsgType::values();
    auto answer = link.transaction(std::make_shared<GetStateMsg>(), 10s, all);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->getType(), MsgTypeEnum::SCAN_RESULT);
}

struct TimeoutCase {
    const char* name;
    std::chrono::milliseconds timeout;
    std::vector<MsgTypeEnum> types;
    bool answerDuringSend;
    bool expectAnswer;
};

void PrintTo(const TimeoutCase& c, std::ostream* os) { *os << c.name; }

class TransactionTimeout : public testing::TestWithParam<TimeoutCase> {};

TEST_P(TransactionTimeout, ReturnsOnlyWhatArrivedWhileRegistered)
{
    const auto& c = GetParam();
    FakeLink link;
    // With answerDuringSend, the STATE arrives synchronously inside the send.
    if (c.answerDuringSend)
        link.onSend = [&](const std::string&) { link.processNewData("{\"type\":\"STATE\"}"); };
    CaptureStdout();
    auto answer = link.transaction(std::make_shared<GetStateMsg>(), c.timeout, c.types);
    EXPECT_EQ(GetCapturedStdout(), "");
    // A zero timeout still returns an answer that arrived during the send, while an empty type
    // list never matches even when a STATE arrives.
    EXPECT_EQ(answer != nullptr, c.expectAnswer);
    // Delivered after the transaction: its listener is gone.
    Recorder rec;
    link.addListener(rec.listener);
    link.processNewData("{\"type\":\"STATE\"}");
    // Only the new Recorder sees this STATE, which shows that the transaction's listener has been
    // removed.
    EXPECT_EQ(rec.get().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TransactionTimeout,
    testing::Values(TimeoutCase{"EmptyTypeListTimesOut", 50ms, {}, true, false},
                    TimeoutCase{"NoAnswerTimesOut", 50ms, {MsgTypeEnum::STATE}, false, false},
                    TimeoutCase{"ZeroTimeoutWithAnswerDuringSend", 0ms, {MsgTypeEnum::STATE}, true, true},
                    TimeoutCase{"ZeroTimeoutWithoutAnswer", 0ms, {MsgTypeEnum::STATE}, false, false}),
    [](const testing::TestParamInfo<TimeoutCase>& info) { return info.param.name; });

TEST(Transaction, FailedSendIsLoggedWithNumberAndStillWaits)
{
    FakeLink link;
    link.failSend = true;
    CaptureStdout();
    // Each failed send is logged with a transaction number counting from 1 on this link, and the
    // call still waits out its 10 ms and returns null.
    EXPECT_FALSE(link.transaction(std::make_shared<GetStateMsg>(), 10ms, {MsgTypeEnum::STATE}));
    EXPECT_FALSE(link.transaction(std::make_shared<GetConfigMsg>(), 10ms, {MsgTypeEnum::CONFIG}));
    EXPECT_EQ(GetCapturedStdout(), "[ERROR] [DVX31] transaction 1 send ERROR: port gone\n"
                                   "[ERROR] [DVX31] transaction 2 send ERROR: port gone\n");
}

TEST(Transaction, SendWithoutTimeoutUsesSendTimeout)
{
    FakeLink link;
    // send without a timeout is expected to pass SEND_TIMEOUT to sendBytes.
    link.send(std::make_shared<ScanMsg>(ScanMsgBuilder().scan(true).build()));
    EXPECT_THAT(link.waitSent(1), testing::ElementsAre(textOf(ScanMsgBuilder().scan(true).build())));
    EXPECT_EQ(link.lastTimeout(), SerialInterfaceAdapter::SEND_TIMEOUT);
}

// Answers arriving just as transactions time out: the waiter and the
// delivering thread must not block each other.
TEST(Transaction, RacingDeliveryNeitherDeadlocksNorLosesListeners)
{
    FakeLink link;
    std::atomic<bool> stop{false};
    // Delivers STATE in a tight loop while transactions with timeouts of 0, 1 and 2 ms start and
    // end, so registration, delivery and removal overlap.
    std::thread device([&] {
        while (!stop)
            link.processNewData("{\"type\":\"STATE\"}\n");
    });
    int answered = 0;
    for (int i = 0; i < 300; ++i)
        if (link.transaction(std::make_shared<GetStateMsg>(), std::chrono::milliseconds(i % 3), {MsgTypeEnum::STATE}))
            ++answered;
    stop = true;
    device.join();
    // Some answers must arrive; otherwise the test relies on all 300 transactions finishing
    // without a deadlock.
    EXPECT_GT(answered, 0);
}

} // namespace
