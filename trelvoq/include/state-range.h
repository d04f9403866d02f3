/*
 * A record of two flags, overflow and rew, with a builder that sets them.
 */
#pragma once

#include "fields.h"

#define STATE_RANGE_FIELDS(F) \
    F(bool, overflow, Overflow) \
    F(bool, rew, Rew)

class StateRange {
    TRELVOQ_RECORD(StateRange, STATE_RANGE_FIELDS)
};

class StateRangeBuilder {
    TRELVOQ_BUILDER(StateRangeBuilder, StateRange, STATE_RANGE_FIELDS)
};
