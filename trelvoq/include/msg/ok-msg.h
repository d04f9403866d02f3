/*
 * Message of type OK confirming a request, whose type it names in respOn; FailMsg carries the
 * refusal case.
 */
#pragma once

#include "msg-class.h"

#define OK_MSG_FIELDS(F) \
    F(MsgTypeEnum, respOn, RespOn) /* type of the request answered */

class OkMsg : public Msg {
    TRELVOQ_MESSAGE(OkMsg, OK, OK_MSG_FIELDS)
};

class OkMsgBuilder {
    TRELVOQ_BUILDER(OkMsgBuilder, OkMsg, OK_MSG_FIELDS)
};
