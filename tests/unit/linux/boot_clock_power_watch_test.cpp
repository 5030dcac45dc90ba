/*
 * Checks that while the machine stays awake, BootClockPowerWatch reports a non-negative sleep gap
 * and, over 100 polls, tells its listener of neither a sleep nor a resume.
 */
#include "platform/linux/boot_clock_power_watch.h"

#include <gtest/gtest.h>

#include <atomic>

namespace torvane {
namespace {

struct CountingListener : PowerListener {
    void aboutToSleep() override { ++sleeps; }
    void resumed() override { ++resumes; }
    std::atomic<int> sleeps{0};
    std::atomic<int> resumes{0};
};

TEST(BootClockPowerWatchTest, AwakeNothingIsTold) {
    ASSERT_TRUE(BootClockPowerWatch::sleepGapMs().has_value());
    EXPECT_GE(*BootClockPowerWatch::sleepGapMs(), 0);
    CountingListener listener;
    BootClockPowerWatch watch;
    ASSERT_TRUE(watch.start(listener));
    for (int i = 0; i < 100; ++i) watch.poll();
    EXPECT_EQ(listener.sleeps, 0);
    EXPECT_EQ(listener.resumes, 0);
}

}  // namespace
}  // namespace torvane
