#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// Finds the top-level JSON objects in a byte stream by counting curly braces
// outside double-quoted text. Outside any object only an opening brace counts;
// everything else there is noise and changes no state. Positions count bytes since the last reset (or
// since the bytes dropped with removeStartBytes), across every chunk written,
// so that they index into a receive buffer fed the same chunks.
//
// Not thread-safe: the link engine uses it on the transport's reader thread.
class JsonBraceCounter {
public:
    typedef std::string buffer_t;

    JsonBraceCounter();

    // The (start, end) positions of every top-level object that this chunk
    // completes, in order; both are the positions of the object's own braces.
    std::vector<std::pair<int, int>> write(buffer_t s);
    // The same for a chunk given as bytes, without copying it.
    std::vector<std::pair<int, int>> write(const char* data, std::size_t size);

    // No object is open and no quoted text either: nothing written so far
    // can become part of a later object.
    bool betweenObjects() const { return currentBraceCount == 0 && !currentQuote; }

    // Back to the constructed state.
    void reset();
    // After the first n bytes were dropped from the front of the buffer:
    // lowers the open object's start and the position count by n.
    void removeStartBytes(int n);
    // removeStartBytes(end of the last pair + 1) when the list is not empty.
    void removeByResult(std::vector<std::pair<int, int>> results);

private:
    int currentBraceCount; // nesting depth of braces outside quoted text
    bool currentQuote;     // inside double-quoted text
    int start;             // position of the open top-level object's brace, -1 when none
    int count;             // bytes seen, i.e. the position of the next byte
    // Inside quoted text right after a backslash: the next byte is taken
    // literally, so an escaped quote does not end the text.
    bool currentEscape;
};
