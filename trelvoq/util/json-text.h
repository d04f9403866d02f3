#pragma once

#include "utils.h"

#include <string>

// Text forms of the values of the message writer. Every number is written
// without the C locale, so the decimal separator is always a point.
namespace jsontext {

void appendInt(std::string& out, long value);
// Fixed notation with six decimals ("%f"); non-finite values as null.
void appendFixed(std::string& out, double value);
// A JSON string: quotes and backslashes escaped, control characters by
// their JSON escapes, every other byte unchanged.
void appendString(std::string& out, const std::string& text);
// The compact form of a JSON value: ", " between members, ": " after keys,
// integers in decimal, other numbers with 17 significant digits.
void appendCompact(std::string& out, const Json& value);
std::string compact(const Json& value);

} // namespace jsontext
