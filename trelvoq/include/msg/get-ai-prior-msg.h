#pragma once

#include "msg-class.h"

// Asks the detector for its AI priority profile (answered by AI_PRIOR).
class GetAiPriorMsg : public Msg {
    TRELVOQ_MESSAGE(GetAiPriorMsg, GET_AI_PRIOR, TRELVOQ_NO_FIELDS)
};

class GetAiPriorMsgBuilder {
    TRELVOQ_BUILDER(GetAiPriorMsgBuilder, GetAiPriorMsg, TRELVOQ_NO_FIELDS)
};
