#pragma once

#include "freq-mode.h"

// The four master bands; maps keyed by band order their entries by ordinal.
enum class _MasterFreqModeEnum : int { R_1200, R_2400, R_4900, R_5800 };
typedef _MasterFreqModeEnum MasterFreqModeEnum;

struct _MasterFreqModeEnumBase {
    std::string strValue;
    std::string viewName;
    FreqModeEnum maxRangeFreqMode;      // the widest mode of the band
    std::vector<_FreqModeEnum> modes;  // the band's modes, standard first
};
typedef _MasterFreqModeEnumBase MasterFreqModeEnumBase;

const std::array<MasterFreqModeEnumBase, 4>& MasterFreqModeEnum_values();

class MasterFreqMode {
    TRELVOQ_VOCABULARY(MasterFreqMode, MasterFreqModeEnum, MasterFreqModeEnum_values, 4)
    std::string getViewName() const { return row().viewName; }
    FreqModeEnum getMaxRangeFreqMode() const { return row().maxRangeFreqMode; }
    std::vector<_FreqModeEnum> getModes() const { return row().modes; }
};

template <>
struct VocabularyOf<MasterFreqModeEnum> {
    using type = MasterFreqMode;
};
