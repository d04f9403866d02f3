/*
 * Request of type SHUTDOWN with no fields; writing it yields only the type entry.
 */
#pragma once

#include "msg-class.h"

class ShutdownMsg : public Msg {
    TRELVOQ_MESSAGE(ShutdownMsg, SHUTDOWN, TRELVOQ_NO_FIELDS)
};

class ShutdownMsgBuilder {
    TRELVOQ_BUILDER(ShutdownMsgBuilder, ShutdownMsg, TRELVOQ_NO_FIELDS)
};
