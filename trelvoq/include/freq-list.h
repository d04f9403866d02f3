#pragma once

#include "fields.h"

#define FREQ_LIST_FIELDS(F) \
    F(std::vector<float>, freqs, Freqs) /* channel frequencies in MHz */

class FreqList {
    TRELVOQ_RECORD(FreqList, FREQ_LIST_FIELDS)
    // Holds the list but leaves "freqs" unset: such a list is read through
    // getFreqs() and writes as an empty record until setFreqs() is called.
    explicit FreqList(std::vector<float> list) : freqs(std::move(list)) {}
};

class FreqListBuilder {
    TRELVOQ_BUILDER(FreqListBuilder, FreqList, FREQ_LIST_FIELDS)
    explicit FreqListBuilder(std::vector<float> list) : m_obj(std::move(list)) {}
};
