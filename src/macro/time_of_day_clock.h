#pragma once

#include <cstdint>

namespace torvane {

// The system time of day. Any thread.
class TimeOfDayClock {
  public:
    virtual ~TimeOfDayClock() = default;
    // Milliseconds since midnight UTC, 0..86399999.
    virtual std::int32_t millisecondOfDay() = 0;
};

// The time of day of the system clock (UTC).
class SystemTimeOfDayClock final : public TimeOfDayClock {
  public:
    std::int32_t millisecondOfDay() override;
};

}  // namespace torvane
