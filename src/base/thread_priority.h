#pragma once

#include <cstdint>
#include <string_view>

namespace torvane {

// What a thread obtained when it asked to run ahead of ordinary programs.
enum class PriorityGrant : std::uint8_t {
    Unchanged,           // nothing was allowed: the thread runs as it was started
    Raised,              // higher, still under the ordinary scheduler (a lower nice value, say)
    RealTime,            // a low real-time priority, set by the process itself
    RealTimeThroughKit,  // a low real-time priority, granted by RealtimeKit on the system bus
};

// Whether the thread now preempts every ordinary program: it must then never run long without
// sleeping.
constexpr bool isRealTime(PriorityGrant grant) {
    return grant == PriorityGrant::RealTime || grant == PriorityGrant::RealTimeThroughKit;
}

// A few words for the user, e.g. "real-time (through RealtimeKit)".
constexpr std::string_view describePriority(PriorityGrant grant) {
    switch (grant) {
        case PriorityGrant::Raised:
            return "raised above normal, not real-time";
        case PriorityGrant::RealTime:
            return "real-time (set directly)";
        case PriorityGrant::RealTimeThroughKit:
            return "real-time (through RealtimeKit)";
        case PriorityGrant::Unchanged:
            break;
    }
    return "normal (no higher priority was allowed)";
}

// Raises the priority of the calling thread: the driver's listener and engine call it first
// thing on their own threads, so that a press is acted on at once however busy the machine is.
// Never called for the UI thread. Implementations try the best the platform allows and fall back
// quietly; the calling thread's priority is all they change.
class ThreadPriority {
  public:
    virtual ~ThreadPriority() = default;
    virtual PriorityGrant raiseCallingThread() = 0;
};

}  // namespace torvane
