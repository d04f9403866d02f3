/*
 * Message of type SET_MASK_RANGES naming the master bands to mask; SET_MASK, by contrast, masks
 * the signals heard at that moment and names no bands.
 */
#pragma once

#include "msg-class.h"

#define SET_MASK_RANGES_MSG_FIELDS(F) \
    F(std::vector<MasterFreqModeEnum>, maskedModes, MaskedModes) /* in the order given, repeats kept */

class SetMaskRangesMsg : public Msg {
    TRELVOQ_MESSAGE(SetMaskRangesMsg, SET_MASK_RANGES, SET_MASK_RANGES_MSG_FIELDS)
};

class SetMaskRangesMsgBuilder {
    TRELVOQ_BUILDER(SetMaskRangesMsgBuilder, SetMaskRangesMsg, SET_MASK_RANGES_MSG_FIELDS)
};
