#pragma once

#include "msg-class.h"

// Switches the detector to its boot loader.
class ToBootloadMsg : public Msg {
    TRELVOQ_MESSAGE(ToBootloadMsg, TO_BOOTLOAD, TRELVOQ_NO_FIELDS)
};

class ToBootloadMsgBuilder {
    TRELVOQ_BUILDER(ToBootloadMsgBuilder, ToBootloadMsg, TRELVOQ_NO_FIELDS)
};
