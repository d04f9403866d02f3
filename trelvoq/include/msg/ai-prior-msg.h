/*
 * Message of type AI_PRIOR carrying the detector's AI priority profile; it answers a GET_AI_PRIOR
 * request.
 */
#pragma once

#include "ai-prior.h"
#include "msg-class.h"

#define AI_PRIOR_MSG_FIELDS(F) \
    F(AiPriorEnum, aiPrior, AiPrior) /* the detector's AI priority profile */

class AiPriorMsg : public Msg {
    TRELVOQ_MESSAGE(AiPriorMsg, AI_PRIOR, AI_PRIOR_MSG_FIELDS)
};

class AiPriorMsgBuilder {
    TRELVOQ_BUILDER(AiPriorMsgBuilder, AiPriorMsg, AI_PRIOR_MSG_FIELDS)
};
