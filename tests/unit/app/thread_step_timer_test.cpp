#include "app/thread_step_timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace torvane {
namespace {

using namespace std::chrono_literals;

// Three steps, then the end; tells when it has ended.
struct ThreeSteps : StepMachine {
    std::optional<std::chrono::milliseconds> step() override {
        if (++steps < 3) return 1ms;
        ended.set_value();
        return std::nullopt;
    }
    std::atomic<int> steps{0};
    std::promise<void> ended;
};

TEST(ThreadStepTimerTest, RunsAMachinesStepsUntilItEndsAndStartsItOnce) {
    ThreadStepTimer timer;
    ThreeSteps machine;
    auto ended = machine.ended.get_future();
    timer.start(machine, 1ms);
    timer.start(machine, 0ms);  // running: nothing more
    ASSERT_EQ(ended.wait_for(10s), std::future_status::ready);
    timer.stop();
    EXPECT_EQ(machine.steps, 3);
}

}  // namespace
}  // namespace torvane
