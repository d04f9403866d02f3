// The cost of the receive path (framing, message reading and delivery) on a
// stream of realistic scan results, next to a bare JSON parse of the same
// texts, and the same stream cut into 1-byte chunks.

#include "char-buffer.h"
#include "json-brace-counter.h"
#include "serial-interface-adapter.h"
#include "scan-stream.h"
#include "utils.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// A transport whose reader is the benchmark loop.
class BenchLink : public SerialInterfaceAdapter {
public:
    using SerialInterfaceAdapter::processNewData;
    std::string getName() override { return "bench"; }
    void serialClose() override {}
    bool isClosed() override { return false; }

protected:
    void sendBytes(buffer_t, std::chrono::milliseconds) override {}
};

// The same with a clock that is never read, to show what the monotonic
// clock read per chunk costs.
class FixedClockLink : public BenchLink {
protected:
    long long nowMs() override { return 0; }
};

struct Stream {
    std::vector<std::string> texts; // one SCAN_RESULT each
    std::string joined;             // the texts, each followed by a line feed
    std::size_t channelCount = 0;
};

const Stream& stream()
{
    static const Stream s = [] {
        Stream out;
        const auto msgs = benchscan::scans(64);
        out.channelCount = benchscan::channels().size();
        for (const auto& msg : msgs) {
            out.texts.push_back(msg.parseMsg());
            out.joined += out.texts.back() + "\n";
        }
        return out;
    }();
    return s;
}

void report(benchmark::State& state)
{
    const auto& s = stream();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.joined.size()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * s.texts.size()));
    state.counters["channels"] = static_cast<double>(s.channelCount);
    state.counters["msgBytes"] = static_cast<double>(s.joined.size() / s.texts.size());
}

// Framing, reading and delivery to one listener, in chunks of range(0) bytes.
template <class Link>
void receivePath(benchmark::State& state)
{
    const auto& s = stream();
    const std::size_t chunk = static_cast<std::size_t>(state.range(0));
    std::vector<std::string> chunks;
    for (std::size_t at = 0; at < s.joined.size(); at += chunk)
        chunks.push_back(s.joined.substr(at, chunk));

    Link link;
    std::size_t delivered = 0;
    link.addListener(std::make_shared<std::function<void(std::shared_ptr<Msg>)>>(
        [&](std::shared_ptr<Msg> m) { delivered += m != nullptr; }));
    for (auto _ : state)
        for (const auto& c : chunks)
            link.processNewData(c);
    if (delivered != state.iterations() * s.texts.size())
        state.SkipWithError("messages lost");
    report(state);
}
void BM_ReceivePath(benchmark::State& state) { receivePath<BenchLink>(state); }
BENCHMARK(BM_ReceivePath)->Arg(512)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ReceivePathFixedClock(benchmark::State& state) { receivePath<FixedClockLink>(state); }
BENCHMARK(BM_ReceivePathFixedClock)->Arg(512)->Arg(1)->Unit(benchmark::kMicrosecond);

// The yardstick: nlohmann::json::parse of each message text.
void BM_BareParse(benchmark::State& state)
{
    const auto& s = stream();
    for (auto _ : state)
        for (const auto& t : s.texts)
            benchmark::DoNotOptimize(nlohmann::json::parse(t));
    report(state);
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMicrosecond);

// The pieces of the receive path, to see where the time goes.

// Framing alone: brace counter and receive buffer, 512-byte chunks.
void BM_FramingOnly(benchmark::State& state)
{
    const auto& s = stream();
    for (auto _ : state) {
        JsonBraceCounter counter;
        CharBuffer buffer;
        for (std::size_t at = 0; at < s.joined.size(); at += 512) {
            const std::size_t n = std::min<std::size_t>(512, s.joined.size() - at);
            buffer.write(s.joined.data() + at, n);
            auto objects = counter.write(s.joined.data() + at, n);
            if (!objects.empty()) {
                benchmark::DoNotOptimize(buffer.view().substr(objects.back().first));
                buffer.reset();
                counter.reset();
            }
        }
    }
    report(state);
}
BENCHMARK(BM_FramingOnly)->Unit(benchmark::kMicrosecond);

// The library's JSON reading (depth-limited DOM) without building messages.
void BM_GetObject(benchmark::State& state)
{
    const auto& s = stream();
    for (auto _ : state)
        for (const auto& t : s.texts)
            benchmark::DoNotOptimize(Utils::getObject(t));
    report(state);
}
BENCHMARK(BM_GetObject)->Unit(benchmark::kMicrosecond);

// Reading into messages: JSON reading and message building.
void BM_MsgParseJson(benchmark::State& state)
{
    const auto& s = stream();
    for (auto _ : state)
        for (const auto& t : s.texts)
            benchmark::DoNotOptimize(Msg::parseJson(t));
    report(state);
}
BENCHMARK(BM_MsgParseJson)->Unit(benchmark::kMicrosecond);

} // namespace
