/*
 * Writes and reads free-form maps whose values hold Json, in key order.
 */
#include "fields.h"

#include <iostream>

namespace fields {

void write(std::string& out, const AnyMap& map)
{
    out += '{';
    bool first = true;
    for (const auto& [key, value] : map) {
        if (!first)
            out += ",\n";
        first = false;
        jsontext::appendString(out, key);
        out += ':';
        // A value holding anything but Json is reported on standard output and written as null, so
        // the text stays valid JSON.
        if (const Json* json = std::any_cast<Json>(&value)) {
            jsontext::appendCompact(out, *json);
        } else {
            std::cout << "bad any cast" << std::endl;
            out += "null";
        }
    }
    out += '}';
}

bool read(const Json& j, AnyMap& out)
{
    if (!j.is_object())
        return false;
    // Cleared first, so keys from an earlier read do not survive.
    out.clear();
    for (const auto& [key, value] : j.get_ref<const JsonFields&>())
        out[key] = value;
    return true;
}

} // namespace fields
