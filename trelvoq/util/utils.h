#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

// The JSON value type of the protocol library (std::map-ordered members).
using Json = nlohmann::json;
// The member map of a JSON object, as the field readers take it.
using JsonFields = Json::object_t;

// Static JSON field readers. None of them throws: a missing key, a value of
// the wrong kind or a number that does not fit the target type gives nothing.
class Utils {
public:
    // Deepest nesting accepted below the top-level object.
    static constexpr int maxDepth = 200;

    // Parses standard JSON; a value only when the whole text is one object
    // (white space around it allowed) nesting at most maxDepth levels. A byte
    // that is not part of well-formed UTF-8 reads as U+FFFD.
    static std::optional<Json> getObject(const std::string& text);

    static std::optional<std::string> getStringField(const std::string& name, const JsonFields& fields);
    // Numbers with a fraction are truncated toward zero.
    static std::optional<int> getIntField(const std::string& name, const JsonFields& fields);
    static std::optional<double> getDoubleField(const std::string& name, const JsonFields& fields);
    static std::optional<bool> getBoolField(const std::string& name, const JsonFields& fields);
    // The key must be present. Numbers of an array, others skipped; no array
    // gives an empty list.
    static std::vector<int> getIntVec(const std::string& name, const JsonFields& fields);
    static std::vector<float> getFloatVec(const std::string& name, const JsonFields& fields);

    // Conversions of one JSON value shared by the readers above and the
    // message field readers.
    static std::optional<int> toInt(const Json& value);
    static std::optional<long> toLong(const Json& value);
    static std::optional<float> toFloat(const Json& value);
    static std::optional<double> toDouble(const Json& value);
};
