#pragma once

// Realistic scans for the benchmarks and tests: a detector scanning the 1.2 GHz
// standard plan and the extended plans of the other three bands, 221
// channels, with random levels and signal types from a fixed seed.

#include "all-msgs.h"
#include "freq-list.h"
#include "freq-mode.h"

#include <random>
#include <vector>

namespace benchscan {

inline std::vector<float> channels()
{
    std::vector<float> out;
    for (auto mode : {FreqModeEnum::STD_1200, FreqModeEnum::EXT_2400, FreqModeEnum::EXT_4900, FreqModeEnum::EXT_5800})
        for (float f : FreqMode(mode).getFreqList()->getFreqs())
            out.push_back(f);
    return out;
}

// count SCAN_RESULT messages over channels().
inline std::vector<ScanResultMsg> scans(int count)
{
    const auto freqs = channels();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> level(-100.0f, -40.0f);
    std::discrete_distribution<int> type({70, 12, 8, 8, 2}); // NONE, WIFI, DIG, FPV, BLOCK
    std::vector<ScanResultMsg> out;
    for (int m = 0; m < count; ++m) {
        RecordList<FreqScanResult> records;
        for (float f : freqs) {
            const auto t = static_cast<SigTypeEnum>(type(rng));
            records.push_back(std::make_shared<FreqScanResult>(
                FreqScanResultBuilder().freqMHz(f).rssi(level(rng)).visible(t != SigTypeEnum::NONE).type(t).build()));
        }
        auto msg = ScanResultMsgBuilder().freqs(records).mask(m % 8 == 0).build();
        if (m % 8 == 0)
            msg.setMaskedModes({MasterFreqModeEnum::R_2400, MasterFreqModeEnum::R_5800});
        out.push_back(msg);
    }
    return out;
}

} // namespace benchscan
