#pragma once

#include "msg-class.h"

#define FAIL_MSG_FIELDS(F) \
    F(MsgTypeEnum, respOn, RespOn)   /* type of the request answered */ \
    F(std::string, failMsg, FailMsg) /* the detector's reason */

class FailMsg : public Msg {
    TRELVOQ_MESSAGE(FailMsg, FAIL, FAIL_MSG_FIELDS)
};

class FailMsgBuilder {
    TRELVOQ_BUILDER(FailMsgBuilder, FailMsg, FAIL_MSG_FIELDS)
};
