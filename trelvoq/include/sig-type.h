/*
 * Declares the signal-type enumeration, its vocabulary class and its VocabularyOf link; the
 * enumerators and the six rows of SigTypeEnum_values must match in order.
 */
#pragma once

#include "vocabulary.h"

enum class _SigTypeEnum : int { NONE, WIFI, DIG, FPV, BLOCK, ALL };
typedef _SigTypeEnum SigTypeEnum;

struct _SigTypeEnumBase {
    std::string strValue;
};
typedef _SigTypeEnumBase SigTypeEnumBase;

const std::array<SigTypeEnumBase, 6>& SigTypeEnum_values();

class SigType {
    TRELVOQ_VOCABULARY(SigType, SigTypeEnum, SigTypeEnum_values, 6)
};

template <>
struct VocabularyOf<SigTypeEnum> {
    using type = SigType;
};
