#pragma once

#include "msg-class.h"
#include "freq-list.h"

#define FREQS_MSG_FIELDS(F) \
    F(std::shared_ptr<FreqList>, freqList, FreqList) /* channel frequencies in MHz; shared by copies */

class FreqsMsg : public Msg {
    TRELVOQ_MESSAGE(FreqsMsg, FREQS, FREQS_MSG_FIELDS)
};

class FreqsMsgBuilder {
    TRELVOQ_BUILDER(FreqsMsgBuilder, FreqsMsg, FREQS_MSG_FIELDS)
};
