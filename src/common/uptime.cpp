/*
 * Counts whole milliseconds since startTime on the steady clock, so changes to the wall clock
 * never move it.
 */
#include "uptime.h"

namespace Uptime {

const std::chrono::steady_clock::time_point startTime = std::chrono::steady_clock::now();

int64_t getMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - startTime)
        .count();
}

} // namespace Uptime
