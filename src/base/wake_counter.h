#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace torvane {

// A counter that one thread sleeps on until another bumps it.
//
// The waiter reads the value, checks its work, and waits for a value other than the one it
// read: a bump in between ends the wait at once, so no wake-up is lost. Built on a mutex and a
// condition variable instead of std::atomic::wait: outside Linux, libstdc++ 12 implements that
// wait with a shared pool that can miss a notification and sleep for good.
class WakeCounter {
  public:
    std::uint32_t load() const { return m_value.load(); }
    operator std::uint32_t() const { return load(); }

    void bump() {
        {
            std::lock_guard lock(m_mutex);
            m_value.fetch_add(1);
        }
        m_changed.notify_all();
    }

    // Returns once the value differs from `seen`.
    void waitForChange(std::uint32_t seen) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_value.load() != seen; });
    }

  private:
    std::atomic<std::uint32_t> m_value{0};
    std::mutex m_mutex;
    std::condition_variable m_changed;
};

}  // namespace torvane
