// The cost of the receive path (framing, message reading and delivery) on a
// stream of realistic scan results, next to a bare JSON parse of the same
// texts, and the same stream cut into 1-byte chunks.

#include "all-msgs.h"
#include "char-buffer.h"
#include "freq-list.h"
#include "freq-mode.h"
#include "json-brace-counter.h"
#include "serial-interface-adapter.h"
#include "utils.h"

#include <benchmark/benchmark.h>

#include <random>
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

// One scan over the channels of a detector scanning the 1.2 GHz standard
// plan and the extended plans of the other three bands: 221 channels.
std::vector<float> channels()
{
    std::vector<float> out;
    for (auto mode : {FreqModeEnum::STD_1200, FreqModeEnum::EXT_2400, FreqModeEnum::EXT_4900, FreqModeEnum::EXT_5800})
        for (float f : FreqMode(mode).getFreqList()->getFreqs())
            out.push_back(f);
    return out;
}

struct Stream {
    std::vector<std::string> texts; // one SCAN_RESULT each
    std::string joined;             // the texts, each followed by a line feed
    std::size_t channelCount = 0;
};

const Stream& stream()
{
    static const Stream s = [] {
        Stream out;
        const auto freqs = channels();
        out.channelCount = freqs.size();
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> level(-100.0f, -40.0f);
        std::discrete_distribution<int> type({70, 12, 8, 8, 2}); // NONE, WIFI, DIG, FPV, BLOCK
        for (int m = 0; m < 64; ++m) {
            RecordList<FreqScanResult> records;
            for (float f : freqs) {
                const auto t = static_cast<SigTypeEnum>(type(rng));
                records.push_back(std::make_shared<FreqScanResult>(FreqScanResultBuilder()
                                                                       .freqMHz(f)
                                                                       .rssi(level(rng))
                                                                       .visible(t != SigTypeEnum::NONE)
                                                                       .type(t)
                                                                       .build()));
            }
            auto msg = ScanResultMsgBuilder().freqs(records).mask(m % 8 == 0).build();
            if (m % 8 == 0)
                msg.setMaskedModes({MasterFreqModeEnum::R_2400, MasterFreqModeEnum::R_5800});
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
