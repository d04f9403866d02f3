/*
 * Message of type FREQ_RANGE_ATTEN carrying an integer attenuation for each master band; it
 * answers GET_FREQ_RANGE_ATTEN.
 */
#pragma once

#include "msg-class.h"

/* As with the other band-keyed maps, entries are ordered by the band's ordinal. */
#define FREQ_RANGE_ATTEN_MSG_FIELDS(F) \
    F(BandIntMap, attens, Attens) /* attenuation per master band */

class FreqRangeAttenMsg : public Msg {
    TRELVOQ_MESSAGE(FreqRangeAttenMsg, FREQ_RANGE_ATTEN, FREQ_RANGE_ATTEN_MSG_FIELDS)
};

class FreqRangeAttenMsgBuilder {
    TRELVOQ_BUILDER(FreqRangeAttenMsgBuilder, FreqRangeAttenMsg, FREQ_RANGE_ATTEN_MSG_FIELDS)
};
