#pragma once

#include "msg-class.h"

// Asks for the EW outputs that the hardware has.
class GetEwHardwareMsg : public Msg {
    TRELVOQ_MESSAGE(GetEwHardwareMsg, GET_EW_HARDWARE, TRELVOQ_NO_FIELDS)
};

class GetEwHardwareMsgBuilder {
    TRELVOQ_BUILDER(GetEwHardwareMsgBuilder, GetEwHardwareMsg, TRELVOQ_NO_FIELDS)
};
