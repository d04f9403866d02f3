/*
 * Request of type GET_CONFIG_RANGES with no fields; its constructor sets the type, so a built
 * message needs nothing more.
 */
#pragma once

#include "msg-class.h"

// The request answered by CONFIG_RANGES.
class GetConfigRangesMsg : public Msg {
    TRELVOQ_MESSAGE(GetConfigRangesMsg, GET_CONFIG_RANGES, TRELVOQ_NO_FIELDS)
};

class GetConfigRangesMsgBuilder {
    TRELVOQ_BUILDER(GetConfigRangesMsgBuilder, GetConfigRangesMsg, TRELVOQ_NO_FIELDS)
};
