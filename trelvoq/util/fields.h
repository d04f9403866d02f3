#pragma once

// The per-kind text forms and reading rules of message and record fields,
// written once. A class states its fields once, as an X-macro list of
// F(type, name, CapitalisedName); the macros below turn that list into the
// members, the set flags, the accessors, the writer, the reader and the
// builder.

#include "json-text.h"
#include "master-freq-mode.h"
#include "utils.h"

#include <any>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

template <class R>
using RecordList = std::vector<std::shared_ptr<R>>;
// A map keyed by master band, entries in band order.
template <class R>
using BandMap = std::map<MasterFreqModeEnum, std::shared_ptr<R>>;
using BandIntMap = std::map<MasterFreqModeEnum, int>;
// A free-form map: every value holds a Json.
using AnyMap = std::map<std::string, std::any>;

namespace fields {

// ---- Writing: append the value's text form ----

inline void write(std::string& out, bool v) { out += v ? "true" : "false"; }
inline void write(std::string& out, int v) { jsontext::appendInt(out, v); }
inline void write(std::string& out, long v) { jsontext::appendInt(out, v); }
inline void write(std::string& out, float v) { jsontext::appendFixed(out, v); }
inline void write(std::string& out, double v) { jsontext::appendFixed(out, v); }
inline void write(std::string& out, const std::string& v) { jsontext::appendString(out, v); }
void write(std::string& out, const AnyMap& v);

template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
void write(std::string& out, E v)
{
    out += '"';
    out += typename VocabularyOf<E>::type(v).name();
    out += '"';
}

template <class R>
void write(std::string& out, const std::shared_ptr<R>& record);
template <class T>
void write(std::string& out, const std::vector<T>& list);
template <class V>
void write(std::string& out, const std::map<MasterFreqModeEnum, V>& map);

// A missing record is written as null, so the text stays JSON.
template <class R>
void write(std::string& out, const std::shared_ptr<R>& record)
{
    if (record)
        record->writeTo(out);
    else
        out += "null";
}

template <class T>
void write(std::string& out, const std::vector<T>& list)
{
    out += "[\n";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i)
            out += ",\n";
        write(out, list[i]);
    }
    out += "\n]";
}

template <class V>
void write(std::string& out, const std::map<MasterFreqModeEnum, V>& map)
{
    out += '{';
    bool first = true;
    for (const auto& [band, value] : map) {
        if (!first)
            out += ",\n";
        first = false;
        write(out, band);
        out += ':';
        write(out, value);
    }
    out += '}';
}

// Writes the set fields of obj as `"key" : value` entries joined by ",\n".
// `first` tells whether nothing was written yet and is kept up to date.
template <class C>
void writeFields(std::string& out, const C& obj, bool& first)
{
    C::visitFields(obj, [&](const std::string& key, const auto& value) {
        if (!obj.initVals.at(key))
            return;
        if (!first)
            out += ",\n";
        first = false;
        out += '"';
        out += key;
        out += "\" : ";
        write(out, value);
    });
}

// ---- Reading: true when the value could be taken; out changes only then ----

inline bool read(const Json& j, bool& out)
{
    if (!j.is_boolean())
        return false;
    out = j.get<bool>();
    return true;
}

template <class T>
bool take(std::optional<T> v, T& out)
{
    if (!v)
        return false;
    out = *v;
    return true;
}

inline bool read(const Json& j, int& out) { return take(Utils::toInt(j), out); }
inline bool read(const Json& j, long& out) { return take(Utils::toLong(j), out); }
inline bool read(const Json& j, float& out) { return take(Utils::toFloat(j), out); }
inline bool read(const Json& j, double& out) { return take(Utils::toDouble(j), out); }

inline bool read(const Json& j, std::string& out)
{
    if (!j.is_string())
        return false;
    out = j.get<std::string>();
    return true;
}

bool read(const Json& j, AnyMap& out);

template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
bool read(const Json& j, E& out)
{
    if (!j.is_string())
        return false;
    return take(VocabularyOf<E>::type::getEnumValue(j.get_ref<const std::string&>()), out);
}

template <class R>
bool read(const Json& j, std::shared_ptr<R>& out);
template <class T>
bool read(const Json& j, std::vector<T>& out);
template <class V>
bool read(const Json& j, std::map<MasterFreqModeEnum, V>& out);

// One record: only from an object that the record's reader reads.
template <class R>
bool read(const Json& j, std::shared_ptr<R>& out)
{
    auto record = R::fromJson(j);
    if (!record)
        return false;
    out = std::move(record);
    return true;
}

// A present list key always sets its list: the elements that can be taken,
// in order, from an array; an empty list from anything else.
template <class T>
bool read(const Json& j, std::vector<T>& out)
{
    out.clear();
    if (!j.is_array())
        return true;
    out.reserve(j.size());
    for (const auto& element : j) {
        T item{};
        if (read(element, item))
            out.push_back(std::move(item));
    }
    return true;
}

