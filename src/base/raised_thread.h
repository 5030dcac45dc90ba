#pragma once

#include <atomic>
#include <future>
#include <stop_token>
#include <thread>
#include <utility>

#include "base/thread_priority.h"

namespace torvane {

// Starts `body` (called with the thread's stop token) on a new thread that first raises itself
// through `priority` (if not null) and stores what it obtained in `grant`. Returns once that is
// done, so `grant` is valid when the caller goes on.
template <typename Body>
std::jthread startRaised(ThreadPriority* priority, std::atomic<PriorityGrant>& grant, Body body) {
    if (priority == nullptr) return std::jthread(std::move(body));
    // The thread owns the promise, so nothing of the caller's is touched after it has gone on.
    std::promise<void> raised;
    std::future<void> done = raised.get_future();
    std::jthread thread([priority, &grant, raised = std::move(raised),
                         body = std::move(body)](std::stop_token stop) mutable {
        grant.store(priority->raiseCallingThread());
        raised.set_value();
        body(std::move(stop));
    });
    done.wait();
    return thread;
}

}  // namespace torvane
