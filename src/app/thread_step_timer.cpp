/*
 * Runs started step machines on one worker thread in order of due time. start records a machine's
 * next moment in m_due and wakes the thread; run picks the earliest entry, steps it outside the
 * lock, then reschedules or erases it by the delay it returns.
 */
#include "app/thread_step_timer.h"

#include <algorithm>

namespace torvane {

ThreadStepTimer::ThreadStepTimer() : m_thread([this](std::stop_token stop) { run(stop); }) {}

ThreadStepTimer::~ThreadStepTimer() {
    stop();
}

void ThreadStepTimer::stop() {
    m_thread.request_stop();
    // A step that calls stop runs on the timer's own thread, which cannot join itself, so there
    // the stop is only requested.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) m_thread.join();
}

void ThreadStepTimer::start(StepMachine& machine, std::chrono::milliseconds delay) {
    {
        std::lock_guard lock(m_mutex);
        if (m_due.contains(&machine)) return;  // running: its steps go on
        m_due[&machine] = Clock::now() + delay;
    }
    m_changed.notify_all();
}

void ThreadStepTimer::run(std::stop_token stop) {
    std::unique_lock lock(m_mutex);
    while (!stop.stop_requested()) {
        const auto next = std::min_element(m_due.begin(), m_due.end(),
                                           [](auto& a, auto& b) { return a.second < b.second; });
        if (next == m_due.end()) {
            m_changed.wait(lock, stop, [this] { return !m_due.empty(); });
            continue;
        }
        if (next->second > Clock::now()) {
            const Clock::time_point due = next->second;
            m_changed.wait_until(lock, stop, due, [] { return false; });
            continue;  // a machine started meanwhile may be due first
        }
        StepMachine* machine = next->first;
        // Max keeps the running machine from being picked again while unlocked, and because it
        // stays in m_due, a start during its step is ignored.
        next->second = Clock::time_point::max();
        lock.unlock();
        const auto delay = machine->step();
        lock.lock();
        if (delay) {
            // The next delay counts from the end of the step, not from its planned moment.
            m_due[machine] = Clock::now() + *delay;
        } else {
            m_due.erase(machine);
        }
    }
}

}  // namespace torvane
