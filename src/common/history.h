#pragma once

#include "freq-scan-result.h"
#include "master-freq-mode.h"

#include <QMetaType>

#include <cstdint>
#include <memory>
#include <vector>

// The detection history of one master band: the frequency axis, the newest
// scans as time-stamped rows of level and signal type (oldest first), and the
// points of the latest scan. A copyable value handed from the history model
// to the plots; GUI thread only.
class History {
public:
    static constexpr int DEFAULT_HISTORY_LEN = 10;

    struct _HistoryPoint {
        int64_t timeMsg = 0; // Uptime milliseconds of the row
        float rssi = 0;      // level in dBm as received
        SigTypeEnum sigType = SigTypeEnum::NONE;
    };
    using Row = std::vector<_HistoryPoint>;
    using Points = std::vector<std::shared_ptr<FreqScanResult>>;

    History(MasterFreqModeEnum mm, int len);
    History(int len = DEFAULT_HISTORY_LEN);

    int getHistoryLen() const { return historyLen; }
    // A negative length counts as 0; the rows are trimmed to the new length.
    void setHistoryLen(int len);
    MasterFreqModeEnum getMasterMode() const { return masterMode; }
    void setMasterMode(MasterFreqModeEnum mm) { masterMode = mm; }
    int getSize() const { return static_cast<int>(historyLevels.size()); }
    std::vector<float> getHistoryFreqs() const { return historyFreqs; }
    std::vector<Row> getHistoryLevels() const { return historyLevels; }
    Points getFreqScanResults() const { return freqScanResults; }
    // Read-only views for the plots, which need no copies.
    const std::vector<float>& freqs() const { return historyFreqs; }
    const std::vector<Row>& levels() const { return historyLevels; }
    const Points& scanResults() const { return freqScanResults; }
    // Drops the rows only; the axis and the latest scan stay.
    void clear() { historyLevels.clear(); }

    // Takes the points of one scan of this band (possibly none): a changed
    // point count rebuilds the axis and drops the rows; then one row is added
    // and the oldest rows beyond historyLen are dropped.
    void acceptScan(const Points& points);

private:
    void trim();

    int historyLen = DEFAULT_HISTORY_LEN;
    MasterFreqModeEnum masterMode = MasterFreqModeEnum::R_1200;
    std::vector<Row> historyLevels;
    std::vector<float> historyFreqs;
    Points freqScanResults;
};

Q_DECLARE_METATYPE(History)
