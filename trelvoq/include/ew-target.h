#pragma once

#include "ew-activate.h"
#include "fields.h"
#include "sig-type.h"

// One EW target rule: when a signal of the given type is heard in the
// frequency range under the given conditions, the named EW output is
// activated with the given configuration.
#define EW_TARGET_FIELDS(F) \
    F(float, freqMin, FreqMin)                 /* lower edge of the range, MHz */ \
    F(float, freqMax, FreqMax)                 /* upper edge of the range, MHz */ \
    F(SigTypeEnum, sigType, SigType)           \
    F(int, timeSecOfDetect, TimeSecOfDetect)   /* detection time, seconds */ \
    F(int, lvlOver, LvlOver)                   /* signal level threshold */ \
    F(int, prior, Prior)                       /* priority of the rule */ \
    F(EwActivateEnum, actType, ActType)        \
    F(int, timeout, Timeout)                   \
    F(int, ewOutId, EwOutId)                   /* id of the EW output the rule names */ \
    F(AnyMap, ewOutConf, EwOutConf)            /* free-form configuration of that output */

class EwTarget {
    TRELVOQ_RECORD(EwTarget, EW_TARGET_FIELDS)
};

class EwTargetBuilder {
    TRELVOQ_BUILDER(EwTargetBuilder, EwTarget, EW_TARGET_FIELDS)
};
