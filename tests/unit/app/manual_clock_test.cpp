/*
 * Drives a hand-advanced clock and checks its rules. Due actions run in order of their moment, and
 * then of their scheduling. An action may schedule further actions that fall due within the same
 * advance. A sleep ends early, at the moment of the action that requests the stop. A step machine
 * is run until it returns no delay, and can only be started again once it has ended.
 */
#include "app/manual_clock.h"

#include <gtest/gtest.h>

#include <string>

namespace torvane {
namespace {

using namespace std::chrono_literals;

// Steps at 0, 10, 30 and ends: each step waits 10 ms longer than the last.
class SlowingMachine : public StepMachine {
  public:
    explicit SlowingMachine(ManualClock& clock, std::string& log) : m_clock(clock), m_log(log) {}
    std::optional<std::chrono::milliseconds> step() override {
        m_log += "step@" + std::to_string(m_clock.elapsedMs()) + ' ';
        // The third step returns nullopt, which ends the machine. The earlier steps return 10 and
        // then 20 ms, so the steps land at 0, 10 and 30.
        if (++m_steps == 3) return std::nullopt;
        return std::chrono::milliseconds(10 * m_steps);
    }

  private:
    ManualClock& m_clock;
    std::string& m_log;
    int m_steps = 0;
};

TEST(ManualClockTest, RunsWhatFallsDueInOrderOfMomentThenOfScheduling) {
    ManualClock clock;
    std::string log;
    const auto note = [&](const char* what) {
        return
            [&, what] { log += std::string(what) + '@' + std::to_string(clock.elapsedMs()) + ' '; };
    };
    clock.at(20ms, note("b"));
    clock.at(5ms, note("a"));
    clock.at(20ms, note("c"));
    // An action at 5 schedules one 5 ms later. It falls inside the 15 ms advance, so it runs at
    // 10.
    clock.at(5ms, [&] { clock.after(5ms, note("nested")); });
    clock.advance(15ms);
    EXPECT_EQ(log, "a@5 nested@10 ");
    EXPECT_EQ(clock.elapsedMs(), 15);
    // runNext runs the next pending action even past the current time, moving the clock to 20.
    // Both actions at 20 run in the order they were scheduled.
    EXPECT_TRUE(clock.runNext());
    EXPECT_TRUE(clock.runNext());
    EXPECT_FALSE(clock.runNext());
    EXPECT_EQ(log, "a@5 nested@10 b@20 c@20 ");
}

TEST(ManualClockTest, AWaitStopsAtTheMomentOfTheActionThatAskedForTheStop) {
    ManualClock clock;
    std::stop_source stop;
    bool late = false;
    clock.at(30ms, [&] { stop.request_stop(); });
    clock.at(30ms, [&] { late = true; });
    // Nothing is due before 10, so the sleep reaches its deadline and returns true.
    EXPECT_TRUE(clock.sleepUntil(clock.now() + 10ms, stop.get_token()));
    // The first action at 30 requests the stop. The sleep returns false at 30 before the second
    // action at 30 runs.
    EXPECT_FALSE(clock.sleepUntil(clock.now() + 1s, stop.get_token()));
    EXPECT_EQ(clock.elapsedMs(), 30);
    EXPECT_FALSE(late);
    EXPECT_EQ(clock.waitCount(), 2u);
}

TEST(ManualClockTest, RunsAStepMachineOnceUntilItEnds) {
    ManualClock clock;
    std::string log;
    SlowingMachine machine(clock, log);
    clock.start(machine, 0ms);
    clock.start(machine, 0ms);  // runs already
    while (clock.runNext()) {
    }
    EXPECT_EQ(log, "step@0 step@10 step@30 ");
    // Once ended, the machine starts again 5 ms after the last step at 30, which gives 35.
    clock.start(machine, 5ms);  // ended: it may start again
    EXPECT_TRUE(clock.runNext());
    EXPECT_EQ(log, "step@0 step@10 step@30 step@35 ");
}

}  // namespace
}  // namespace torvane
