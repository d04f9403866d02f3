/*
 * Message of type SDR_MODE with a frequency in MHz and a count; each field is written only after
 * it has been set.
 */
#pragma once

#include "msg-class.h"

#define SDR_MODE_MSG_FIELDS(F) \
    F(float, freqMHz, FreqMHz) /* frequency in MHz */ \
    F(int, count, Count)

class SdrModeMsg : public Msg {
    TRELVOQ_MESSAGE(SdrModeMsg, SDR_MODE, SDR_MODE_MSG_FIELDS)
};

class SdrModeMsgBuilder {
    TRELVOQ_BUILDER(SdrModeMsgBuilder, SdrModeMsg, SDR_MODE_MSG_FIELDS)
};
