#pragma once

#include "msg-class.h"

#define AI_MODE_MSG_FIELDS(F) \
    F(bool, ai_mode, Ai_mode)   /* AI mode on or off */ \
    F(float, freqMin, FreqMin)  /* lower end of the frequency window */ \
    F(float, freqMax, FreqMax)  /* upper end of the frequency window */

class AiModeMsg : public Msg {
    TRELVOQ_MESSAGE(AiModeMsg, AI_MODE, AI_MODE_MSG_FIELDS)
};

class AiModeMsgBuilder {
    TRELVOQ_BUILDER(AiModeMsgBuilder, AiModeMsg, AI_MODE_MSG_FIELDS)
};
