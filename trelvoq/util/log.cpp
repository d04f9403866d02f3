#include "log.h"

#include <iostream>

namespace {

// Writes the line and its line break with one insertion, then flushes, so
// that lines of different threads are less likely to mix.
void line(const std::string& text)
{
    std::cout << (text + '\n') << std::flush;
}

std::string levelled(const char* level, const std::string& tag, const std::string& text)
{
    return std::string("[") + level + "] [" + tag + "] " + text;
}

} // namespace

void Log::info(std::string tag, std::string text) { line(levelled("INFO", tag, text)); }

void Log::debug(std::string tag, std::string text) { line(levelled("DEBUG", tag, text)); }

void Log::error(std::string tag, std::string text) { line(levelled("ERROR", tag, text)); }

void Log::write(std::string tag, std::string text) { line("[" + tag + "] " + text); }

void Log::printLn(std::string text) { line(text); }
