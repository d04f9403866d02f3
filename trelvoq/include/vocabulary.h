#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Names the value class of the vocabulary of an enumeration. Every
// vocabulary specialises it, so the message readers and writers find the
// wire names of any enumerated field.
template <class Enum>
struct VocabularyOf;

namespace vocabulary {

// The enumerator whose wire name equals the text byte for byte; the first
// row wins.
template <class Enum, class Row, std::size_t N>
std::optional<Enum> lookup(const std::array<Row, N>& rows, const std::string& text)
{
    for (std::size_t i = 0; i < N; ++i)
        if (rows[i].strValue == text)
            return static_cast<Enum>(i);
    return std::nullopt;
}

template <class Enum>
std::vector<Enum> enumerators(int count)
{
    std::vector<Enum> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(static_cast<Enum>(i));
    return out;
}

// The ordinal names one of the vocabulary's values. Enumerations read from
// the detector or written by the user interface may hold any number.
template <class Enum>
bool has(int ordinal)
{
    return ordinal >= 0 && ordinal < VocabularyOf<Enum>::type::length;
}

template <class Enum>
bool has(Enum value)
{
    return has<Enum>(static_cast<int>(value));
}

} // namespace vocabulary

// The operations every vocabulary's value class shares. The table is a
// function returning a constant array built on first use (thread-safe, free
// of static initialisation order).
#define TRELVOQ_VOCABULARY(Class, Enum, Table, Count)                                              \
public:                                                                                            \
    static constexpr int length = Count;                                                           \
    explicit Class(Enum v) : value(v) {}                                                           \
    static int getLength() { return length; }                                                      \
    static std::vector<Enum> values() { return vocabulary::enumerators<Enum>(length); }             \
    Enum getValue() const { return value; }                                                        \
    void setValue(Enum v) { value = v; }                                                           \
    int ordinal() const { return static_cast<int>(value); }                                        \
    std::string name() const { return row().strValue; }                                            \
    static std::optional<Enum> getEnumValue(std::string text)                                      \
    {                                                                                              \
        return vocabulary::lookup<Enum>(Table(), text);                                            \
    }                                                                                              \
                                                                                                   \
private:                                                                                           \
    const Enum##Base& row() const { return Table()[static_cast<std::size_t>(value)]; }            \
    Enum value;                                                                                    \
                                                                                                   \
public:
