/*
 * Declares the three uses of the headphone output as a vocabulary class; ConfigQ5Msg carries one
 * in its indHeadMode field.
 */
#pragma once

#include "vocabulary.h"

enum class _HeadModeEnum : int { OFF, SOUND, EW_CONTROL };
typedef _HeadModeEnum HeadModeEnum;

struct _HeadModeEnumBase {
    std::string strValue;
};
typedef _HeadModeEnumBase HeadModeEnumBase;

const std::array<HeadModeEnumBase, 3>& HeadModeEnum_values();

class HeadMode {
    TRELVOQ_VOCABULARY(HeadMode, HeadModeEnum, HeadModeEnum_values, 3)
};

/* Maps HeadModeEnum to HeadMode for code that is generic over vocabularies. */
template <>
struct VocabularyOf<HeadModeEnum> {
    using type = HeadMode;
};
