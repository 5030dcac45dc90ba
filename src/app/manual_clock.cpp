/*
 * Implements virtual time as a sorted vector of timed actions under one mutex. takeDue moves m_now
 * forward and hands out one action at a time, so each action runs unlocked. sleepUntil, advance
 * and runNext differ in their deadline and stop handling. A step machine is rescheduled after each
 * step until the step returns no delay.
 */
#include "app/manual_clock.h"

#include <algorithm>

namespace torvane {

DeadlineClock::TimePoint ManualClock::now() {
    std::lock_guard lock(m_mutex);
    return m_now;
}

bool ManualClock::sleepUntil(TimePoint deadline, std::stop_token stop) {
    {
        std::lock_guard lock(m_mutex);
        ++m_waits;
    }
    for (;;) {
        if (stop.stop_requested()) return false;
        Action action;
        // When nothing more is due by the deadline, takeDue has already moved the time there; a
        // stop requested by the last action still makes the result false.
        if (!takeDue(deadline, action)) return !stop.stop_requested();
        action();
    }
}

void ManualClock::start(StepMachine& machine, std::chrono::milliseconds delay) {
    {
        std::lock_guard lock(m_mutex);
        // A machine that is already running is not started twice. It leaves m_running once a step
        // returns no delay.
        if (!m_running.insert(&machine).second) return;
    }
    after(delay, [this, &machine] { runStep(machine); });
}

void ManualClock::runStep(StepMachine& machine) {
    if (const auto next = machine.step()) {
        after(*next, [this, &machine] { runStep(machine); });
        return;
    }
    std::lock_guard lock(m_mutex);
    m_running.erase(&machine);
}

void ManualClock::at(std::chrono::nanoseconds sinceStart, Action action) {
    std::lock_guard lock(m_mutex);
    insert(TimePoint{} + sinceStart, std::move(action));
}

void ManualClock::after(std::chrono::nanoseconds delay, Action action) {
    std::lock_guard lock(m_mutex);
    insert(m_now + std::max(delay, std::chrono::nanoseconds(0)), std::move(action));
}

void ManualClock::insert(TimePoint moment, Action action) {
    // upper_bound puts the new action after every action with the same moment, so three actions at
    // 5 ms run in the order they were scheduled.
    const auto place = std::upper_bound(
        m_scheduled.begin(), m_scheduled.end(), moment,
        [](const TimePoint& value, const Scheduled& item) { return value < item.at; });
    m_scheduled.insert(place, Scheduled{moment, std::move(action)});
}

void ManualClock::advance(std::chrono::nanoseconds step) {
    const TimePoint deadline = now() + step;
    Action action;
    while (takeDue(deadline, action)) action();
}

bool ManualClock::runNext() {
    Action action;
    if (!takeDue(TimePoint::max(), action)) return false;
    action();
    return true;
}

bool ManualClock::takeDue(TimePoint deadline, Action& action) {
    std::lock_guard lock(m_mutex);
    if (m_scheduled.empty() || m_scheduled.front().at > deadline) {
        // Time never goes back, and runNext with nothing due leaves it unchanged. For example, at
        // 10 ms, advance(20 ms) with an action at 20 ms runs it at 20 ms; the next takeDue then
        // sets the time to 30 ms.
        if (deadline != TimePoint::max()) m_now = std::max(m_now, deadline);
        return false;
    }
    m_now = std::max(m_now, m_scheduled.front().at);
    action = std::move(m_scheduled.front().action);
    m_scheduled.erase(m_scheduled.begin());
    return true;
}

std::int64_t ManualClock::elapsedMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now() - TimePoint{}).count();
}

std::size_t ManualClock::waitCount() {
    std::lock_guard lock(m_mutex);
    return m_waits;
}

}  // namespace torvane
