/*
 * Request of type GET_CONFIG with no fields, so its written text is the type entry alone.
 */
#pragma once

#include "msg-class.h"

class GetConfigMsg : public Msg {
    TRELVOQ_MESSAGE(GetConfigMsg, GET_CONFIG, TRELVOQ_NO_FIELDS)
};

class GetConfigMsgBuilder {
    TRELVOQ_BUILDER(GetConfigMsgBuilder, GetConfigMsg, TRELVOQ_NO_FIELDS)
};
