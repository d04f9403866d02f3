#pragma once

#include "msg-class.h"

#define STATE_Q5_MSG_FIELDS(F) \
    F(bool, btConnect, BtConnect)  /* a Bluetooth connection is up */ \
    F(std::string, btMac, BtMac)   /* Bluetooth address text */

class StateQ5Msg : public Msg {
    TRELVOQ_MESSAGE(StateQ5Msg, STATE_Q5, STATE_Q5_MSG_FIELDS)
};

class StateQ5MsgBuilder {
    TRELVOQ_BUILDER(StateQ5MsgBuilder, StateQ5Msg, STATE_Q5_MSG_FIELDS)
};
