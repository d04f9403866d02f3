#pragma once

#include "msg.h"

#include <memory>
#include <string>

// Writes any message by its type.
class MsgToJsonParser {
public:
    // "{}" for an empty pointer, the empty text for a type outside the table.
    static std::string toJson(std::shared_ptr<Msg> msg);
};
