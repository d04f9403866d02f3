#pragma once

#include "ai-prior-msg.h"
#include "config-msg.h"
#include "master-freq-mode.h"
#include "serial-interface.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

// The simulator's scan engine: a worker thread that builds a random
// SCAN_RESULT from the current scan parameters every `delay` and hands it to
// the callback. The parameters follow the configuration and the AI prior.
//
// start(), stop() and the destructor are called from the controlling thread
// (the requesting thread of the simulator); the updates and getRandBattery()
// from any thread; the callback runs on the worker thread with `mx` held, so
// it must not call back into the scanner.
class Scanner {
public:
    explicit Scanner(MsgListener callback);
    // Stops and joins the worker.
    ~Scanner();

    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;

    // Takes the scan delay, level ceiling, channels, base chances and masked
    // bands from a configuration; an empty pointer changes nothing.
    void setByConfig(std::shared_ptr<ConfigMsg> config);
    // Scales the signal chances by the AI priority profile; an empty pointer
    // changes nothing.
    void setByAiPrior(std::shared_ptr<AiPriorMsg> aiPrior);
    // Toggles the mask flag reported in the scan results.
    void setMask();

    // Starts the worker unless it runs; prints "starting scan\n" every time.
    void start();
    // Ends the worker's pause at once and joins it; harmless when nothing
    // runs; prints "scanner stopped\n" every time.
    void stop();
    bool isActive();

    // A uniform battery level from 0 to 100.
    int getRandBattery();

    // The current scan parameters.
    std::chrono::milliseconds getDelay();
    int getRssiMax();
    int getWifiChance();
    int getDigChance();
    int getFpvChance();

private:
    // Runs one update under the update protocol: waits at most `delay` for
    // `available`, gives up silently when it stays false.
    template <class F>
    void update(F&& change);
    // The worker thread's loop.
    void run();
    // Builds one scan result and hands it to the callback; called by the
    // worker with `mx` held.
    void getScan();
    // True with probability p/101; called with `mx` held.
    bool chance(int p);

    std::vector<std::vector<float>> freqs; // channels in MHz, one list per enabled mode
    bool mask = false;
    std::vector<MasterFreqModeEnum> maskedMMs;
    // Defined before the first configuration: the BASE period, the ceiling
    // at full sensitivity, no signals.
    int rssiMax = -75;
    int wifi = 0;
    int dig = 0;
    int fpv = 0;
    std::chrono::milliseconds delay{1000};
    bool scanActive = false;
    // Guards `scanner` and serialises start() and stop(); held while joining,
    // which is safe because the worker never takes it.
    std::mutex runMx;
    std::shared_ptr<std::thread> scanner;
    // Notified after each scan and when stop() ends the worker's pause.
    std::condition_variable cv;
    // Guards every scan parameter above (freqs to scanActive), `available`
    // and the random engine.
    std::mutex mx;
    // False only while an update or a scan runs, which is always under `mx`.
    bool available = true;
    MsgListener callback;
    std::mt19937 engine;
};
