#pragma once

#include "freq-calib.h"
#include "msg-class.h"

// The records of the map are shared between copies, not duplicated.
#define CONFIG_FREQ_CALIB_MSG_FIELDS(F) \
    F(BandMap<FreqCalib>, freqModesCalib, FreqModesCalib) /* calibration per master band */

class ConfigFreqCalibMsg : public Msg {
    TRELVOQ_MESSAGE(ConfigFreqCalibMsg, CONFIG_FREQ_CALIB, CONFIG_FREQ_CALIB_MSG_FIELDS)
};

class ConfigFreqCalibMsgBuilder {
    TRELVOQ_BUILDER(ConfigFreqCalibMsgBuilder, ConfigFreqCalibMsg, CONFIG_FREQ_CALIB_MSG_FIELDS)
};
