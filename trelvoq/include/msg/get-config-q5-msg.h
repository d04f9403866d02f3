#pragma once

#include "msg-class.h"

// Asks the detector for its Q5 settings (answered by CONFIG_Q5).
class GetConfigQ5Msg : public Msg {
    TRELVOQ_MESSAGE(GetConfigQ5Msg, GET_CONFIG_Q5, TRELVOQ_NO_FIELDS)
};

class GetConfigQ5MsgBuilder {
    TRELVOQ_BUILDER(GetConfigQ5MsgBuilder, GetConfigQ5Msg, TRELVOQ_NO_FIELDS)
};
