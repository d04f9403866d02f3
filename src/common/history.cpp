/*
 * One band's rolling window of scan rows. acceptScan resets the axis when the point count changes,
 * appends a row and trims; setHistoryLen trims too.
 */
#include "history.h"

#include "uptime.h"

History::History(MasterFreqModeEnum mm, int len) : masterMode(mm) { setHistoryLen(len); }

History::History(int len) { setHistoryLen(len); }

void History::setHistoryLen(int len)
{
    historyLen = len < 0 ? 0 : len;
    trim();
}

void History::trim()
{
    // Erasing from the front keeps the newest rows: 12 rows at length 10 drop the first 2.
    if (historyLevels.size() > static_cast<std::size_t>(historyLen))
        historyLevels.erase(historyLevels.begin(),
                            historyLevels.end() - static_cast<std::ptrdiff_t>(historyLen));
}

void History::acceptScan(const Points& points)
{
    freqScanResults = points;
    if (points.size() != historyFreqs.size()) {
        historyFreqs.clear();
        historyFreqs.reserve(points.size());
        // A null point gets frequency 0 and level 0 with NONE, so each row matches the axis
        // length.
        for (const auto& p : points)
            historyFreqs.push_back(p ? p->getFreqMHz() : 0.0f);
        historyLevels.clear();
    }
    const int64_t now = Uptime::getMs();
    Row row;
    row.reserve(points.size());
    for (const auto& p : points)
        row.push_back(p ? _HistoryPoint{now, p->getRssi(), p->getType()} : _HistoryPoint{now, 0.0f, SigTypeEnum::NONE});
    historyLevels.push_back(std::move(row));
    trim();
}
