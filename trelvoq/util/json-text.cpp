/*
 * Turns numbers, strings and parsed JSON values into JSON text appended to a caller's string,
 * using std::to_chars so no locale touches the output. appendCompact walks a Json value
 * recursively, writes object and array separators itself, and hands each leaf by its type to
 * appendString, appendInt, an unsigned path or a 17-digit general form. compact wraps it to return
 * a new string. Both floating forms write non-finite values as null, since JSON has no NaN or
 * infinity.
 */
#include "json-text.h"

#include <charconv>
#include <cmath>

namespace jsontext {

void appendInt(std::string& out, long value)
{
    // A 64-bit long needs at most 20 characters (sign and 19 digits), so 24 always fits.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminator; r.ptr marks the end of the digits.
    out.append(buf, r.ptr);
}

void appendFixed(std::string& out, double value)
{
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // Large enough for DBL_MAX in fixed notation with six decimals.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
    out.append(buf, r.ptr);
}

void appendString(std::string& out, const std::string& text)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

static void appendGeneral17(std::string& out, double value)
{
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buf[40];
    // Seventeen significant digits are enough to read back the same double; 40 bytes hold sign,
    // digits, point and exponent.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 17);
    out.append(buf, r.ptr);
}

void appendCompact(std::string& out, const Json& value)
{
    switch (value.type()) {
    case Json::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& [k, v] : value.get_ref<const Json::object_t&>()) {
            if (!first)
                out += ", ";
            first = false;
            appendString(out, k);
            out += ": ";
            appendCompact(out, v);
        }
        out += '}';
        break;
    }
    case Json::value_t::array: {
        out += '[';
        bool first = true;
        for (const auto& v : value) {
            if (!first)
                out += ", ";
            first = false;
            appendCompact(out, v);
        }
        out += ']';
        break;
    }
    case Json::value_t::string: appendString(out, value.get_ref<const std::string&>()); break;
    case Json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; break;
    case Json::value_t::number_integer: appendInt(out, value.get<Json::number_integer_t>()); break;
    // Kept apart from appendInt because unsigned values can exceed the range of long.
    case Json::value_t::number_unsigned: {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, value.get<Json::number_unsigned_t>());
        out.append(buf, r.ptr);
        break;
    }
    case Json::value_t::number_float: appendGeneral17(out, value.get<double>()); break;
    // Null and any other type not handled above.
    default: out += "null"; break;
    }
}

std::string compact(const Json& value)
{
    std::string out;
    appendCompact(out, value);
    return out;
}

} // namespace jsontext
