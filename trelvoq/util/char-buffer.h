#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The received text that has not been consumed yet, in arrival order.
// The chunks are kept joined in one string: appending a chunk and dropping
// consumed bytes from the front then cost no allocation per chunk, and an
// object's text can be read without first joining the chunks.
//
// Not thread-safe: the link engine uses it on the transport's reader thread.
class CharBuffer {
public:
    CharBuffer();

    // Appends a chunk.
    void write(std::string s);
    void write(const char* data, std::size_t size);
    // Removes everything.
    void reset();
    // Drops the first n bytes (all of them when n >= size()).
    void removeStartBytes(int n);

    // The number of bytes held.
    int size() const { return m_size; }
    // A copy of the text held.
    std::string toString() const;
    // The text held; valid until the buffer is next changed.
    std::string_view view() const;

private:
    std::string buffer; // the chunks written since the last reset, joined
    int m_size;         // bytes held, the length of buffer
};
