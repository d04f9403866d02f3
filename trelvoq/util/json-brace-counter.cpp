#include "json-brace-counter.h"

#include <cstring>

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
        if (currentBraceCount == 0) {
            // Between objects only an opening brace matters: quotes, closing
            // braces and every other byte there are noise and change nothing,
            // so a stray quote or the cut-off rest of a message (a port opened
            // in the middle of one) cannot hide the objects after it.
            const void* brace = std::memchr(p + i, '{', size - i);
            if (!brace)
                break;
            i = static_cast<std::size_t>(static_cast<const unsigned char*>(brace) - p);
            start = base + static_cast<int>(i);
            currentBraceCount = 1;
            ++i;
            continue;
        }
        while (i < size && p[i] != '"' && p[i] != '{' && p[i] != '}')
            ++i;
        if (i == size)
            break;
        switch (p[i]) {
        case '"':
            currentQuote = true;
            break;
        case '{':
            ++currentBraceCount;
            break;
        default: // '}'
            if (--currentBraceCount == 0) {
                result.emplace_back(start, base + static_cast<int>(i));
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
