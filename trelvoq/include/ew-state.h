/*
 * Declares the four EW states as a vocabulary class; each enumerator has a row in
 * EwStateEnum_values() holding its text value.
 */
#pragma once

#include "vocabulary.h"

enum class _EwStateEnum : int { ON, OFF, DISABLE, ERROR };
typedef _EwStateEnum EwStateEnum;

struct _EwStateEnumBase {
    std::string strValue;
};
typedef _EwStateEnumBase EwStateEnumBase;

const std::array<EwStateEnumBase, 4>& EwStateEnum_values();

class EwState {
    TRELVOQ_VOCABULARY(EwState, EwStateEnum, EwStateEnum_values, 4)
};

/* Maps EwStateEnum to EwState for code that is generic over vocabularies. */
template <>
struct VocabularyOf<EwStateEnum> {
    using type = EwState;
};
