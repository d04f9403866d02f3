/*
 * Message of type SCAN_RESULT reporting one FreqScanResult record per channel, together with the
 * signal mask flag and the masked master bands.
 */
#pragma once

#include "msg-class.h"
#include "freq-scan-result.h"

/* maskedModes has the same element type as the list in SetMaskRangesMsg. */
#define SCAN_RESULT_MSG_FIELDS(F) \
    F(RecordList<FreqScanResult>, freqs, Freqs)               /* one record per channel */ \
    F(bool, mask, Mask)                                       /* signal mask on */ \
    F(std::vector<MasterFreqModeEnum>, maskedModes, MaskedModes)

class ScanResultMsg : public Msg {
    TRELVOQ_MESSAGE(ScanResultMsg, SCAN_RESULT, SCAN_RESULT_MSG_FIELDS)
};

class ScanResultMsgBuilder {
    TRELVOQ_BUILDER(ScanResultMsgBuilder, ScanResultMsg, SCAN_RESULT_MSG_FIELDS)
};
