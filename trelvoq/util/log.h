#pragma once

#include <string>

// Console log of the link engine, on standard output. Each call writes one
// line: "[LEVEL] [tag] text", or "[tag] text" for write(). May be called from
// any thread; lines of different threads are kept apart only as far as the
// standard output stream does.
class Log {
public:
    static void info(std::string tag, std::string text);
    static void debug(std::string tag, std::string text);
    static void error(std::string tag, std::string text);
    // A line without a level.
    static void write(std::string tag, std::string text);
    // The text alone on a line.
    static void printLn(std::string text);
};