// A band map is set from any object; entries whose key names a band and
// whose value can be taken are kept.
template <class V>
bool read(const Json& j, std::map<MasterFreqModeEnum, V>& out)
{
    if (!j.is_object())
        return false;
    out.clear();
    for (const auto& [key, value] : j.get_ref<const JsonFields&>()) {
        auto band = MasterFreqMode::getEnumValue(key);
        V item{};
        if (band && read(value, item))
            out[*band] = std::move(item);
    }
    return true;
}

template <class C>
void readFields(const JsonFields& object, C& obj)
{
    C::visitFields(obj, [&](const std::string& key, auto& value) {
        auto it = object.find(key);
        if (it != object.end() && read(it->second, value))
            obj.initVals[key] = true;
    });
}

// The whole text of a record or message: "{\n", the set fields, then for a
// message its "type" entry, and "\n}".
template <class C>
void writeObject(std::string& out, const C& obj, const std::string* typeName)
{
    out += "{\n";
    bool first = true;
    writeFields(out, obj, first);
    if (typeName) {
        if (!first)
            out += ",\n";
        out += "\"type\" : \"";
        out += *typeName;
        out += '"';
    }
    out += "\n}";
}

template <class C>
std::string text(const C& obj)
{
    std::string out;
    obj.writeTo(out);
    return out;
}

// A new object of class C from a parsed value; empty when it is no object.
template <class C>
std::shared_ptr<C> readObject(const Json& value)
{
    if (!value.is_object())
        return nullptr;
    auto obj = std::make_shared<C>();
    readFields(value.get_ref<const JsonFields&>(), *obj);
    return obj;
}

// The same from text; empty when the text is no JSON object.
template <class C>
std::shared_ptr<C> readText(const std::string& text)
{
    auto value = Utils::getObject(text);
    return value ? readObject<C>(*value) : nullptr;
}

} // namespace fields

#define TRELVOQ_FIELD_MEMBER(T, n, N) T n{};
#define TRELVOQ_FIELD_FLAG(T, n, N) {#n, false},
// The keys are built once, so that walking the fields makes no strings.
#define TRELVOQ_FIELD_VISIT(T, n, N)                                                               \
    {                                                                                              \
        static const std::string key(#n);                                                          \
        f(key, self.n);                                                                            \
    }
#define TRELVOQ_FIELD_ACCESSORS(T, n, N)                                                           \
    T get##N() const { return n; }                                                                 \
    void set##N(T v)                                                                               \
    {                                                                                              \
        n = std::move(v);                                                                          \
        initVals[#n] = true;                                                                       \
    }                                                                                              \
    void remove##N()                                                                               \
    {                                                                                              \
        n = T{};                                                                                   \
        initVals[#n] = false;                                                                      \
    }

// Fields, set flags, accessors and the walk over the fields in declaration
// order, shared by records and messages.
#define TRELVOQ_FIELDS(FIELDS)                                                                     \
public:                                                                                            \
    FIELDS(TRELVOQ_FIELD_ACCESSORS)                                                                \
    /* One flag per field, keyed by the field's name: true once set. */                            \
    std::map<std::string, bool> initVals = unsetFlags();                                           \
    /* Every flag unset; built once and copied into each new object. */                            \
    static const std::map<std::string, bool>& unsetFlags()                                         \
    {                                                                                              \
        static const std::map<std::string, bool> flags{FIELDS(TRELVOQ_FIELD_FLAG)};                \
        return flags;                                                                              \
    }                                                                                              \
    template <class Self, class F>                                                                 \
    static void visitFields([[maybe_unused]] Self& self, [[maybe_unused]] F&& f)                   \
    {                                                                                              \
        FIELDS(TRELVOQ_FIELD_VISIT)                                                                \
    }                                                                                              \
                                                                                                   \
private:                                                                                           \
    FIELDS(TRELVOQ_FIELD_MEMBER)                                                                   \
public:

// A value record: no base, written as "{\n" entries "\n}".
#define TRELVOQ_RECORD(Class, FIELDS)                                                              \
    TRELVOQ_FIELDS(FIELDS)                                                                         \
    Class() = default;                                                                             \
    std::string parseMsg() const { return fields::text(*this); }                                   \
    void writeTo(std::string& out) const { fields::writeObject(out, *this, nullptr); }             \
    /* Empty when the text is no JSON object. */                                                   \
    static std::shared_ptr<Class> parseJson(std::string text) { return fields::readText<Class>(text); } \
    /* Reads an already parsed value; empty when it is no object. */                               \
    static std::shared_ptr<Class> fromJson(const Json& value) { return fields::readObject<Class>(value); }

#define TRELVOQ_BUILDER_SETTER(T, n, N)                                                            \
    Self n(T v)                                                                                    \
    {                                                                                              \
        m_obj.set##N(std::move(v));                                                                \
        return *this;                                                                              \
    }

// The body of a builder: one setter per field returning a copy of the
// builder, and build() returning a copy of the held object.
#define TRELVOQ_BUILDER(Builder, Class, FIELDS)                                                    \
    using Self = Builder;                                                                          \
                                                                                                   \
protected:                                                                                         \
    Class m_obj;                                                                                   \
                                                                                                   \
public:                                                                                            \
    Builder() = default;                                                                           \
    FIELDS(TRELVOQ_BUILDER_SETTER)                                                                 \
    Class build() const { return m_obj; }
