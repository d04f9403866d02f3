/*
 * Message of type EW_HARDWARE listing the hardware's EW outputs as EwOutput records;
 * GET_EW_HARDWARE asks for this list.
 */
#pragma once

#include "ew-output.h"
#include "msg-class.h"

#define EW_HARDWARE_MSG_FIELDS(F) \
    F(RecordList<EwOutput>, outs, Outs) /* the EW outputs of the hardware */

class EwHardwareMsg : public Msg {
    TRELVOQ_MESSAGE(EwHardwareMsg, EW_HARDWARE, EW_HARDWARE_MSG_FIELDS)
};

class EwHardwareMsgBuilder {
    TRELVOQ_BUILDER(EwHardwareMsgBuilder, EwHardwareMsg, EW_HARDWARE_MSG_FIELDS)
};
