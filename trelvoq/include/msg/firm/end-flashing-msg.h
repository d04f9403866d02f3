/*
 * Message of type END_FLASHING with no fields; it closes a run that START_FLASHING opened.
 */
#pragma once

#include "msg-class.h"

// Closes a flashing run.
class EndFlashingMsg : public Msg {
    TRELVOQ_MESSAGE(EndFlashingMsg, END_FLASHING, TRELVOQ_NO_FIELDS)
};

class EndFlashingMsgBuilder {
    TRELVOQ_BUILDER(EndFlashingMsgBuilder, EndFlashingMsg, TRELVOQ_NO_FIELDS)
};
