/*
 * Builds, on first use, the tables behind the frequency-mode and master-band vocabularies. Row i
 * is the enumerator with ordinal i, since the vocabulary lookup casts the row index. bandMode
 * makes eight band rows; CUSTOM has an empty list and index -1. Each master band names its band's
 * extended mode, then its standard and extended pair.
 */
#include "freq-list.h"
#include "master-freq-mode.h"

namespace {

FreqModeEnumBase bandMode(const char* name, int index, int first, int last, int step, const char* view)
{
    std::vector<float> freqs;
    // The last frequency is included only when last - first is a multiple of step: STD_2400 gives
    // 2400, 2406, ..., 2484, fifteen values.
    for (int f = first; f <= last; f += step)
        freqs.push_back(static_cast<float>(f));
    return {name, std::make_shared<FreqList>(freqs), index, static_cast<float>(last),
            static_cast<float>(first), view};
}

} // namespace

const std::array<FreqModeEnumBase, 9>& FreqModeEnum_values()
{
    static const std::array<FreqModeEnumBase, 9> rows{{
        bandMode("STD_1200", 0, 1000, 1680, 10, "1.2"),
        bandMode("EXT_1200", 1, 830, 1730, 10, "1.2+"),
        bandMode("STD_2400", 2, 2400, 2484, 6, "2.4"),
        bandMode("EXT_2400", 3, 2350, 2550, 10, "2.4+"),
        bandMode("STD_4900", 4, 5150, 5354, 6, "4.9"),
        bandMode("EXT_4900", 5, 4800, 5460, 10, "4.9+"),
        bandMode("STD_5800", 6, 5725, 5851, 6, "5.8"),
        bandMode("EXT_5800", 7, 5470, 6100, 10, "5.8+"),
        {"CUSTOM", std::make_shared<FreqList>(), -1, 0.0f, 0.0f, "Заданный"},
    }};
    return rows;
}

const std::array<MasterFreqModeEnumBase, 4>& MasterFreqModeEnum_values()
{
    using F = FreqModeEnum;
    static const std::array<MasterFreqModeEnumBase, 4> rows{{
        {"R_1200", "1.2ГГц", F::EXT_1200, {F::STD_1200, F::EXT_1200}},
        {"R_2400", "2.4ГГц", F::EXT_2400, {F::STD_2400, F::EXT_2400}},
        {"R_4900", "4.9ГГц", F::EXT_4900, {F::STD_4900, F::EXT_4900}},
        {"R_5800", "5.8ГГц", F::EXT_5800, {F::STD_5800, F::EXT_5800}},
    }};
    return rows;
}
