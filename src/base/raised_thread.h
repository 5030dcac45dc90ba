#pragma once

#include <atomic>
#include <latch>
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
    std::latch raised(1);
    std::jthread thread([priority, &grant, &raised, body = std::move(body)](std::stop_token stop) {
        grant.store(priority->raiseCallingThread());
        raised.count_down();  // `raised` and `grant`'s owner outlive this line
        body(stop);
    });
    raised.wait();
    return thread;
}

}  // namespace torvane
