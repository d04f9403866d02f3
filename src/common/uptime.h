#pragma once

#include <chrono>
#include <cstdint>

// Milliseconds since the program started, on the monotonic clock: the time
// base of the detection history.
namespace Uptime {
// Taken during static initialisation, before main runs; read-only after.
extern const std::chrono::steady_clock::time_point startTime;
int64_t getMs();
} // namespace Uptime
