#pragma once

#include "msg-class.h"

// Asks for the EW target rules.
class GetConfigEwMsg : public Msg {
    TRELVOQ_MESSAGE(GetConfigEwMsg, GET_CONFIG_EW, TRELVOQ_NO_FIELDS)
};

class GetConfigEwMsgBuilder {
    TRELVOQ_BUILDER(GetConfigEwMsgBuilder, GetConfigEwMsg, TRELVOQ_NO_FIELDS)
};
