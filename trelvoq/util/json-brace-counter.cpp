#include "json-brace-counter.h"

JsonBraceCounter::JsonBraceCounter() { reset(); }

std::vector<std::pair<int, int>> JsonBraceCounter::write(buffer_t s) { return write(s.data(), s.size()); }

std::vector<std::pair<int, int>> JsonBraceCounter::write(const char* data, std::size_t size)
{
    std::vector<std::pair<int, int>> result;
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    const int base = count;
    std::size_t i = 0;
    while (i < size) {
        if (currentQuote) {
            // Quoted text: only its end matters; braces in it are text. A
            // backslash makes the next byte literal, so an escaped quote
            // does not end it.
            if (currentEscape) {
                currentEscape = false;
                ++i;
            }
            while (i < size && p[i] != '"' && p[i] != '\\')
                ++i;
            if (i == size)
                break;
            if (p[i] == '\\')
                currentEscape = true;
            else
                currentQuote = false;
            ++i;
            continue;
        }
        while (i < size && p[i] != '"' && p[i] != '{' && p[i] != '}')
            ++i;
        if (i == size)
            break;
        const int position = base + static_cast<int>(i);
        switch (p[i]) {
        case '"':
            // Also outside any object: a stray quote makes the braces after
            // it text until the next quote.
            currentQuote = true;
            break;
        case '{':
            if (currentBraceCount == 0)
                start = position;
            ++currentBraceCount;
            break;
        default: // '}'
            // A closing brace at depth 0 is noise.
            if (currentBraceCount > 0 && --currentBraceCount == 0) {
                result.emplace_back(start, position);
                start = -1;
            }
            break;
        }
        ++i;
    }
    count = base + static_cast<int>(size);
    return result;
}

void JsonBraceCounter::reset()
{
    currentBraceCount = 0;
    currentQuote = false;
    start = -1;
    count = 0;
    currentEscape = false;
}

void JsonBraceCounter::removeStartBytes(int n)
{
    if (start != -1)
        start -= n;
    count -= n;
}

void JsonBraceCounter::removeByResult(std::vector<std::pair<int, int>> results)
{
    if (!results.empty())
        removeStartBytes(results.back().second + 1);
}
