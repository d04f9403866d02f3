#pragma once

#include "msg-class.h"

// Asks the detector for its frequency calibration (answered by
// CONFIG_FREQ_CALIB).
class GetConfigFreqCalibMsg : public Msg {
    TRELVOQ_MESSAGE(GetConfigFreqCalibMsg, GET_CONFIG_FREQ_CALIB, TRELVOQ_NO_FIELDS)
};

class GetConfigFreqCalibMsgBuilder {
    TRELVOQ_BUILDER(GetConfigFreqCalibMsgBuilder, GetConfigFreqCalibMsg, TRELVOQ_NO_FIELDS)
};
