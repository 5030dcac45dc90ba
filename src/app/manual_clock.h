#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <stop_token>
#include <vector>

#include "engine/deadline_clock.h"
#include "ui/animation/step_timer.h"

namespace torvane {

// Virtual time: the engine's waits, the window's step machines and actions scheduled by a
// scenario share one schedule. Time starts at 0 and moves only when it is driven: by a wait on
// the clock (sleepUntil), by advance() or by runNext(). What falls due on the way runs in the
// order of its moment (ties in the order it was scheduled), with now() at that moment, on the
// thread that drives the time; so a whole driver runs deterministically on one thread.
//
// Any thread may schedule. Actions and steps run outside the clock's guard and may schedule
// more, or drive the time themselves (a press that arrives while the engine waits in a macro).
class ManualClock final : public DeadlineClock, public StepTimer {
  public:
    using Action = std::function<void()>;

    TimePoint now() override;
    // Moves the time to `deadline`, running what falls due on the way. A stop requested through
    // `stop` (by an action on the way, say) ends the wait at the moment of that action: then it
    // returns false and the time stays there.
    bool sleepUntil(TimePoint deadline, std::stop_token stop) override;

    // Runs the machine's steps on the schedule (StepTimer).
    void start(StepMachine& machine, std::chrono::milliseconds delay) override;

    // Runs `action` when the time reaches `sinceStart`, or, when that has passed, at the next
    // moment the time is driven.
    void at(std::chrono::nanoseconds sinceStart, Action action);
    // Runs `action` `delay` after now.
    void after(std::chrono::nanoseconds delay, Action action);
    // Moves the time forward by `step`, running what falls due.
    void advance(std::chrono::nanoseconds step);
    // Runs the next scheduled action, moving the time to it; false when nothing is scheduled.
    bool runNext();

    // The time since the start, in whole milliseconds.
    std::int64_t elapsedMs();
    // How often sleepUntil was called: a caller that must not wait can be checked with it.
    std::size_t waitCount();

  private:
    struct Scheduled {
        TimePoint at;
        Action action;
    };
    // Puts `action` in its place in the schedule; the guard is held.
    void insert(TimePoint moment, Action action);
    // Takes the first action due at or before `deadline` and moves the time to it; false when
    // there is none (the time then moves to `deadline`, unless that is TimePoint::max()).
    bool takeDue(TimePoint deadline, Action& action);
    void runStep(StepMachine& machine);

    std::mutex m_mutex;  // guards everything below
    TimePoint m_now{};
    std::vector<Scheduled> m_scheduled;  // sorted by moment, ties in scheduling order
    std::set<StepMachine*> m_running;    // machines started and not yet ended
    std::size_t m_waits = 0;
};

}  // namespace torvane
