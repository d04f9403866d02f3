/*
 * Message of type TO_APP with no fields; its text is the type entry alone.
 */
#pragma once

#include "msg-class.h"

class ToAppMsg : public Msg {
    TRELVOQ_MESSAGE(ToAppMsg, TO_APP, TRELVOQ_NO_FIELDS)
};

class ToAppMsgBuilder {
    TRELVOQ_BUILDER(ToAppMsgBuilder, ToAppMsg, TRELVOQ_NO_FIELDS)
};
