#pragma once

// Pieces shared by the driver's benchmarks: the driver run against the virtual mouse in either
// engine design, busy loops that load every core, and the figures.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "app/app_state.h"
#include "app/driver_runtime.h"
#include "app/null_ports.h"
#include "app/repaint_waiter.h"
#include "base/raised_thread.h"
#include "device/virtual_mouse.h"
#include "engine/deadline_clock.h"
#include "profile/profile_store.h"

namespace torvane::bench {

using SteadyClock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// p50, p99 and the maximum of a sample, in the sample's unit.
struct Summary {
    double p50 = 0;
    double p99 = 0;
    double max = 0;
};

inline double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

inline Summary summarize(const std::vector<double>& values) {
    return Summary{percentile(values, 0.5), percentile(values, 0.99),
                   values.empty() ? 0 : *std::max_element(values.begin(), values.end())};
}

inline double microseconds(SteadyClock::duration duration) {
    return std::chrono::duration<double, std::micro>(duration).count();
}

// One line about the machine: the figures of a shared machine need it beside them.
inline void printMachine() {
    double load[3] = {0, 0, 0};
    if (getloadavg(load, 3) == 3) {
        std::printf("machine: load average %.2f %.2f %.2f on %u hardware threads\n", load[0],
                    load[1], load[2], std::thread::hardware_concurrency());
    }
}

// The share of CPU time the host kept from this machine while it was running (the "steal"
// column of /proc/stat; 0 outside a virtual machine): time in which no thread of the machine ran,
// whatever its priority, so late wake-ups in that time are the host's.
class HostSteal {
  public:
    HostSteal() : m_start(read()) {}
    void print() const {
        const Sample now = read();
        const double total = static_cast<double>(now.total - m_start.total);
        if (total <= 0) return;
        std::printf("host steal during the run: %.2f %% of the CPU time (/proc/stat)\n",
                    100.0 * static_cast<double>(now.steal - m_start.steal) / total);
    }

  private:
    struct Sample {
        unsigned long long total = 0;
        unsigned long long steal = 0;
    };
    static Sample read() {
        std::ifstream stat("/proc/stat");
        std::string cpu;
        stat >> cpu;
        Sample sample;
        // user nice system idle iowait irq softirq steal
        for (int field = 0; field < 8; ++field) {
            unsigned long long value = 0;
            if (!(stat >> value)) return {};
            sample.total += value;
            if (field == 7) sample.steal = value;
        }
        return sample;
    }
    Sample m_start;
};

// Busy loops at the ordinary priority, one per hardware thread: the load of a game or a build.
class BusyLoops {
  public:
    explicit BusyLoops(bool on) {
        if (!on) return;
        const unsigned count = std::max(2u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < count; ++i) {
            m_loops.emplace_back([this](std::stop_token stop) {
                while (!stop.stop_requested()) m_spins.fetch_add(1, std::memory_order_relaxed);
            });
        }
    }

  private:
    std::atomic<std::uint64_t> m_spins{0};
    std::vector<std::jthread> m_loops;  // last: they stop before m_spins goes
};

// The virtual mouse is never pulled out.
class NoRemoval : public MouseRemovalHandler {
  public:
    void mouseRemoved() override {}
};

// How the engine notices a press.
enum class EngineDesign {
    Blocking,  // the product: the engine sleeps until the listener wakes it
    Poll2ms,   // the baseline: one pass, then 2 ms of sleep, forever
};

// The driver against the virtual mouse with the given ports, slots set by `setUp`, the workers
// started in `design` (raised through `priority` when not null) and the apply confirmed.
class DriverUnderTest {
  public:
    template <typename SetUp>
    DriverUnderTest(InputInjector& injector, EngineDesign design, ThreadPriority* priority,
                    SetUp setUp)
        : m_runtime(DriverPorts{m_window, m_speed, injector, m_shell, m_clock, m_removal, nullptr,
                                nullptr, design == EngineDesign::Blocking ? priority : nullptr}) {
        AppState& state = m_runtime.state();
        setProgramDirectory(state, m_folder.path);
        state.currentConfigIndex = 1;
        resetToFactory(state.config);
        setUp(state);
        if (design == EngineDesign::Blocking) {
            m_runtime.startWorkers();
        } else {
            m_runtime.listener().setThreadPriority(priority);
            m_runtime.listener().start();
            m_poller = startRaised(priority, m_pollerGrant, [this](std::stop_token stop) {
                while (!stop.stop_requested()) {
                    m_runtime.engine().pass(stop);
                    std::this_thread::sleep_for(2ms);
                }
            });
        }
        m_runtime.discover(mouse);
        m_runtime.applier().applyConfiguration();
        mouse.press(1);  // the first press confirms the assignment
        mouse.release();
        m_window.waitFor([&] { return state.ackReceived == 1; }, 2s);
        std::this_thread::sleep_for(10ms);  // past the listener's pauses
    }
    ~DriverUnderTest() {
        m_poller = {};
        m_runtime.stopWorkers();
    }

    AppState& state() { return m_runtime.state(); }
    DriverRuntime& runtime() { return m_runtime; }

    // Waits, sleeping, until the engine has finished with the press, then releases the button
    // and waits past the listener's pauses, so the next press meets an idle driver.
    void finishPress() {
        while (state().buttonEventPending != 0) std::this_thread::sleep_for(200us);
        std::this_thread::sleep_for(3ms);
        mouse.release();
        std::this_thread::sleep_for(3ms);
    }

    VirtualMouse mouse;

  private:
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() /
            ("torvane-bench-" + std::to_string(SteadyClock::now().time_since_epoch().count()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code error;
            std::filesystem::remove_all(path, error);
        }
    };
    Folder m_folder;
    RepaintWaiter m_window;
    NoPointerSpeed m_speed;
    NoShell m_shell;
    SteadyDeadlineClock m_clock;
    NoRemoval m_removal;
    DriverRuntime m_runtime;
    std::atomic<PriorityGrant> m_pollerGrant{PriorityGrant::Unchanged};
    std::jthread m_poller;
};

}  // namespace torvane::bench
