/*
 * Detects that the computer slept from the gap CLOCK_BOOTTIME minus CLOCK_MONOTONIC, which holds
 * still while awake and grows by the time asleep. start() stores the first gap and the listener,
 * then a jthread calls poll() every kPollMs until a stop is requested; poll() compares a fresh gap
 * with the last one under the mutex.
 */
#include "platform/linux/boot_clock_power_watch.h"

#include <time.h>

namespace torvane {

namespace {
std::optional<std::int64_t> readMs(clockid_t clock) {
    timespec now{};
    if (clock_gettime(clock, &now) != 0) return std::nullopt;
    return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}
}  // namespace

BootClockPowerWatch::~BootClockPowerWatch() {
    m_thread.request_stop();
}

std::optional<std::int64_t> BootClockPowerWatch::sleepGapMs() {
    const auto boot = readMs(CLOCK_BOOTTIME);
    const auto monotonic = readMs(CLOCK_MONOTONIC);
    if (!boot || !monotonic) return std::nullopt;
    return *boot - *monotonic;
}

bool BootClockPowerWatch::start(PowerListener& listener) {
    const auto gap = sleepGapMs();
    if (!gap) return false;
    {
        std::lock_guard lock(m_mutex);
        m_lastGap = *gap;
        m_listener = &listener;
    }
    m_thread = std::jthread([this](std::stop_token stop) {
        std::mutex waitMutex;
        std::condition_variable_any wake;
        std::unique_lock lock(waitMutex);
        // The predicate is always false, so each wait returns false on timeout and on stop alike;
        // the stop check then ends the loop.
        while (!wake.wait_for(lock, stop, std::chrono::milliseconds(kPollMs), [] {
            return false;
        }) && !stop.stop_requested()) {
            poll();
        }
    });
    return true;
}

void BootClockPowerWatch::poll() {
    std::lock_guard lock(m_mutex);
    if (m_listener == nullptr) return;
    const auto gap = sleepGapMs();
    if (!gap) return;
    // Growth counts, not size: a gap going from 200 to 3200 ms grows by 3000, above 1500, and is
    // told as a sleep.
    const bool slept = *gap - m_lastGap > kSleepThresholdMs;
    m_lastGap = *gap;
    if (!slept) return;
    m_listener->aboutToSleep();
    m_listener->resumed();
}

}  // namespace torvane
