#pragma once

#include "head-mode.h"
#include "msg-class.h"

#define CONFIG_Q5_MSG_FIELDS(F) \
    F(bool, voiceEn, VoiceEn)                 /* voice alarm */ \
    F(int, dispLvl, DispLvl)                  /* display brightness */ \
    F(int, dispOffTime, DispOffTime)          /* display switch-off time in s */ \
    F(int, indHeadLvl, IndHeadLvl)            /* headphone volume */ \
    F(HeadModeEnum, indHeadMode, IndHeadMode) /* use of the headphone output */ \
    F(bool, btEn, BtEn)                       /* Bluetooth on */ \
    F(int, btPowerDbm, BtPowerDbm)            /* Bluetooth transmit power in dBm */ \
    F(int, voiceDbLvl, VoiceDbLvl)            /* level in dB from which the voice alarm speaks */

class ConfigQ5Msg : public Msg {
    TRELVOQ_MESSAGE(ConfigQ5Msg, CONFIG_Q5, CONFIG_Q5_MSG_FIELDS)
};

class ConfigQ5MsgBuilder {
    TRELVOQ_BUILDER(ConfigQ5MsgBuilder, ConfigQ5Msg, CONFIG_Q5_MSG_FIELDS)
};
