#pragma once

#include <chrono>
#include <optional>

namespace torvane {

// Periodic work of the window (the confirmation blink, the LED preview) as a machine of steps:
// each step looks at the shared state, acts (flips a flag, asks for a repaint) and says when the
// next step is due, so that nothing sleeps and tests drive the steps in virtual time.
class StepMachine {
  public:
    virtual ~StepMachine() = default;
    // One step, on the timer's thread. Returns the delay to the next step, or nullopt when the
    // machine has ended.
    virtual std::optional<std::chrono::milliseconds> step() = 0;
};

// Runs step machines on one thread (the UI thread in the program; the thread that drives the
// time in tests).
class StepTimer {
  public:
    virtual ~StepTimer() = default;
    // Runs `machine`'s first step after `delay` and every further step after the delay the one
    // before returned, until a step returns nullopt. Any thread may call it; the steps run on the
    // timer's thread. Starting a machine that runs already does nothing. The machine must
    // outlive the timer.
    virtual void start(StepMachine& machine, std::chrono::milliseconds delay) = 0;
};

}  // namespace torvane
