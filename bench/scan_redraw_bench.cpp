// The cost of one scan on the user-interface thread: a 221-channel scan of a
// Q5 detector filed into the history model, then the bar plot, level plot
// and history map of all four bands redrawn at the sizes of an 800 x 1000
// window, as the main page does after each scan.

#include "bar-scan-result-plot.h"
#include "config-msg.h"
#include "freq-plot.h"
#include "hist-view.h"
#include "history-list-model.h"
#include "scan-stream.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// An 800 x 1000 window: the menu takes about 360 pixels at the bottom, so
// each of the four bands' rows is 160 pixels high and one window wide.
constexpr int rowWidth = 800;
constexpr int rowHeight = 160;
constexpr int textSize = 10; // the theme's fontSizeTiny at 800 x 1000

template <class Item>
std::vector<std::unique_ptr<Item>> makeItems(int n)
{
    std::vector<std::unique_ptr<Item>> items;
    for (int i = 0; i < n; ++i) {
        auto item = std::make_unique<Item>();
        item->setWidth(rowWidth);
        item->setHeight(rowHeight);
        item->setBackgroundColor(QColor(0x81, 0x90, 0x9f));
        item->setTextSize(textSize);
        items.push_back(std::move(item));
    }
    return items;
}

void scanOnGuiThread(benchmark::State& state)
{
    HistoryListModel model;
    model.setConfig(MsgHolder(std::make_shared<ConfigMsg>(ConfigMsgBuilder().proto(ProtoEnum::Q5).build())));
    const int bands = model.rowCount();
    auto bars = makeItems<BarScanResultPlot>(bands);
    auto levels = makeItems<FreqPlot>(bands);
    auto maps = makeItems<HistView>(bands);
    for (auto& m : maps)
        m->setBorderColor(Qt::gray);
    QCoreApplication::sendPostedEvents(); // the size redraws

    std::vector<MsgHolder> scans;
    for (auto& msg : benchscan::scans(32))
        scans.emplace_back(std::make_shared<ScanResultMsg>(msg));
    std::size_t next = 0;
    for (auto _ : state) {
        model.acceptScanResult(scans[next++ % scans.size()]);
        for (int i = 0; i < bands; ++i) {
            const History history = model.getHistory(i);
            maps[static_cast<std::size_t>(i)]->setHistory(history);
            bars[static_cast<std::size_t>(i)]->setHistory(history);
            levels[static_cast<std::size_t>(i)]->setHistory(history);
        }
    }
    state.counters["bands"] = bands;
    state.counters["channels"] = static_cast<double>(benchscan::channels().size());
}
BENCHMARK(scanOnGuiThread)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
