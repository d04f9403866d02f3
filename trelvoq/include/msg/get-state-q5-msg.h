#pragma once

#include "msg-class.h"

// Asks the detector for its Bluetooth state (answered by STATE_Q5).
class GetStateQ5Msg : public Msg {
    TRELVOQ_MESSAGE(GetStateQ5Msg, GET_STATE_Q5, TRELVOQ_NO_FIELDS)
};

class GetStateQ5MsgBuilder {
    TRELVOQ_BUILDER(GetStateQ5MsgBuilder, GetStateQ5Msg, TRELVOQ_NO_FIELDS)
};
