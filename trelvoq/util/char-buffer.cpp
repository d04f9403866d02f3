/*
 * Keeps unconsumed received text in one string; m_size is recomputed from that string after each
 * change.
 */
#include "char-buffer.h"

CharBuffer::CharBuffer() : m_size(0) {}

void CharBuffer::write(std::string s) { write(s.data(), s.size()); }

void CharBuffer::write(const char* data, std::size_t size)
{
    buffer.append(data, size);
    m_size = static_cast<int>(buffer.size());
}

void CharBuffer::reset()
{
    buffer.clear();
    m_size = 0;
}

void CharBuffer::removeStartBytes(int n)
{
    // n <= 0 changes nothing; an n past the end empties the buffer, because string::erase clamps
    // the count.
    if (n <= 0)
        return;
    buffer.erase(0, static_cast<std::size_t>(n));
    m_size = static_cast<int>(buffer.size());
}

std::string CharBuffer::toString() const { return buffer; }

std::string_view CharBuffer::view() const { return buffer; }
