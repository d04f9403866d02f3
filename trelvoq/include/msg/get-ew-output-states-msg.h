#pragma once

#include "msg-class.h"

// Asks for the states of the EW outputs.
class GetEwOutputStatesMsg : public Msg {
    TRELVOQ_MESSAGE(GetEwOutputStatesMsg, GET_EW_OUTPUT_STATES, TRELVOQ_NO_FIELDS)
};

class GetEwOutputStatesMsgBuilder {
    TRELVOQ_BUILDER(GetEwOutputStatesMsgBuilder, GetEwOutputStatesMsg, TRELVOQ_NO_FIELDS)
};
