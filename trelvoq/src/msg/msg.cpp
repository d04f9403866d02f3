/*
 * Writes a base message as a JSON object holding only its type, when set.
 */
#include "msg.h"

#include "fields.h"

std::string Msg::parseMsg() const
{
    std::string out = "{\n";
    if (initVals.at("type")) {
        out += "\"type\" : ";
        fields::write(out, type);
    }
    out += "\n}";
    return out;
}
