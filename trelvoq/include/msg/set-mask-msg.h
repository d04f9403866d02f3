#pragma once

#include "msg-class.h"

// Asks the detector to mask the signals it hears now; answered by
// MASK_RESULT or FAIL.
class SetMaskMsg : public Msg {
    TRELVOQ_MESSAGE(SetMaskMsg, SET_MASK, TRELVOQ_NO_FIELDS)
};

class SetMaskMsgBuilder {
    TRELVOQ_BUILDER(SetMaskMsgBuilder, SetMaskMsg, TRELVOQ_NO_FIELDS)
};
