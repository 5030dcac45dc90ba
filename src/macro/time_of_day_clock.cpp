/*
 * Milliseconds since the latest UTC midnight, from the system clock.
 */
#include "macro/time_of_day_clock.h"

#include <chrono>

namespace torvane {

std::int32_t SystemTimeOfDayClock::millisecondOfDay() {
    using namespace std::chrono;
    const auto now = time_point_cast<milliseconds>(system_clock::now());
    // floor<days> gives that midnight.
    const auto sinceMidnight = now - floor<days>(now);
    return static_cast<std::int32_t>(sinceMidnight.count());
}

}  // namespace torvane
