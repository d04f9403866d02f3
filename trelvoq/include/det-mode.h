/*
 * Detector modes as an enum, each paired through DetModeEnum_values with a text value and Russian
 * labels, and wrapped in the DetMode class.
 */
#pragma once

#include "vocabulary.h"

enum class _DetModeEnum : int { ECO, BASE, AUTO, CONT };
typedef _DetModeEnum DetModeEnum;

struct _DetModeEnumBase {
    std::string strValue;
    std::string name;      // full Russian display name
    std::string shortName; // short Russian label
};
typedef _DetModeEnumBase DetModeEnumBase;

const std::array<DetModeEnumBase, 4>& DetModeEnum_values();

class DetMode {
    // The 4 here matches both the count of enumerators and the array size.
    TRELVOQ_VOCABULARY(DetMode, DetModeEnum, DetModeEnum_values, 4)
    std::string getName() const { return row().name; }
    std::string getShortName() const { return row().shortName; }
};

template <>
struct VocabularyOf<DetModeEnum> {
    using type = DetMode;
};
