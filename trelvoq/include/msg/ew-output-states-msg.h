/*
 * Message of type EW_OUTPUT_STATES carrying a list of EwOutputState records; GET_EW_OUTPUT_STATES
 * asks for it, and SWITCH_EW_OUTPUT turns a single output on or off.
 */
#pragma once

#include "ew-output-state.h"
#include "msg-class.h"

#define EW_OUTPUT_STATES_MSG_FIELDS(F) \
    F(RecordList<EwOutputState>, outStates, OutStates) /* the states of the EW outputs */

class EwOutputStatesMsg : public Msg {
    TRELVOQ_MESSAGE(EwOutputStatesMsg, EW_OUTPUT_STATES, EW_OUTPUT_STATES_MSG_FIELDS)
};

class EwOutputStatesMsgBuilder {
    TRELVOQ_BUILDER(EwOutputStatesMsgBuilder, EwOutputStatesMsg, EW_OUTPUT_STATES_MSG_FIELDS)
};
