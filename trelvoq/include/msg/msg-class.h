#pragma once

// The members every message class shares, generated from its field list.

#include "fields.h"
#include "msg.h"

// A message writes its set fields and then, always, its "type" entry.
#define TRELVOQ_MESSAGE(Class, TypeEnum, FIELDS)                                                   \
    TRELVOQ_FIELDS(FIELDS)                                                                         \
    Class() { setType(MsgTypeEnum::TypeEnum); }                                                    \
    std::string parseMsg() const                                                                   \
    {                                                                                              \
        std::string out;                                                                           \
        writeTo(out);                                                                              \
        return out;                                                                                \
    }                                                                                              \
    void writeTo(std::string& out) const                                                           \
    {                                                                                              \
        out += "{\n";                                                                              \
        bool first = true;                                                                         \
        fields::writeFields(out, *this, first);                                                    \
        if (!first)                                                                                \
            out += ",\n";                                                                          \
        out += "\"type\" : ";                                                                      \
        fields::write(out, getType());                                                             \
        out += "\n}";                                                                              \
    }                                                                                              \
    /* Empty when the text is no JSON object; "type" is not read. */                               \
    static std::shared_ptr<Msg> parseJson(std::string text)                                        \
    {                                                                                              \
        auto object = Utils::getObject(text);                                                      \
        if (!object)                                                                               \
            return nullptr;                                                                        \
        return fromJson(*object);                                                                  \
    }                                                                                              \
    static std::shared_ptr<Class> fromJson(const Json& object)                                     \
    {                                                                                              \
        if (!object.is_object())                                                                   \
            return nullptr;                                                                        \
        auto msg = std::make_shared<Class>();                                                      \
        fields::readFields(object.get_ref<const JsonFields&>(), *msg);                             \
        return msg;                                                                                \
    }

// A request or answer without fields.
#define TRELVOQ_NO_FIELDS(F)
