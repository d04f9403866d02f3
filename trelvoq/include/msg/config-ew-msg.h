/*
 * Message of type CONFIG_EW carrying the EW target rules as a list of EwTarget records;
 * GET_CONFIG_EW asks for them.
 */
#pragma once

#include "ew-target.h"
#include "msg-class.h"

#define CONFIG_EW_MSG_FIELDS(F) \
    F(RecordList<EwTarget>, targets, Targets) /* the EW target rules */

class ConfigEwMsg : public Msg {
    TRELVOQ_MESSAGE(ConfigEwMsg, CONFIG_EW, CONFIG_EW_MSG_FIELDS)
};

class ConfigEwMsgBuilder {
    TRELVOQ_BUILDER(ConfigEwMsgBuilder, ConfigEwMsg, CONFIG_EW_MSG_FIELDS)
};
