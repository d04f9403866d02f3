#pragma once

#include "conf-param.h"
#include "fields.h"

// One EW output of the detector's hardware with its configurable parameters.
#define EW_OUTPUT_FIELDS(F) \
    F(int, id, Id)                         /* number of the output */ \
    F(std::string, desc, Desc)             \
    F(std::string, descRu, DescRu)         /* description in Russian */ \
    F(RecordList<ConfParam>, params, Params) /* parameters, in the order received */

class EwOutput {
    TRELVOQ_RECORD(EwOutput, EW_OUTPUT_FIELDS)
};

class EwOutputBuilder {
    TRELVOQ_BUILDER(EwOutputBuilder, EwOutput, EW_OUTPUT_FIELDS)
};
