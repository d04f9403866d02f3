#pragma once

// The members every message class shares, generated from its field list.

#include "fields.h"
#include "msg.h"

// A message writes its set fields and then, always, its "type" entry.
#define TRELVOQ_MESSAGE(Class, TypeEnum, FIELDS)                                                   \
    TRELVOQ_FIELDS(FIELDS)                                                                         \
    Class() { setType(MsgTypeEnum::TypeEnum); }                                                    \
    std::string parseMsg() const { return fields::text(*this); }                                   \
    void writeTo(std::string& out) const                                                           \
    {                                                                                              \
        const std::string typeName = MsgType(getType()).name();                                    \
        fields::writeObject(out, *this, &typeName);                                                \
    }                                                                                              \
    /* Empty when the text is no JSON object; "type" is not read. */                               \
    static std::shared_ptr<Msg> parseJson(std::string text) { return fields::readText<Class>(text); } \
    static std::shared_ptr<Class> fromJson(const Json& value) { return fields::readObject<Class>(value); }

// A request or answer without fields.
#define TRELVOQ_NO_FIELDS(F)
