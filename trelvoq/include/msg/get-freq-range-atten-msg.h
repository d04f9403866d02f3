#pragma once

#include "msg-class.h"

// Asks for the attenuation of each master band.
class GetFreqRangeAttenMsg : public Msg {
    TRELVOQ_MESSAGE(GetFreqRangeAttenMsg, GET_FREQ_RANGE_ATTEN, TRELVOQ_NO_FIELDS)
};

class GetFreqRangeAttenMsgBuilder {
    TRELVOQ_BUILDER(GetFreqRangeAttenMsgBuilder, GetFreqRangeAttenMsg, TRELVOQ_NO_FIELDS)
};
