#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "base/app_window.h"

namespace torvane {

// The window of a program that has none: every repaint request (the listener's when the mouse
// confirms, the applier's, the engine's after a DPI or LED step) wakes the threads that wait for
// a change of the shared state. The state's writers change it before they ask for the repaint,
// so a waiter never misses a change. Any thread.
class RepaintWaiter final : public AppWindow {
  public:
    void requestRepaint() override {
        // Notified under the guard, so that a waiter between its check and its wait is not
        // passed by.
        std::lock_guard lock(m_mutex);
        m_repainted.notify_all();
    }
    void destroy() override {}

    // Waits until `done()` holds, checking it at once and after every repaint request, for at
    // most `timeout`. Returns the last answer of `done()`.
    template <typename Done>
    bool waitFor(Done done, std::chrono::milliseconds timeout) {
        std::unique_lock lock(m_mutex);
        return m_repainted.wait_for(lock, timeout, done);
    }

  private:
    std::mutex m_mutex;  // pairs with m_repainted; the state itself is atomic
    std::condition_variable m_repainted;
};

}  // namespace torvane
