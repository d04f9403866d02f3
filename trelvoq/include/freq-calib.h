/*
 * Calibration record that pairs a list of frequencies in MHz with a list of levels;
 * FreqCalibBuilder sets its fields and builds it.
 */
#pragma once

#include "fields.h"

#define FREQ_CALIB_FIELDS(F) \
    F(std::vector<float>, freqsMHz, FreqsMHz) /* calibration frequencies in MHz */ \
    F(std::vector<int>, fLvls, FLvls)         /* calibration levels */

class FreqCalib {
    TRELVOQ_RECORD(FreqCalib, FREQ_CALIB_FIELDS)
};

class FreqCalibBuilder {
    TRELVOQ_BUILDER(FreqCalibBuilder, FreqCalib, FREQ_CALIB_FIELDS)
};
