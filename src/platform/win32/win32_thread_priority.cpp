/*
 * Raises the calling thread to THREAD_PRIORITY_HIGHEST and reports Raised only when
 * SetThreadPriority succeeds, otherwise Unchanged.
 */
#include "platform/win32/win32_thread_priority.h"

#include <windows.h>

namespace torvane {

PriorityGrant Win32ThreadPriority::raiseCallingThread() {
    return SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST) != 0
               ? PriorityGrant::Raised
               : PriorityGrant::Unchanged;
}

}  // namespace torvane
