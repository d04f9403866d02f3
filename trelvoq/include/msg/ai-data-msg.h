#pragma once

#include "msg-class.h"
#include "sig-type.h"

#define AI_DATA_MSG_FIELDS(F) \
    F(float, freqMHz, FreqMHz)        /* frequency in MHz */ \
    F(SigTypeEnum, ai_res, Ai_res)    /* classification result */ \
    F(int, cnt, Cnt)                  \
    F(std::vector<int>, data, Data)   /* the result's values, in order */

class AiDataMsg : public Msg {
    TRELVOQ_MESSAGE(AiDataMsg, AI_DATA, AI_DATA_MSG_FIELDS)
};

class AiDataMsgBuilder {
    TRELVOQ_BUILDER(AiDataMsgBuilder, AiDataMsg, AI_DATA_MSG_FIELDS)
};
