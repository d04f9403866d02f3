/*
 * Value kinds of a configuration parameter as an enum, each with only a text value in
 * ConfParamTypeEnum_values, wrapped in the ConfParamType class.
 */
#pragma once

#include "vocabulary.h"

enum class _ConfParamTypeEnum : int { STRING, NUMBER, BOOLEAN };
typedef _ConfParamTypeEnum ConfParamTypeEnum;

struct _ConfParamTypeEnumBase {
    std::string strValue;
};
typedef _ConfParamTypeEnumBase ConfParamTypeEnumBase;

const std::array<ConfParamTypeEnumBase, 3>& ConfParamTypeEnum_values();

class ConfParamType {
    /* The 3 matches both the enumerators and the array size. */
    TRELVOQ_VOCABULARY(ConfParamType, ConfParamTypeEnum, ConfParamTypeEnum_values, 3)
};

template <>
struct VocabularyOf<ConfParamTypeEnum> {
    using type = ConfParamType;
};
