#pragma once

#include "base/thread_priority.h"

namespace torvane {

// Windows: the highest priority of an ordinary thread (THREAD_PRIORITY_HIGHEST); real-time
// classes are left alone.
class Win32ThreadPriority final : public ThreadPriority {
  public:
    PriorityGrant raiseCallingThread() override;
};

}  // namespace torvane
