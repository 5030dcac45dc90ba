// Figures of the driver on the virtual mouse, every one beside its baseline in the same run, on
// an idle machine and again while busy loops load every core:
//   - press to injection: from the virtual mouse's press to the injector's call on the engine
//     thread (the listener's wake-up, the hand-over, the engine's wake-up and dispatch; not the
//     X server: x_latency_bench measures that hop), for the engine as built (blocking, at the
//     driver's priority and at the ordinary one) against the 2 ms-poll design;
//   - idle wake-ups per second of the listener and engine threads;
//   - a macro of 100 steps with 10 ms delays: the latest single step against its due time
//     (start + the delays before it) and the whole run against 1 s, for playMacro (at the
//     driver's priority and at the ordinary one) against plain relative sleeps, and beside
//     them a thread at the driver's priority that only sleeps to the same deadlines: the floor
//     the machine itself sets (a virtual machine whose host is busy wakes a sleeping thread
//     late whatever its priority).
// The waiting main thread sleeps (no busy-wait): on two cores a spinning waiter would take the
// CPU the measured threads need. Targets, checked here for the engine as built at the driver's
// priority: worst macro step < 1 ms late, whole macro < 0.5 ms off. Exit code 1 on a miss.
//
// Usage: engine_bench [PRESSES]   (presses per cell, 400 by default)

#include <unistd.h>

#include <cmath>
#include <fstream>

#include "bench_support.h"
#include "engine/input_injector.h"
#include "engine/macro_playback.h"
#include "profile/button_function.h"

#if defined(TORVANE_LINUX_AVAILABLE)
#include "platform/linux/linux_thread_priority.h"
#endif

namespace {

using namespace torvane;
using namespace torvane::bench;

// Stamps every key event and wakes the sleeping waiter.
class StampingInjector : public InputInjector {
  public:
    void keyEvent(std::uint8_t, std::uint8_t, std::uint32_t) override {
        last.store(SteadyClock::now().time_since_epoch().count());
        count.fetch_add(1);
        count.notify_all();
    }
    void mouseButtonEvent(std::uint32_t) override {}
    std::uint8_t scanCodeOf(std::uint8_t) override { return 0; }
    std::atomic<SteadyClock::rep> last{0};
    std::atomic<std::uint32_t> count{0};
};

// Context switches of every thread of this process but the calling one.
long long otherThreadSwitches() {
    const std::string self = std::to_string(gettid());
    long long total = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == self) continue;
        std::ifstream status(task.path() / "status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
                total += std::stoll(line.substr(line.find(':') + 1));
            }
        }
    }
    return total;
}

struct Variant {
    const char* name;
    EngineDesign design;
    ThreadPriority* priority;
};

// Press-to-injection latencies in microseconds; with `idleWakeUps`, also the idle wake-ups per
// second of the driver's threads afterwards.
Summary pressToInjection(const Variant& variant, bool loaded, int presses,
                         double* idleWakeUps = nullptr) {
    StampingInjector injector;
    DriverUnderTest driver(injector, variant.design, variant.priority, [](AppState& state) {
        state.config.buttonFunction[1] = codeOf(ButtonFunction::Mute);  // one key event a press
    });
    std::vector<double> latencies;
    latencies.reserve(static_cast<std::size_t>(presses));
    {
        const BusyLoops busy(loaded);
        for (int i = 0; i < presses; ++i) {
            const std::uint32_t before = injector.count.load();
            const auto start = SteadyClock::now();
            driver.mouse.press(1);
            injector.count.wait(before);
            const auto injected =
                SteadyClock::time_point(SteadyClock::duration(injector.last.load()));
            latencies.push_back(microseconds(injected - start));
            driver.finishPress();
        }
    }
    if (idleWakeUps != nullptr) {
        std::this_thread::sleep_for(100ms);
        const long long switches = otherThreadSwitches();
        constexpr double kIdleSeconds = 3.0;
        std::this_thread::sleep_for(std::chrono::duration<double>(kIdleSeconds));
        *idleWakeUps = static_cast<double>(otherThreadSwitches() - switches) / kIdleSeconds;
    }
    return summarize(latencies);
}

// Records the time of every key event into a buffer reserved beforehand.
class TimelineInjector : public InputInjector {
  public:
    explicit TimelineInjector(std::size_t capacity) { times.reserve(capacity); }
    void keyEvent(std::uint8_t, std::uint8_t, std::uint32_t) override {
        times.push_back(SteadyClock::now());
    }
    void mouseButtonEvent(std::uint32_t) override {}
    std::uint8_t scanCodeOf(std::uint8_t) override { return 0; }
    std::vector<SteadyClock::time_point> times;
};

constexpr int kMacroSteps = 100;
constexpr auto kMacroDelay = 10ms;

struct MacroFigures {
    double worstStepLateMs = 0;
    double wholeRunOffMs = 0;
};

// How the 100 x 10 ms are waited out.
enum class Pacing {
    PlayMacro,       // the macro player, as the engine plays a macro
    RelativeSleeps,  // sleep 10 ms after each step: the delays' errors add up
    BareDeadlines,   // sleep to start + 10 ms x k, no driver code: what the machine allows
};

