// Feeds arbitrary bytes, cut into chunks at points derived from the input,
// through the receive path of a link (framing, message readers, delivery)
// and checks every delivered message: written back, read again and written
// once more, it must keep its type and give the same text.

#include "msg-to-json-parser.h"
#include "msg.h"
#include "serial-interface-adapter.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>

namespace {

// A transport whose reader is the fuzzer itself and whose clock the input sets.
class FuzzLink : public SerialInterfaceAdapter {
public:
    using SerialInterfaceAdapter::processNewData;

    std::string getName() override { return "fuzz"; }
    void serialClose() override {}
    bool isClosed() override { return false; }

    long long clock = 0;

protected:
    void sendBytes(buffer_t, std::chrono::milliseconds) override {}
    long long nowMs() override { return clock; }
};

// Swallows the link's log lines: they are produced but not printed.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c == EOF ? 0 : c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

[[noreturn]] void fail(const char* what, const std::string& first, const std::string& second)
{
    std::fprintf(stderr, "%s\n--- first:\n%s\n--- second:\n%s\n", what, first.c_str(), second.c_str());
    std::abort();
}

void checkRoundTrip(const std::shared_ptr<Msg>& msg)
{
    if (!msg)
        fail("empty message delivered", "", "");
    const std::string text = MsgToJsonParser::toJson(msg);
    const auto again = Msg::parseJson(text);
    if (!again)
        fail("written message does not read back", text, "");
    if (again->getType() != msg->getType())
        fail("message read back with another type", text, MsgToJsonParser::toJson(again));
    const std::string textAgain = MsgToJsonParser::toJson(again);
    if (textAgain != text)
        fail("message written twice gives different texts", text, textAgain);
}

// A small generator of chunk lengths and clock steps, seeded from the input.
struct SplitRng {
    std::uint64_t state;
    std::uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<std::uint32_t>(state >> 11);
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static NullBuffer sink;
    std::cout.rdbuf(&sink);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);

    // The split comes from the last bytes, so that a seed that is a plain
    // message text still reads as that text.
    std::uint64_t seed = 0x9E3779B97F4A7C15ull ^ size;
    for (std::size_t i = size >= 8 ? size - 8 : 0; i < size; ++i)
        seed = seed * 131 + data[i];
    SplitRng rng{seed | 1};
    // From one byte per chunk up to whole kilobytes.
    const std::uint32_t maxChunk = 1u << (rng.next() % 11);

    FuzzLink link;
    std::size_t logged = 0;
    link.setIoLogger(std::make_shared<std::function<void(std::string)>>([&](std::string s) { logged += s.size(); }));
    link.addListener(std::make_shared<std::function<void(std::shared_ptr<Msg>)>>(checkRoundTrip));

    std::size_t at = 0;
    while (at < size) {
        const std::size_t chunk = std::min<std::size_t>(size - at, 1 + rng.next() % maxChunk);
        // Mostly short pauses, sometimes long enough for a resynchronisation.
        link.clock += rng.next() % 4 == 0 ? rng.next() % 6000 : rng.next() % 50;
        link.processNewData(input.substr(at, chunk));
        at += chunk;
        if (link.getRecvBuffer().size() > at)
            fail("receive buffer holds more than was received", link.getRecvBuffer(), "");
    }
    if (logged != size)
        fail("I/O logger missed received bytes", std::to_string(logged), std::to_string(size));
    return 0;
}
