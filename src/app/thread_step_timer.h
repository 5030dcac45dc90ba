#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "ui/animation/step_timer.h"

namespace torvane {

// Runs step machines on a thread of its own, for a program without an event loop (the command
// line's driver). Idle, the thread sleeps until a machine is started. stop() (or destruction)
// ends the thread after the step that may be running; nothing runs afterwards.
class ThreadStepTimer final : public StepTimer {
  public:
    ThreadStepTimer();
    ~ThreadStepTimer() override;
    ThreadStepTimer(const ThreadStepTimer&) = delete;
    ThreadStepTimer& operator=(const ThreadStepTimer&) = delete;

    void start(StepMachine& machine, std::chrono::milliseconds delay) override;
    void stop();

  private:
    using Clock = std::chrono::steady_clock;
    void run(std::stop_token stop);

    std::mutex m_mutex;  // guards m_due
    std::condition_variable_any m_changed;
    // Machines started and not yet ended, with the moment of their next step (max while a step
    // runs).
    std::map<StepMachine*, Clock::time_point> m_due;
    std::jthread m_thread;  // last: stops before the rest goes
};

}  // namespace torvane
