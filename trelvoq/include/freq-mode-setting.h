/*
 * Per-band setting holding one reference level, with a builder; ConfigRangesMsg carries one per
 * master band.
 */
#pragma once

#include "fields.h"

#define FREQ_MODE_SETTING_FIELDS(F) \
    F(int, refLvl, RefLvl) /* reference level of the band */

class FreqModeSetting {
    TRELVOQ_RECORD(FreqModeSetting, FREQ_MODE_SETTING_FIELDS)
};

class FreqModeSettingBuilder {
    TRELVOQ_BUILDER(FreqModeSettingBuilder, FreqModeSetting, FREQ_MODE_SETTING_FIELDS)
};
