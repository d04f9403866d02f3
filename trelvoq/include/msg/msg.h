#pragma once

#include "msg-type.h"
#include "utils.h"

#include <map>
#include <memory>
#include <string>

// Base of every message: its type and the base's set flag "type". Not
// polymorphic: messages travel as std::shared_ptr<Msg> and are converted to
// their class after getType().
class Msg {
public:
    Msg() = default;

    MsgTypeEnum getType() const { return type; }
    void setType(MsgTypeEnum t)
    {
        type = t;
        initVals["type"] = true;
    }
    void removeType()
    {
        type = MsgTypeEnum::CONFIG;
        initVals["type"] = false;
    }

    // The base's own text: the "type" entry only when its flag is set.
    std::string parseMsg() const;

    // Reads any message text into the message of the type its "type" names;
    // empty when the text is no object, has no string "type" or names no type.
    static std::shared_ptr<Msg> parseJson(std::string text);
    // The same for an already parsed value.
    static std::shared_ptr<Msg> fromJson(const Json& object);

    std::map<std::string, bool> initVals{{"type", false}};

private:
    MsgTypeEnum type = MsgTypeEnum::CONFIG;
};

class MsgBuilder {
public:
    MsgBuilder type(MsgTypeEnum t)
    {
        m_msg.setType(t);
        return *this;
    }
    Msg build() const { return m_msg; }

private:
    Msg m_msg;
};
