// What a user feels: from a press on the virtual mouse to the key event that another X client
// receives. The driver runs in this process with the real XTest injector; a second connection to
// the X server, on its own thread, selects XInput2 raw key presses on the root window and stamps
// each one as soon as it has read it. Figures per cell: p50, p99 and max in microseconds, from
// the press to
//   - key combination (Ctrl+C): the C's press at the observer (the Ctrl's press comes first);
//   - macro (A down, A up): the A's press at the observer.
// Each includes the listener's and the engine's wake-ups, the injection, the X server's handling
// and its delivery to the observer; it leaves out the mouse's USB report interval and the kernel's
// hidraw hand-over. Cells: the engine as built at the driver's priority and at the ordinary one,
// against the 2 ms-poll design, on an idle machine and while busy loops load every core (the X
// server and the observer run at the ordinary priority throughout), and the same keys injected
// straight from the measuring thread as the floor the X server and the observer set.
// Targets, for the engine as built at the driver's priority: p99 < 300 us idle, < 1 ms busy.
// Exit code 1 on a miss, 2 without a display.
//
// Usage: x_latency_bench [PRESSES]   (presses per cell, 300 by default). Needs DISPLAY;
// bench/x_latency_bench.sh runs it under a private Xvfb.

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>

#include "base/virtual_keys.h"
#include "bench_support.h"
#include "engine/input_injector.h"
#include "macro/macro_table.h"
#include "platform/linux/linux_thread_priority.h"
#include "platform/x11/xtest_injector.h"
#include "profile/button_function.h"

// Last: Xlib's macros (None, Success, ...) would clash with names in the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

namespace {

using namespace torvane;
using namespace torvane::bench;

// The second X client: stamps every raw key press on its own thread.
class KeyObserver {
  public:
    struct Press {
        SteadyClock::time_point at;
        int keycode = 0;
    };

    static std::unique_ptr<KeyObserver> open() {
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr) return nullptr;
        int opcode = 0;
        int event = 0;
        int error = 0;
        int major = 2;
        int minor = 0;
        if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error) ||
            XIQueryVersion(display, &major, &minor) != Success) {
            XCloseDisplay(display);
            return nullptr;
        }
        return std::unique_ptr<KeyObserver>(new KeyObserver(display, opcode));
    }
    ~KeyObserver() {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof one);
        m_thread.join();
        ::close(m_wake);
        XCloseDisplay(m_display);
    }

    int keycodeOf(KeySym keysym) { return XKeysymToKeycode(m_display, keysym); }
    std::uint32_t count() const { return m_count.load(); }
    Press at(std::uint32_t index) const { return m_presses[index % m_presses.size()]; }

    // Sleeps until `count` presses have been seen; false after a second without them.
    bool waitFor(std::uint32_t count) const {
        for (int i = 0; i < 10000 && m_count.load() < count; ++i) {
            std::this_thread::sleep_for(100us);
        }
        return m_count.load() >= count;
    }

  private:
    KeyObserver(Display* display, int opcode)
        : m_display(display), m_opcode(opcode), m_wake(eventfd(0, EFD_CLOEXEC)) {
        std::array<unsigned char, XIMaskLen(XI_LASTEVENT)> bits{};
        XISetMask(bits.data(), XI_RawKeyPress);
        XIEventMask mask{XIAllMasterDevices, static_cast<int>(bits.size()), bits.data()};
        XISelectEvents(m_display, DefaultRootWindow(m_display), &mask, 1);
        XSync(m_display, False);
        m_thread = std::thread([this] { run(); });
    }

    void run() {
        std::array<pollfd, 2> fds{pollfd{ConnectionNumber(m_display), POLLIN, 0},
                                  pollfd{m_wake, POLLIN, 0}};
        for (;;) {
            while (XPending(m_display) > 0) {
                XEvent event;
                XNextEvent(m_display, &event);
                const auto now = SteadyClock::now();
                XGenericEventCookie* cookie = &event.xcookie;
                if (cookie->type != GenericEvent || cookie->extension != m_opcode ||
                    !XGetEventData(m_display, cookie)) {
                    continue;
                }
                if (cookie->evtype == XI_RawKeyPress) {
                    const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
                    const std::uint32_t index = m_count.load();
                    m_presses[index % m_presses.size()] = Press{now, raw->detail};
                    m_count.store(index + 1);
                }
                XFreeEventData(m_display, cookie);
            }
            if (::poll(fds.data(), fds.size(), -1) < 0) continue;
            if (fds[1].revents != 0) return;
        }
    }

    Display* m_display;
    int m_opcode;
    int m_wake;
    std::array<Press, 64> m_presses{};
    std::atomic<std::uint32_t> m_count{0};
    std::thread m_thread;
};

enum class Function { KeyCombination, Macro };

struct Variant {
    const char* name;
    EngineDesign design;
    ThreadPriority* priority;
    bool direct = false;  // no driver: the pressing thread injects the keys itself
};

