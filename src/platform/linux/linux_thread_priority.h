#pragma once

#include "base/thread_priority.h"

namespace torvane {

// Raises the calling thread on Linux, best first:
// 1. a low real-time priority granted by RealtimeKit on the system bus, where it runs (the
//    usual way for a user of a desktop session; it picks the real-time class);
// 2. the same set directly, where RLIMIT_RTPRIO or CAP_SYS_NICE allows it;
// 3. a lower nice value, directly (RLIMIT_NICE, CAP_SYS_NICE) or through RealtimeKit;
// 4. nothing.
// Real-time comes with a limit on how long the process's real-time threads may run without
// sleeping (RLIMIT_RTTIME, which RealtimeKit insists on): the kernel ends the program rather
// than let a runaway real-time thread freeze the desktop. The thread keeps SCHED_RESET_ON_FORK, so
// the programs it launches and the threads it starts run at the ordinary priority.
// Whatever the class, the thread's timer slack drops to the least there is: its timed waits (a
// macro's next step) end at their deadline, not up to 50 us after it as the default allows.
class LinuxThreadPriority final : public ThreadPriority {
  public:
    // Low on purpose: above every ordinary program, below audio servers and the kernel's own
    // real-time threads.
    static constexpr int kRealTimePriority = 5;
    static constexpr int kNiceValue = -10;
    // RLIMIT_RTTIME, in microseconds (RealtimeKit's usual maximum).
    static constexpr long long kRealTimeRunLimitUs = 200000;
    // PR_SET_TIMERSLACK, in nanoseconds (0 would mean "back to the default").
    static constexpr unsigned long kTimerSlackNs = 1;

    PriorityGrant raiseCallingThread() override;
};

}  // namespace torvane
