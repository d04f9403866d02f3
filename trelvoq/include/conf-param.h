#pragma once

#include "conf-param-type.h"
#include "fields.h"

// One configurable parameter of an EW output: it describes the parameter
// (kind and limits) and holds no value of it. "type" is the value kind.
#define CONF_PARAM_FIELDS(F) \
    F(std::string, name, Name)             /* name of the parameter */ \
    F(std::string, descRu, DescRu)         /* description in Russian */ \
    F(ConfParamTypeEnum, type, Type)       /* value kind */ \
    F(double, numMin, NumMin)              /* lower limit of a NUMBER parameter */ \
    F(double, numMax, NumMax)              /* upper limit of a NUMBER parameter */ \
    F(std::string, strRegex, StrRegex)     /* expression for the text of a STRING parameter */

class ConfParam {
    TRELVOQ_RECORD(ConfParam, CONF_PARAM_FIELDS)
};

class ConfParamBuilder {
    TRELVOQ_BUILDER(ConfParamBuilder, ConfParam, CONF_PARAM_FIELDS)
};
