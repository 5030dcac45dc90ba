#include "platform/linux/linux_thread_priority.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

namespace torvane::test {
namespace {

struct Scheduling {
    int policy = 0;  // without SCHED_RESET_ON_FORK
    bool resetOnFork = false;
    int realTimePriority = 0;
    int nice = 0;
    long timerSlackNs = 0;
};

Scheduling callingThreadScheduling() {
    Scheduling scheduling;
    const int policy = sched_getscheduler(0);
    scheduling.policy = policy & ~SCHED_RESET_ON_FORK;
    scheduling.resetOnFork = (policy & SCHED_RESET_ON_FORK) != 0;
    sched_param param{};
    sched_getparam(0, &param);
    scheduling.realTimePriority = param.sched_priority;
    scheduling.nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    scheduling.timerSlackNs = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    return scheduling;
}

// Whatever this machine allows, the grant says what the thread got, only the thread that asked
// got it, and what that thread starts runs at the ordinary priority again.
TEST(LinuxThreadPriorityTest, TheGrantMatchesTheThreadAndIsNotInherited) {
    PriorityGrant grant = PriorityGrant::Unchanged;
    Scheduling raised;
    Scheduling child;
    std::thread worker([&] {
        LinuxThreadPriority priority;
        grant = priority.raiseCallingThread();
        raised = callingThreadScheduling();
        std::thread([&] { child = callingThreadScheduling(); }).join();
    });
    worker.join();
    const Scheduling caller = callingThreadScheduling();
    std::printf("(this machine granted: %s)\n", std::string(describePriority(grant)).c_str());

    if (grant == PriorityGrant::RealTime) {
        EXPECT_EQ(raised.policy, SCHED_FIFO);
    }
    if (grant == PriorityGrant::RealTimeThroughKit) {
        // RealtimeKit picks the real-time class itself.
        EXPECT_TRUE(raised.policy == SCHED_FIFO || raised.policy == SCHED_RR);
    }
    if (isRealTime(grant)) {
        EXPECT_GE(raised.realTimePriority, 1);
        EXPECT_LE(raised.realTimePriority, LinuxThreadPriority::kRealTimePriority);
        rlimit limit{};
        ASSERT_EQ(getrlimit(RLIMIT_RTTIME, &limit), 0);
        EXPECT_LE(limit.rlim_max, static_cast<rlim_t>(LinuxThreadPriority::kRealTimeRunLimitUs));
    } else {
        EXPECT_EQ(raised.policy, SCHED_OTHER);
        if (grant == PriorityGrant::Raised) {
            EXPECT_LT(raised.nice, caller.nice);
        } else {
            EXPECT_EQ(raised.nice, caller.nice);
        }
    }
    if (grant != PriorityGrant::Unchanged) {
        EXPECT_TRUE(raised.resetOnFork);
    }
    // Some kernels report 0 for a real-time thread: it has no slack at all.
    EXPECT_LE(raised.timerSlackNs, static_cast<long>(LinuxThreadPriority::kTimerSlackNs));
    EXPECT_EQ(child.policy, SCHED_OTHER);
    EXPECT_GE(child.nice, 0);
    EXPECT_EQ(caller.policy, SCHED_OTHER);
}

}  // namespace
}  // namespace torvane::test
