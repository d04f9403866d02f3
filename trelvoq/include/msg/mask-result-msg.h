#pragma once

#include "msg-class.h"

#define MASK_RESULT_MSG_FIELDS(F) \
    F(bool, mask, Mask) /* the detector's mask flag */

// The answer to SET_MASK.
class MaskResultMsg : public Msg {
    TRELVOQ_MESSAGE(MaskResultMsg, MASK_RESULT, MASK_RESULT_MSG_FIELDS)
};

class MaskResultMsgBuilder {
    TRELVOQ_BUILDER(MaskResultMsgBuilder, MaskResultMsg, MASK_RESULT_MSG_FIELDS)
};
