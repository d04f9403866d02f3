/*
 * Request of type GET_STATE with no fields; its written text holds only the type entry.
 */
#pragma once

#include "msg-class.h"

class GetStateMsg : public Msg {
    TRELVOQ_MESSAGE(GetStateMsg, GET_STATE, TRELVOQ_NO_FIELDS)
};

class GetStateMsgBuilder {
    TRELVOQ_BUILDER(GetStateMsgBuilder, GetStateMsg, TRELVOQ_NO_FIELDS)
};
