/*
 * Message of type APPLY_EXT_MEM with no fields, so its written text holds only the type entry.
 */
#pragma once

#include "msg-class.h"

class ApplyExtMemoryMsg : public Msg {
    TRELVOQ_MESSAGE(ApplyExtMemoryMsg, APPLY_EXT_MEM, TRELVOQ_NO_FIELDS)
};

class ApplyExtMemoryMsgBuilder {
    TRELVOQ_BUILDER(ApplyExtMemoryMsgBuilder, ApplyExtMemoryMsg, TRELVOQ_NO_FIELDS)
};
