#pragma once

#include "config-msg.h"
#include "proto.h"

#include <memory>
#include <optional>

// The protocol version that a received message names, when it is a CONFIG
// whose "proto" was readable. Nothing for any other message, and for a CONFIG
// whose "proto" was missing or unreadable: such a CONFIG leaves every
// version (handlers, models, history) as it was.
inline std::optional<ProtoEnum> configVersion(const std::shared_ptr<Msg>& msg)
{
    if (!msg || msg->getType() != MsgTypeEnum::CONFIG)
        return std::nullopt;
    const auto& config = static_cast<const ConfigMsg&>(*msg);
    const auto set = config.initVals.find("proto");
    if (set == config.initVals.end() || !set->second)
        return std::nullopt;
    if (!vocabulary::has(config.getProto()))
        return std::nullopt;
    return config.getProto();
}
