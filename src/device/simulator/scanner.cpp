/*
 * Simulates a detector's scanning. A worker thread started by start() builds a random SCAN_RESULT
 * once per delay and passes it to the callback. setByConfig, setByAiPrior and setMask change the
 * parameters between scans. The parameters, the random engine and the available flag are guarded
 * by mx, while runMx serialises start and stop.
 */
#include "scanner.h"

#include "freq-list.h"
#include "freq-scan-result.h"
#include "proto.h"
#include "scan-result-msg.h"

#include <algorithm>
#include <iostream>
#include <limits>

// The engine is seeded once from random_device, so each run gives a different sequence.
Scanner::Scanner(MsgListener callback) : callback(std::move(callback)), engine(std::random_device{}()) {}

Scanner::~Scanner()
{
    stop();
}

template <class F>
void Scanner::update(F&& change)
{
    std::unique_lock<std::mutex> lock(mx);
    if (!cv.wait_for(lock, delay, [this] { return available; }))
        return;
    available = false;
    change();
    available = true;
}

void Scanner::setByConfig(std::shared_ptr<ConfigMsg> config)
{
    if (!config)
        return;
    update([&] {
        switch (config->getMode()) {
        case DetModeEnum::ECO:
            delay = std::chrono::milliseconds(5000);
            break;
        case DetModeEnum::BASE:
            delay = std::chrono::milliseconds(1000);
            break;
        case DetModeEnum::AUTO:
            delay = std::chrono::milliseconds(2000);
            break;
        case DetModeEnum::CONT:
            delay = std::chrono::milliseconds(500);
            break;
        }

        // Each attenuation step lowers the ceiling by 3 dB, down to the noise
        // floor; computed wide so that no attenuation value overflows.
        long long ceiling = -75LL - 3LL * config->getAtten();
        // Attenuation 0 gives -75, and attenuation 5 gives -90. Attenuation 10 or more stays at
        // the -105 floor. A negative attenuation raises the ceiling above -75.
        rssiMax = static_cast<int>(std::clamp<long long>(ceiling, -105, std::numeric_limits<int>::max()));

        freqs.clear();
        for (FreqModeEnum mode : config->getRanges())
            freqs.push_back(FreqMode(mode).getFreqList()->getFreqs());

        wifi = config->getWifiDet() ? 5 : 0;
        dig = config->getUavDet() ? 5 : 0;
        fpv = 5;
        // With no channels, every chance is zeroed. setByAiPrior then keeps wifi and dig at 0 but
        // sets fpv back to 5.
        if (freqs.empty())
            wifi = dig = fpv = 0;

        // Bands once reported as masked stay so.
        auto ranges = config->getRanges();
        for (MasterFreqModeEnum band : Proto(config->getProto()).getMasterModes()) {
            auto modes = MasterFreqMode(band).getModes();
            // A band counts as enabled when any of its frequency modes is among the configured
            // ranges.
            bool enabled = std::any_of(modes.begin(), modes.end(), [&](FreqModeEnum m) {
                return std::find(ranges.begin(), ranges.end(), m) != ranges.end();
            });
            // maskedMMs is only ever added to, and it holds each band at most once.
            if (enabled && std::find(maskedMMs.begin(), maskedMMs.end(), band) == maskedMMs.end())
                maskedMMs.push_back(band);
        }
    });
}

void Scanner::setByAiPrior(std::shared_ptr<AiPriorMsg> aiPrior)
{
    if (!aiPrior)
        return;
    update([&] {
        // Back to the base chances; a chance switched off stays off.
        if (wifi != 0)
            wifi = 5;
        if (dig != 0)
            dig = 5;
        fpv = 5;
        switch (aiPrior->getAiPrior()) {
        case AiPriorEnum::AUTO:
            wifi *= 2;
            fpv *= 2;
            break;
        case AiPriorEnum::DEFAULT:
            break;
        case AiPriorEnum::FIELD:
            wifi *= 4;
            dig *= 2;
            fpv *= 3;
            break;
        case AiPriorEnum::CITY:
            dig *= 2;
            fpv *= 2;
            break;
        case AiPriorEnum::NONE:
            wifi *= 2;
            break;
        }
    });
}

