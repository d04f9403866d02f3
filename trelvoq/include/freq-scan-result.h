#pragma once

#include "fields.h"
#include "sig-type.h"

#define FREQ_SCAN_RESULT_FIELDS(F) \
    F(float, freqMHz, FreqMHz)      /* channel frequency in MHz */ \
    F(float, rssi, Rssi)            /* signal level; larger is stronger */ \
    F(bool, visible, Visible)       \
    F(SigTypeEnum, type, Type)      /* signal type found on the channel */

class FreqScanResult {
    TRELVOQ_RECORD(FreqScanResult, FREQ_SCAN_RESULT_FIELDS)
};

class FreqScanResultBuilder {
    TRELVOQ_BUILDER(FreqScanResultBuilder, FreqScanResult, FREQ_SCAN_RESULT_FIELDS)
};
