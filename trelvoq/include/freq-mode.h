#pragma once

#include "vocabulary.h"

#include <memory>

class FreqList;

// The nine channel plans: standard and extended plans of the four bands, and
// the custom plan.
enum class _FreqModeEnum : int {
    STD_1200,
    EXT_1200,
    STD_2400,
    EXT_2400,
    STD_4900,
    EXT_4900,
    STD_5800,
    EXT_5800,
    CUSTOM
};
typedef _FreqModeEnum FreqModeEnum;

struct _FreqModeEnumBase {
    std::string strValue;
    std::shared_ptr<FreqList> freqList; // channel frequencies in MHz, ascending
    int visibleIndex;                   // position among the band modes, -1 for CUSTOM
    float maxFreq;                      // upper edge in MHz
    float minFreq;                      // lower edge in MHz
    std::string viewName;
};
typedef _FreqModeEnumBase FreqModeEnumBase;

const std::array<FreqModeEnumBase, 9>& FreqModeEnum_values();

class FreqMode {
    TRELVOQ_VOCABULARY(FreqMode, FreqModeEnum, FreqModeEnum_values, 9)
    // The row's own list object: every call hands out the same pointer.
    std::shared_ptr<FreqList> getFreqList() const { return row().freqList; }
    int getVisibleIndex() const { return row().visibleIndex; }
    float getMaxFreq() const { return row().maxFreq; }
    float getMinFreq() const { return row().minFreq; }
    std::string getViewName() const { return row().viewName; }
};

template <>
struct VocabularyOf<FreqModeEnum> {
    using type = FreqMode;
};
