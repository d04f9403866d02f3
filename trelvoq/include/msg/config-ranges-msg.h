#pragma once

#include "msg-class.h"
#include "freq-mode-setting.h"

#define CONFIG_RANGES_MSG_FIELDS(F) \
    F(BandMap<FreqModeSetting>, cfgRanges, CfgRanges) /* one setting per master band; shared by copies */

class ConfigRangesMsg : public Msg {
    TRELVOQ_MESSAGE(ConfigRangesMsg, CONFIG_RANGES, CONFIG_RANGES_MSG_FIELDS)
};

class ConfigRangesMsgBuilder {
    TRELVOQ_BUILDER(ConfigRangesMsgBuilder, ConfigRangesMsg, CONFIG_RANGES_MSG_FIELDS)
};
