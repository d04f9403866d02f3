#pragma once

#include "ai-prior-msg.h"
#include "config-ew-msg.h"
#include "config-msg.h"
#include "config-q5-msg.h"
#include "proto.h"

#include <memory>
#include <vector>

// The detector's factory-default configuration as messages. Stateless: every
// call builds new message objects, which the caller owns and may change.
// Any thread may call these.
class Defaults {
public:
    Defaults() = delete;

    // CONFIG for the given version; the version and serial texts stay unset.
    static std::shared_ptr<ConfigMsg> getDefaultConfigMsg(ProtoEnum proto);
    static std::shared_ptr<AiPriorMsg> getDefaultAiPriorMsg();
    static std::shared_ptr<ConfigQ5Msg> getDefaultConfigQ5Msg();
    // CONFIG_EW with one target per master band of the version, each spanning
    // the band's widest frequency mode.
    static std::shared_ptr<ConfigEwMsg> getDefaultConfigEwMsg(ProtoEnum proto);
    // The default messages a detector of the version understands, in sending
    // order: CONFIG, CONFIG_Q5, CONFIG_EW, AI_PRIOR, each only from the
    // lowest version that has its type.
    static std::vector<std::shared_ptr<Msg>> getDefaults(ProtoEnum proto);
};
