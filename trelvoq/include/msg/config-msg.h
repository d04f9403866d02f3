#pragma once

#include "msg-class.h"
#include "det-mode.h"
#include "proto.h"

#define CONFIG_MSG_FIELDS(F) \
    F(ProtoEnum, proto, Proto)                 /* protocol version of the detector */ \
    F(bool, indLed, IndLed)                    /* LED indication */ \
    F(bool, indSnd, IndSnd)                    /* sound indication */ \
    F(bool, indVibro, IndVibro)                /* vibration indication */ \
    F(int, indLedLvl, IndLedLvl)               /* indication brightness */ \
    F(int, indSndLvl, IndSndLvl)               /* alarm volume */ \
    F(DetModeEnum, mode, Mode)                 /* detection mode */ \
    F(bool, wifiDet, WifiDet)                  /* Wi-Fi detection */ \
    F(bool, uavDet, UavDet)                    /* UAV link detection */ \
    F(std::vector<FreqModeEnum>, ranges, Ranges) /* scanned frequency modes */ \
    F(std::string, hwVers, HwVers)             \
    F(std::string, fwVers, FwVers)             \
    F(std::string, bootVers, BootVers)         \
    F(std::string, md5Serial, Md5Serial)       /* serial number text */ \
    F(int, atten, Atten)                       /* attenuation: 0 high, 3 middle, 6 low sensitivity */

class ConfigMsg : public Msg {
    TRELVOQ_MESSAGE(ConfigMsg, CONFIG, CONFIG_MSG_FIELDS)
};

class ConfigMsgBuilder {
    TRELVOQ_BUILDER(ConfigMsgBuilder, ConfigMsg, CONFIG_MSG_FIELDS)
};
