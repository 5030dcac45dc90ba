#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "app/power_watch.h"

namespace torvane {

// Sleep and resume without a message bus: CLOCK_BOOTTIME goes on while the computer sleeps,
// CLOCK_MONOTONIC does not, so the gap between them grows by the time asleep. A thread looks at
// the gap every second; a growth of more than kSleepThreshold is told as a sleep and a resume,
// at once, as the computer was asleep and is awake now. poll() looks at once (a removal that
// arrives just after a resume asks first). Any thread.
class BootClockPowerWatch final : public PowerWatch {
  public:
    static constexpr std::int64_t kPollMs = 1000;
    static constexpr std::int64_t kSleepThresholdMs = 1500;

    BootClockPowerWatch() = default;
    ~BootClockPowerWatch() override;

    bool start(PowerListener& listener) override;
    void poll() override;

    // The gap CLOCK_BOOTTIME - CLOCK_MONOTONIC in milliseconds; nullopt where it cannot be read.
    static std::optional<std::int64_t> sleepGapMs();

  private:
    std::mutex m_mutex;  // guards m_lastGap and the calls to the listener
    std::int64_t m_lastGap = 0;
    PowerListener* m_listener = nullptr;
    std::jthread m_thread;  // last: stops before the rest goes
};

}  // namespace torvane
