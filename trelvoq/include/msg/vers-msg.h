#pragma once

#include "msg-class.h"

#define VERS_MSG_FIELDS(F) \
    F(std::string, hwVers, HwVers)     /* hardware version text */ \
    F(std::string, fwVers, FwVers)     /* firmware version text */ \
    F(std::string, bootVers, BootVers) /* boot loader version text */

class VersMsg : public Msg {
    TRELVOQ_MESSAGE(VersMsg, VERS, VERS_MSG_FIELDS)
};

class VersMsgBuilder {
    TRELVOQ_BUILDER(VersMsgBuilder, VersMsg, VERS_MSG_FIELDS)
};
