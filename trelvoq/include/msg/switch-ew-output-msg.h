#pragma once

#include "msg-class.h"

// Switches one EW output on or off, with a configuration for it.
#define SWITCH_EW_OUTPUT_MSG_FIELDS(F) \
    F(int, id, Id)            /* id of the EW output to switch */ \
    F(bool, on, On)           /* true switches the output on, false off */ \
    F(AnyMap, conf, Conf)     /* free-form configuration of the output */

class SwitchEwOutputMsg : public Msg {
    TRELVOQ_MESSAGE(SwitchEwOutputMsg, SWITCH_EW_OUTPUT, SWITCH_EW_OUTPUT_MSG_FIELDS)
};

class SwitchEwOutputMsgBuilder {
    TRELVOQ_BUILDER(SwitchEwOutputMsgBuilder, SwitchEwOutputMsg, SWITCH_EW_OUTPUT_MSG_FIELDS)
};
