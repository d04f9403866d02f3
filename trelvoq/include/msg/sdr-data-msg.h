#pragma once

#include "msg-class.h"

#define SDR_DATA_MSG_FIELDS(F) \
    F(float, freqMHz, FreqMHz)      /* frequency in MHz */ \
    F(std::vector<int>, data, Data) /* the SDR values, in order */

class SdrDataMsg : public Msg {
    TRELVOQ_MESSAGE(SdrDataMsg, SDR_DATA, SDR_DATA_MSG_FIELDS)
};

class SdrDataMsgBuilder {
    TRELVOQ_BUILDER(SdrDataMsgBuilder, SdrDataMsg, SDR_DATA_MSG_FIELDS)
};