void Scanner::setMask()
{
    update([this] { mask = !mask; });
}

void Scanner::start()
{
    std::cout << "starting scan\n";
    std::lock_guard<std::mutex> run(runMx);
    {
        std::lock_guard<std::mutex> lock(mx);
        if (scanActive && scanner)
            return;
    }
    // A worker that ended but was never joined is joined here before the pointer is replaced.
    // Destroying a joinable std::thread would terminate the program.
    if (scanner && scanner->joinable())
        scanner->join();
    {
        std::lock_guard<std::mutex> lock(mx);
        scanActive = true;
    }
    scanner = std::make_shared<std::thread>(&Scanner::run, this);
}

void Scanner::stop()
{
    {
        std::lock_guard<std::mutex> run(runMx);
        {
            std::lock_guard<std::mutex> lock(mx);
            scanActive = false;
        }
        // Wakes the worker out of its pause.
        cv.notify_all();
        if (scanner && scanner->joinable())
            scanner->join();
    }
    std::cout << "scanner stopped\n";
}

bool Scanner::isActive()
{
    std::lock_guard<std::mutex> lock(mx);
    return scanActive;
}

int Scanner::getRandBattery()
{
    std::lock_guard<std::mutex> lock(mx);
    return std::uniform_int_distribution<int>(0, 100)(engine);
}

std::chrono::milliseconds Scanner::getDelay()
{
    std::lock_guard<std::mutex> lock(mx);
    return delay;
}

int Scanner::getRssiMax()
{
    std::lock_guard<std::mutex> lock(mx);
    return rssiMax;
}

int Scanner::getWifiChance()
{
    std::lock_guard<std::mutex> lock(mx);
    return wifi;
}

int Scanner::getDigChance()
{
    std::lock_guard<std::mutex> lock(mx);
    return dig;
}

int Scanner::getFpvChance()
{
    std::lock_guard<std::mutex> lock(mx);
    return fpv;
}

void Scanner::run()
{
    std::unique_lock<std::mutex> lock(mx);
    while (scanActive) {
        if (cv.wait_for(lock, delay, [this] { return available; })) {
            available = false;
            getScan();
            available = true;
            // The lock is dropped for the notify so that a waiting update can take mx at once. It
            // is then taken again for the pause.
            lock.unlock();
            cv.notify_all();
            lock.lock();
            // The pause; the mutex is released while waiting, and stop()
            // ends it at once.
            cv.wait_for(lock, delay, [this] { return !scanActive; });
        }
    }
}

bool Scanner::chance(int p)
{
    // p 5 is true for draws 0 to 4, which is 5 times in 101. p 100 is true 100 times in 101, and p
    // 0 is never true.
    return p > std::uniform_int_distribution<int>(0, 100)(engine);
}

void Scanner::getScan()
{
    auto result = std::make_shared<ScanResultMsg>();
    result->setMask(mask);
    result->setMaskedModes(maskedMMs);

    RecordList<FreqScanResult> points;
    for (const auto& list : freqs) {
        for (float freq : list) {
            auto point = std::make_shared<FreqScanResult>();
            point->setFreqMHz(freq);
            // The types are tried in the order WiFi, FPV, digital, each with its own draw. A later
            // type only gets the points the earlier ones left: with wifi and fpv both 10, FPV
            // takes about 10/101 of the remaining 91/101.
            if (wifi != 0 && chance(wifi))
                point->setType(SigTypeEnum::WIFI);
            else if (fpv != 0 && chance(fpv))
                point->setType(SigTypeEnum::FPV);
            else if (dig != 0 && chance(dig))
                point->setType(SigTypeEnum::DIG);
            else
                point->setType(SigTypeEnum::NONE);
            // About half the points (50 in 101) sit at the -105 floor. The rest draw a whole level
            // from -105 to rssiMax, a range that is never empty because rssiMax is clamped to at
            // least -105.
            if (chance(50))
                point->setRssi(-105.0f);
            else
                point->setRssi(static_cast<float>(std::uniform_int_distribution<int>(-105, rssiMax)(engine)));
            points.push_back(point);
        }
    }
    result->setFreqs(points);

    // Nothing is sent when the callback pointer or the function it holds is empty.
    if (callback && *callback)
        (*callback)(result);
}
