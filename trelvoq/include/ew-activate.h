/*
 * Two activation choices, ALWAYS and TIMEOUT, each with only a text value in
 * EwActivateEnum_values, wrapped in the EwActivate class.
 */
#pragma once

#include "vocabulary.h"

enum class _EwActivateEnum : int { ALWAYS, TIMEOUT };
typedef _EwActivateEnum EwActivateEnum;

struct _EwActivateEnumBase {
    std::string strValue;
};
typedef _EwActivateEnumBase EwActivateEnumBase;

const std::array<EwActivateEnumBase, 2>& EwActivateEnum_values();

class EwActivate {
    TRELVOQ_VOCABULARY(EwActivate, EwActivateEnum, EwActivateEnum_values, 2)
};

/* Maps EwActivateEnum to its class EwActivate. */
template <>
struct VocabularyOf<EwActivateEnum> {
    using type = EwActivate;
};
