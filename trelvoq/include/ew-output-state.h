#pragma once

#include "ew-state.h"
#include "fields.h"

// The state of one EW output.
#define EW_OUTPUT_STATE_FIELDS(F) \
    F(int, id, Id)                         /* id of the EW output */ \
    F(EwStateEnum, state, State)           \
    F(std::string, stateMsg, StateMsg)     /* text that goes with the state */

class EwOutputState {
    TRELVOQ_RECORD(EwOutputState, EW_OUTPUT_STATE_FIELDS)
};

class EwOutputStateBuilder {
    TRELVOQ_BUILDER(EwOutputStateBuilder, EwOutputState, EW_OUTPUT_STATE_FIELDS)
};
