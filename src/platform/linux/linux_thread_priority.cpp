#include "platform/linux/linux_thread_priority.h"

#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>

namespace torvane {

namespace {

constexpr const char* kKitService = "org.freedesktop.RealtimeKit1";
constexpr const char* kKitPath = "/org/freedesktop/RealtimeKit1";
constexpr const char* kKitInterface = "org.freedesktop.RealtimeKit1";
// A session without a working RealtimeKit must not hold up the driver's start.
constexpr std::uint64_t kBusCallTimeoutUs = 1000000;

struct BusCloser {
    void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
using Bus = std::unique_ptr<sd_bus, BusCloser>;

Bus openSystemBus() {
    sd_bus* bus = nullptr;
    if (sd_bus_open_system(&bus) < 0) return nullptr;
    Bus owned(bus);
    sd_bus_set_method_call_timeout(bus, kBusCallTimeoutUs);
    return owned;
}

// An sd_bus_error freed at the end of its scope.
struct BusError {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    BusError() = default;
    BusError(const BusError&) = delete;
    BusError& operator=(const BusError&) = delete;
    ~BusError() { sd_bus_error_free(&error); }
};

template <typename T>
bool kitProperty(sd_bus* bus, const char* name, char type, T& value) {
    BusError error;
    return sd_bus_get_property_trivial(bus, kKitService, kKitPath, kKitInterface, name,
                                       &error.error, type, &value) >= 0;
}

// Lowers the process's RLIMIT_RTTIME to `microseconds` (soft and hard) unless it is lower.
bool limitRealTimeRun(long long microseconds) {
    rlimit limit{};
    if (getrlimit(RLIMIT_RTTIME, &limit) != 0) return false;
    const auto wanted = static_cast<rlim_t>(microseconds);
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max <= wanted) return true;
    limit.rlim_cur = std::min(limit.rlim_cur, wanted);
    limit.rlim_max = wanted;
    return setrlimit(RLIMIT_RTTIME, &limit) == 0;
}

bool realTimeThroughKit(sd_bus* bus, pid_t thread) {
    std::int32_t maxPriority = 0;
    std::int64_t maxRunUs = 0;
    if (!kitProperty(bus, "MaxRealtimePriority", 'i', maxPriority) || maxPriority < 1) return false;
    if (!kitProperty(bus, "RTTimeUSecMax", 'x', maxRunUs) || maxRunUs <= 0) return false;
    if (!limitRealTimeRun(
            std::min<long long>(LinuxThreadPriority::kRealTimeRunLimitUs, maxRunUs))) {
        return false;
    }
    const auto priority =
        static_cast<std::uint32_t>(std::min(LinuxThreadPriority::kRealTimePriority, maxPriority));
    BusError error;
    return sd_bus_call_method(bus, kKitService, kKitPath, kKitInterface, "MakeThreadRealtime",
                              &error.error, nullptr, "tu", static_cast<std::uint64_t>(thread),
                              priority) >= 0;
}

bool niceThroughKit(sd_bus* bus, pid_t thread) {
    std::int32_t minNice = 0;
    if (!kitProperty(bus, "MinNiceLevel", 'i', minNice) || minNice >= 0) return false;
    BusError error;
    return sd_bus_call_method(bus, kKitService, kKitPath, kKitInterface, "MakeThreadHighPriority",
                              &error.error, nullptr, "ti", static_cast<std::uint64_t>(thread),
                              std::max(LinuxThreadPriority::kNiceValue, minNice)) >= 0;
}

bool realTimeDirectly() {
    if (!limitRealTimeRun(LinuxThreadPriority::kRealTimeRunLimitUs)) return false;
    sched_param param{};
    param.sched_priority = LinuxThreadPriority::kRealTimePriority;
    // Pid 0 is the calling thread.
    return sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &param) == 0;
}

// Programs and threads started from the calling thread begin at nice 0 again.
void resetPriorityOnFork() {
    sched_param param{};
    sched_setscheduler(0, SCHED_OTHER | SCHED_RESET_ON_FORK, &param);
}

bool niceDirectly(pid_t thread) {
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
    if (errno != 0) return false;
    if (current <= LinuxThreadPriority::kNiceValue) return true;
    if (setpriority(PRIO_PROCESS, static_cast<id_t>(thread), LinuxThreadPriority::kNiceValue) ==
        0) {
        return true;
    }
    // RLIMIT_NICE may allow part of the way: its value r permits nice values down to 20 - r.
    rlimit limit{};
    if (getrlimit(RLIMIT_NICE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return false;
    const int lowest = 20 - static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 40));
    return lowest < current && setpriority(PRIO_PROCESS, static_cast<id_t>(thread), lowest) == 0;
}

PriorityGrant raiseBestAllowed() {
    const pid_t thread = gettid();
    const Bus bus = openSystemBus();
    if (bus && realTimeThroughKit(bus.get(), thread)) return PriorityGrant::RealTimeThroughKit;
    if (realTimeDirectly()) return PriorityGrant::RealTime;
    resetPriorityOnFork();
    if (niceDirectly(thread)) return PriorityGrant::Raised;
    if (bus && niceThroughKit(bus.get(), thread)) return PriorityGrant::Raised;
    return PriorityGrant::Unchanged;
}

}  // namespace

PriorityGrant LinuxThreadPriority::raiseCallingThread() {
    const PriorityGrant grant = raiseBestAllowed();
    // After the change of class: a kernel that gives real-time threads no slack of its own
    // restores the default on the way back to the ordinary class.
    prctl(PR_SET_TIMERSLACK, kTimerSlackNs, 0, 0, 0);
    return grant;
}

}  // namespace torvane