// Plays the 100 x 10 ms macro on a thread raised through `priority` (if not null).
MacroFigures macroTiming(ThreadPriority* priority, Pacing pacing, bool loaded) {
    AppState state;
    state.macroTable.edit([&](MacroTable& table) {
        table.count = 1;
        std::vector<MacroEvent> events;
        for (int k = 0; k < kMacroSteps; ++k) {
            events.push_back({65, k % 2 == 0 ? kActionPress : kActionRelease,
                              static_cast<std::uint16_t>(kMacroDelay.count())});
        }
        table.macros[0].setEvents(events);
    });
    TimelineInjector timeline(kMacroSteps);
    SteadyClock::time_point start;
    SteadyClock::time_point end;
    const BusyLoops busy(loaded);
    std::atomic<PriorityGrant> grant{PriorityGrant::Unchanged};
    startRaised(priority, grant, [&](std::stop_token) {
        SteadyDeadlineClock clock;
        start = SteadyClock::now();
        if (pacing == Pacing::PlayMacro) {
            const auto rest = isRealTime(grant.load()) ? kRealTimeStepRest : 0us;
            playMacro(engineSharedOf(state), 0, timeline, clock, {}, rest);
        } else {
            for (int k = 1; k <= kMacroSteps; ++k) {
                timeline.keyEvent(65, 0, 0);
                if (pacing == Pacing::RelativeSleeps) {
                    std::this_thread::sleep_for(kMacroDelay);
                } else {
                    std::this_thread::sleep_until(start + k * kMacroDelay);
                }
            }
        }
        end = SteadyClock::now();
    }).join();

    MacroFigures figures;
    for (int k = 0; k < static_cast<int>(timeline.times.size()); ++k) {
        const double late =
            microseconds(timeline.times[static_cast<std::size_t>(k)] - start - k * kMacroDelay) /
            1000.0;
        figures.worstStepLateMs = std::max(figures.worstStepLateMs, late);
    }
    figures.wholeRunOffMs = microseconds(end - start - kMacroSteps * kMacroDelay) / 1000.0;
    return figures;
}

bool check(bool met, const char* what, bool& allMet) {
    std::printf("  %-58s %s\n", what, met ? "met" : "MISSED");
    allMet = allMet && met;
    return met;
}

}  // namespace

int main(int argc, char** argv) {
    const int presses = argc > 1 ? std::max(10, std::atoi(argv[1])) : 400;
#if defined(TORVANE_LINUX_AVAILABLE)
    LinuxThreadPriority driverPriority;
#else
    NoThreadPriority driverPriority;
#endif
    printMachine();
    std::printf("(a shared machine: other programs' load comes on top of the busy loops)\n");
    const HostSteal steal;

    const Variant variants[] = {
        {"blocking engine, driver's priority", EngineDesign::Blocking, &driverPriority},
        {"blocking engine, ordinary priority", EngineDesign::Blocking, nullptr},
        {"2 ms poll (baseline), ordinary priority", EngineDesign::Poll2ms, nullptr},
    };
    {
        std::atomic<PriorityGrant> grant{PriorityGrant::Unchanged};
        startRaised(&driverPriority, grant, [](std::stop_token) {}).join();
        std::printf("driver's priority on this machine: %s\n",
                    std::string(describePriority(grant.load())).c_str());
    }

    std::printf(
        "\npress -> injector call on the engine thread, %d presses per cell, microseconds\n"
        "  %-42s %26s   %26s\n  %-42s %8s %8s %8s   %8s %8s %8s\n",
        presses, "", "idle", "both cores busy", "", "p50", "p99", "max", "p50", "p99", "max");
    double idleWakeUps = 0;
    for (const Variant& variant : variants) {
        const bool product = variant.priority != nullptr;
        const Summary idle =
            pressToInjection(variant, false, presses, product ? &idleWakeUps : nullptr);
        const Summary busy = pressToInjection(variant, true, presses);
        std::printf("  %-42s %8.1f %8.1f %8.1f   %8.1f %8.1f %8.1f\n", variant.name, idle.p50,
                    idle.p99, idle.max, busy.p50, busy.p99, busy.max);
    }
    std::printf("idle wake-ups per second of the listener and engine threads: %.2f\n", idleWakeUps);

    std::printf(
        "\n%d-step macro, %lld ms after each step, milliseconds\n"
        "  %-42s %21s   %21s\n  %-42s %10s %10s   %10s %10s\n",
        kMacroSteps, static_cast<long long>(kMacroDelay.count()), "", "idle", "both cores busy", "",
        "worst step", "whole run", "worst step", "whole run");
    struct MacroRow {
        const char* name;
        ThreadPriority* priority;
        Pacing pacing;
    };
    const MacroRow rows[] = {
        {"playMacro, driver's priority", &driverPriority, Pacing::PlayMacro},
        {"playMacro, ordinary priority", nullptr, Pacing::PlayMacro},
        {"relative sleeps (baseline), ordinary", nullptr, Pacing::RelativeSleeps},
        {"bare deadline sleeps, driver's priority", &driverPriority, Pacing::BareDeadlines},
    };
    MacroFigures productIdle;
    MacroFigures productBusy;
    for (const MacroRow& row : rows) {
        const MacroFigures idle = macroTiming(row.priority, row.pacing, false);
        const MacroFigures busy = macroTiming(row.priority, row.pacing, true);
        if (&row == &rows[0]) {
            productIdle = idle;
            productBusy = busy;
        }
        std::printf("  %-42s %10.3f %10.3f   %10.3f %10.3f\n", row.name, idle.worstStepLateMs,
                    idle.wholeRunOffMs, busy.worstStepLateMs, busy.wholeRunOffMs);
    }

    steal.print();
    std::printf("\ntargets (playMacro at the driver's priority):\n");
    bool allMet = true;
    check(productIdle.worstStepLateMs < 1.0, "worst single step < 1 ms late, idle", allMet);
    check(productBusy.worstStepLateMs < 1.0, "worst single step < 1 ms late, both cores busy",
          allMet);
    check(std::abs(productIdle.wholeRunOffMs) < 0.5, "whole macro < 0.5 ms off, idle", allMet);
    check(std::abs(productBusy.wholeRunOffMs) < 0.5, "whole macro < 0.5 ms off, both cores busy",
          allMet);
    return allMet ? 0 : 1;
}
