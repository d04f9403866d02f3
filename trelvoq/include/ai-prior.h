/*
 * AI prior choices as an enum, each paired through AiPriorEnum_values with a text value and
 * Russian labels, and wrapped in the AiPrior class.
 */
#pragma once

#include "vocabulary.h"

enum class _AiPriorEnum : int { AUTO, DEFAULT, FIELD, CITY, NONE };
typedef _AiPriorEnum AiPriorEnum;

struct _AiPriorEnumBase {
    std::string strValue;
    std::string name;      // full Russian display name
    std::string shortName; // short Russian label
};
typedef _AiPriorEnumBase AiPriorEnumBase;

const std::array<AiPriorEnumBase, 5>& AiPriorEnum_values();

class AiPrior {
    // The 5 here matches both the count of enumerators and the size of the array
    // AiPriorEnum_values returns.
    TRELVOQ_VOCABULARY(AiPrior, AiPriorEnum, AiPriorEnum_values, 5)
    std::string getName() const { return row().name; }
    std::string getShortName() const { return row().shortName; }
};

template <>
struct VocabularyOf<AiPriorEnum> {
    using type = AiPrior;
};
