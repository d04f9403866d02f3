#include "utils.h"

#include <cmath>
#include <limits>

namespace {

// Builds the DOM like nlohmann's own parser, but refuses values nested more
// than Utils::maxDepth containers below the top-level value.
class DepthLimitedDomParser : public nlohmann::detail::json_sax_dom_parser<Json> {
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;

public:
    explicit DepthLimitedDomParser(Json& root) : Base(root, false) {}

    bool null() { return value() && Base::null(); }
    bool boolean(bool v) { return value() && Base::boolean(v); }
    bool number_integer(number_integer_t v) { return value() && Base::number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return value() && Base::number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) { return value() && Base::number_float(v, s); }
    bool string(string_t& v) { return value() && Base::string(v); }
    bool binary(binary_t& v) { return value() && Base::binary(v); }
    bool start_object(std::size_t n)
    {
        if (!value())
            return false;
        ++open;
        return Base::start_object(n);
    }
    bool end_object()
    {
        --open;
        return Base::end_object();
    }
    bool start_array(std::size_t n)
    {
        if (!value())
            return false;
        ++open;
        return Base::start_array(n);
    }
    bool end_array()
    {
        --open;
        return Base::end_array();
    }

private:
    // A value's depth is the number of containers around it.
    bool value() const { return open <= Utils::maxDepth; }
    int open = 0;
};

const Json* field(const std::string& name, const JsonFields& fields)
{
    auto it = fields.find(name);
    return it == fields.end() ? nullptr : &it->second;
}

template <class T>
std::vector<T> numberVec(const Json* v, std::optional<T> (*conv)(const Json&))
{
    std::vector<T> out;
    if (!v || !v->is_array())
        return out;
    out.reserve(v->size());
    for (const auto& e : *v)
        if (auto x = conv(e))
            out.push_back(*x);
    return out;
}

// Truncates a finite double toward zero when the result lies in [lo, hi].
template <class I>
std::optional<I> truncated(double d)
{
    if (!std::isfinite(d))
        return std::nullopt;
    const double t = std::trunc(d);
    // Both bounds are powers of two and exact in a double.
    const double lo = static_cast<double>(std::numeric_limits<I>::min());
    const double hiExclusive = -lo;
    if (t < lo || t >= hiExclusive)
        return std::nullopt;
    return static_cast<I>(t);
}

template <class I>
std::optional<I> integral(const Json& v)
{
    switch (v.type()) {
    case Json::value_t::number_integer: {
        const auto x = v.get<Json::number_integer_t>();
        if (x < std::numeric_limits<I>::min() || x > std::numeric_limits<I>::max())
            return std::nullopt;
        return static_cast<I>(x);
    }
    case Json::value_t::number_unsigned: {
        const auto x = v.get<Json::number_unsigned_t>();
        if (x > static_cast<Json::number_unsigned_t>(std::numeric_limits<I>::max()))
            return std::nullopt;
        return static_cast<I>(x);
    }
    case Json::value_t::number_float:
        return truncated<I>(v.get<double>());
    default:
        return std::nullopt;
    }
}

// Length of the well-formed UTF-8 sequence (RFC 3629) that starts at i, or 0.
std::size_t utf8SequenceLength(const std::string& text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // range of the byte after the lead
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    if (byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    return length;
}

// The text with each byte that is not part of a well-formed UTF-8 sequence
// replaced by U+FFFD; nothing when the text is well-formed UTF-8.
std::optional<std::string> withReplacementCharacters(const std::string& text)
{
    std::string out;
    bool replaced = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = utf8SequenceLength(text, i);
        if (n == 0) {
            if (!replaced) {
                out.reserve(text.size() + 16);
                out.assign(text, 0, i);
                replaced = true;
            }
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        if (replaced)
            out.append(text, i, n);
        i += n;
    }
    if (!replaced)
        return std::nullopt;
    return out;
}

std::optional<Json> strictObject(const std::string& text)
{
    Json result;
    DepthLimitedDomParser sax(result);
    const bool ok = Json::sax_parse(text, &sax, nlohmann::detail::input_format_t::json, true, false);
    if (!ok || !result.is_object())
        return std::nullopt;
    return result;
}

} // namespace

std::optional<Json> Utils::getObject(const std::string& text)
{
    if (auto object = strictObject(text))
        return object;
    // A detector may send text in another code page: the JSON reader refuses
    // a whole text for one byte that is not UTF-8, so such bytes are read as
    // U+FFFD and the text is read again. Well-formed texts never get here
    // with a different result.
    if (auto repaired = withReplacementCharacters(text))
        return strictObject(*repaired);
    return std::nullopt;
}

std::optional<int> Utils::toInt(const Json& value) { return integral<int>(value); }

std::optional<long> Utils::toLong(const Json& value) { return integral<long>(value); }

std::optional<double> Utils::toDouble(const Json& value)
{
    if (!value.is_number())
        return std::nullopt;
    const double d = value.get<double>();
    if (!std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<float> Utils::toFloat(const Json& value)
{
    auto d = toDouble(value);
    if (!d || std::fabs(*d) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(*d);
}

std::optional<std::string> Utils::getStringField(const std::string& name, const JsonFields& fields)
{
    const Json* v = field(name, fields);
    if (!v || !v->is_string())
        return std::nullopt;
    return v->get<std::string>();
}

std::optional<int> Utils::getIntField(const std::string& name, const JsonFields& fields)
{
    const Json* v = field(name, fields);
    return v ? toInt(*v) : std::nullopt;
}

std::optional<double> Utils::getDoubleField(const std::string& name, const JsonFields& fields)
{
    const Json* v = field(name, fields);
    return v ? toDouble(*v) : std::nullopt;
}

std::optional<bool> Utils::getBoolField(const std::string& name, const JsonFields& fields)
{
    const Json* v = field(name, fields);
    if (!v || !v->is_boolean())
        return std::nullopt;
    return v->get<bool>();
}

std::vector<int> Utils::getIntVec(const std::string& name, const JsonFields& fields)
{
    return numberVec<int>(field(name, fields), &Utils::toInt);
}

std::vector<float> Utils::getFloatVec(const std::string& name, const JsonFields& fields)
{
    return numberVec<float>(field(name, fields), &Utils::toFloat);
}