// The floor: the same keys injected straight from the measuring thread, so the figure is the X
// server's and the observer's share alone.
std::vector<double> injectDirectly(KeyObserver& observer, InputInjector& injector, bool combination,
                                   int presses) {
    const std::uint8_t key = combination ? kVkC : kVkA;
    const std::uint32_t perPress = combination ? 2 : 1;
    std::vector<double> latencies;
    for (int i = 0; i < presses; ++i) {
        const std::uint32_t before = observer.count();
        const auto start = SteadyClock::now();
        if (combination) injector.keyEvent(kVkControl, 0, 0);
        injector.keyEvent(key, 0, 0);
        if (!observer.waitFor(before + perPress)) return {};
        latencies.push_back(microseconds(observer.at(before + perPress - 1).at - start));
        injector.keyEvent(key, 0, kKeyEventKeyUp);
        if (combination) injector.keyEvent(kVkControl, 0, kKeyEventKeyUp);
        std::this_thread::sleep_for(5ms);
    }
    return latencies;
}

// Press -> the observed key, in microseconds; nullopt when an event never came.
std::optional<Summary> measure(KeyObserver& observer, InputInjector& injector,
                               const Variant& variant, Function function, bool loaded,
                               int presses) {
    const bool combination = function == Function::KeyCombination;
    if (variant.direct) {
        const BusyLoops busy(loaded);
        const std::vector<double> latencies =
            injectDirectly(observer, injector, combination, presses);
        if (latencies.empty()) return std::nullopt;
        return summarize(latencies);
    }
    DriverUnderTest driver(injector, variant.design, variant.priority, [&](AppState& state) {
        if (combination) {
            state.config.buttonFunction[1] = codeOf(ButtonFunction::Copy);
            return;
        }
        state.config.buttonFunction[1] = codeOf(ButtonFunction::Macro1);
        const std::vector<MacroEvent> events{{65, kActionPress, 1}, {65, kActionRelease, 1}};
        state.macroTable.edit([&](MacroTable& table) {
            table.count = 1;
            table.macros[0].setEvents(events);
        });
    });
    const int wanted = observer.keycodeOf(combination ? XK_c : XK_a);
    const std::uint32_t perPress = combination ? 2 : 1;  // Ctrl, then C
    std::vector<double> latencies;
    const BusyLoops busy(loaded);
    for (int i = 0; i < presses; ++i) {
        const std::uint32_t before = observer.count();
        const auto start = SteadyClock::now();
        driver.mouse.press(1);
        if (!observer.waitFor(before + perPress)) return std::nullopt;
        const KeyObserver::Press seen = observer.at(before + perPress - 1);
        if (seen.keycode != wanted) return std::nullopt;
        latencies.push_back(microseconds(seen.at - start));
        driver.finishPress();
    }
    return summarize(latencies);
}

}  // namespace

int main(int argc, char** argv) {
    const int presses = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    const std::unique_ptr<XTestInjector> injector = XTestInjector::open();
    const std::unique_ptr<KeyObserver> observer = KeyObserver::open();
    if (!injector || !observer) {
        std::fprintf(stderr, "x_latency_bench: no X display with XTest and XInput2\n");
        return 2;
    }
    LinuxThreadPriority driverPriority;
    printMachine();
    std::printf("(a shared machine: other programs' load comes on top of the busy loops)\n");
    const HostSteal steal;
    {
        std::atomic<PriorityGrant> grant{PriorityGrant::Unchanged};
        startRaised(&driverPriority, grant, [](std::stop_token) {}).join();
        std::printf("driver's priority on this machine: %s\n",
                    std::string(describePriority(grant.load())).c_str());
    }
    const Variant variants[] = {
        {"blocking engine, driver's priority", EngineDesign::Blocking, &driverPriority},
        {"blocking engine, ordinary priority", EngineDesign::Blocking, nullptr},
        {"2 ms poll (baseline), ordinary priority", EngineDesign::Poll2ms, nullptr},
        {"no driver: XTest from this thread (floor)", EngineDesign::Blocking, nullptr, true},
    };
    bool allMet = true;
    for (const Function function : {Function::KeyCombination, Function::Macro}) {
        const bool combination = function == Function::KeyCombination;
        std::printf(
            "\npress on the virtual mouse -> %s at another X client, %d presses per cell, "
            "microseconds\n  %-42s %26s   %26s\n  %-42s %8s %8s %8s   %8s %8s %8s\n",
            combination ? "C of Ctrl+C" : "first key of a macro", presses, "", "idle",
            "both cores busy", "", "p50", "p99", "max", "p50", "p99", "max");
        for (const Variant& variant : variants) {
            const auto idle = measure(*observer, *injector, variant, function, false, presses);
            const auto busy = measure(*observer, *injector, variant, function, true, presses);
            if (!idle || !busy) {
                std::printf("  %-42s an injected key did not arrive\n", variant.name);
                allMet = false;
                continue;
            }
            std::printf("  %-42s %8.1f %8.1f %8.1f   %8.1f %8.1f %8.1f\n", variant.name, idle->p50,
                        idle->p99, idle->max, busy->p50, busy->p99, busy->max);
            if (variant.priority != nullptr) {
                const bool met = idle->p99 < 300 && busy->p99 < 1000;
                std::printf("  %-42s %s\n", "targets: p99 < 300 us idle, < 1000 us busy",
                            met ? "met" : "MISSED");
                allMet = allMet && met;
            }
        }
    }
    steal.print();
    return allMet ? 0 : 1;
}
