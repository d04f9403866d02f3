/*
 * Message of type STATE reporting the battery level and voltage, a boot-loader flag, and one
 * StateRange record for each master band.
 */
#pragma once

#include "msg-class.h"
#include "state-range.h"

/* Only fields whose set flag is on are written, and the type entry always follows them. */
#define STATE_MSG_FIELDS(F) \
    F(int, battLvl, BattLvl)                         /* battery level in percent */ \
    F(float, battVoltage, BattVoltage)               \
    F(bool, bootload, Bootload)                      \
    F(BandMap<StateRange>, stateRanges, StateRanges) /* state per master band */

class StateMsg : public Msg {
    TRELVOQ_MESSAGE(StateMsg, STATE, STATE_MSG_FIELDS)
};

class StateMsgBuilder {
    TRELVOQ_BUILDER(StateMsgBuilder, StateMsg, STATE_MSG_FIELDS)
};
