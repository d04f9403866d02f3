/*
 * Declares the protocol versions Q2 to Q5EW as a vocabulary. Each version's row lists what it
 * offers: its frequency modes, its master bands and the AI priority profiles a user may choose.
 * Proto reads these lists from the row of its enumerator, and MsgType rows name the lowest version
 * that has each message type.
 */
#pragma once

#include "ai-prior.h"
#include "master-freq-mode.h"

// Protocol versions, oldest first; versions compare by ordinal.
enum class _ProtoEnum : int { Q2, Q4, Q5, Q5EW };
typedef _ProtoEnum ProtoEnum;

struct _ProtoEnumBase {
    std::string strValue;
    std::string desc;
    std::vector<FreqModeEnum> freqModes;
    std::vector<MasterFreqModeEnum> masterModes;
    std::vector<AiPriorEnum> aiPriors; // profiles the user may choose
};
typedef _ProtoEnumBase ProtoEnumBase;

const std::array<ProtoEnumBase, 4>& ProtoEnum_values();

class Proto {
    TRELVOQ_VOCABULARY(Proto, ProtoEnum, ProtoEnum_values, 4)
    std::string getDesc() const { return row().desc; }
    // These getters return their lists by value, so callers receive copies of the row's lists.
    std::vector<FreqModeEnum> getFreqModes() const { return row().freqModes; }
    std::vector<MasterFreqModeEnum> getMasterModes() const { return row().masterModes; }
    std::vector<AiPriorEnum> getAiPriors() const { return row().aiPriors; }
};

template <>
struct VocabularyOf<ProtoEnum> {
    using type = Proto;
};
