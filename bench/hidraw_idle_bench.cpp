// Idle wake-ups per second of the device listener and the driver engine together, with the
// listener reading the way it reads the real mouse on Linux: through the hidraw reader, a
// seqpacket socket pair standing in for the mouse's hidraw node. Baseline in the same run: the
// same threads reading in 100 ms slices, as a read through hidapi with a timeout does.
//
// A figure counts every context switch of the listener and engine threads (from /proc, so the
// wake-ups of both threads, whatever woke them) over an idle spell that follows one press
// through the whole path (socket -> reader -> listener -> engine -> injector) and its release.
// Goal: 0 per second.

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "app/app_state.h"
#include "app/null_ports.h"
#include "device/device_listener.h"
#include "device/hid_backend.h"
#include "engine/deadline_clock.h"
#include "engine/driver_engine.h"
#include "engine/engine_device.h"
#include "platform/linux/hidraw_reader.h"
#include "profile/button_function.h"
#include "profile/profile_store.h"

namespace {

using namespace torvane;
using namespace std::chrono_literals;

constexpr auto kIdle = 3s;
constexpr int kSliceMs = 100;

// The listener's device over the reader.
class ReaderMouse : public HidDevice {
  public:
    explicit ReaderMouse(std::unique_ptr<HidrawReader> reader) : m_reader(std::move(reader)) {}
    bool sendFeatureReport(std::span<const std::uint8_t>) override { return true; }
    HidReadResult readInputReport(std::span<std::uint8_t> buffer) override {
        return m_reader->read(buffer);
    }
    void cancelRead() override { m_reader->cancel(); }

  private:
    std::unique_ptr<HidrawReader> m_reader;
};

// The baseline: waits in slices and looks for a cancel between them.
class SlicedMouse : public HidDevice {
  public:
    explicit SlicedMouse(int fd) : m_fd(fd) {}
    ~SlicedMouse() override { ::close(m_fd); }
    bool sendFeatureReport(std::span<const std::uint8_t>) override { return true; }
    HidReadResult readInputReport(std::span<std::uint8_t> buffer) override {
        while (!m_cancelled) {
            pollfd node{m_fd, POLLIN, 0};
            if (::poll(&node, 1, kSliceMs) <= 0) continue;
            const ssize_t size = ::read(m_fd, buffer.data(), buffer.size());
            if (size <= 0) return {HidReadStatus::Gone, 0};
            return {HidReadStatus::Report, static_cast<std::size_t>(size)};
        }
        return {HidReadStatus::Cancelled, 0};
    }
    void cancelRead() override { m_cancelled = true; }

  private:
    int m_fd;
    std::atomic<bool> m_cancelled{false};
};

class NoEngineDevice : public EngineDevice {
  public:
    void sendDpiAndLed(std::int32_t, std::uint8_t) override {}
    void applyConfiguration() override {}
};

class CountingInjector : public NoInjector {
  public:
    void keyEvent(std::uint8_t, std::uint8_t, std::uint32_t) override { keys.fetch_add(1); }
    std::atomic<int> keys{0};
};

// Context switches, voluntary or not, of all threads of this process but the calling one.
long long workerSwitches() {
    const auto self = std::filesystem::path("/proc/self/task") / std::to_string(::gettid());
    long long total = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path() == self) continue;
        std::ifstream status(task.path() / "status");
        for (std::string key; status >> key;) {
            long long count = 0;
            if (key.ends_with("ctxt_switches:") && status >> count) total += count;
        }
    }
    return total;
}

bool waitFor(const std::atomic<int>& value, int wanted) {
    for (int i = 0; i < 5000 && value.load() < wanted; ++i) std::this_thread::sleep_for(1ms);
    return value.load() >= wanted;
}

struct Figure {
    bool pressWentThrough = false;
    double wakeUpsPerSecond = 0;
    std::uint64_t enginePasses = 0;
};

// Runs the listener and the engine on `mouse`, one press and release through `peer`, then idle.
Figure measure(std::unique_ptr<HidDevice> mouse, int peer) {
    AppState state;
    resetToFactory(state.config);
    state.config.buttonFunction[1] = codeOf(ButtonFunction::Mute);  // one key event per press
    ProfileStore store(state);
    NoWindow window;
    NoShell shell;
    NoEngineDevice device;
    CountingInjector injector;
    SteadyDeadlineClock clock;
    DeviceListener listener(state, state.deviceLink, state.config.macroRepeatWhileHeld, window,
                            nullptr);
    DriverEngine engine(engineSharedOf(state), store, window, device, injector, shell, clock);
    HidCaps caps;
    caps.usagePage = kReadUsagePage;
    caps.usage = kVendorUsage;
    caps.inputReportLength = 8;
    state.deviceLink.readHandle.assign(std::move(mouse), caps);
    listener.start();
    engine.start();

    Figure figure;
    const std::uint8_t press[8] = {0, 241};
    const std::uint8_t release[8] = {0, 0};
    [[maybe_unused]] ssize_t sent = ::write(peer, press, sizeof press);
    figure.pressWentThrough = waitFor(injector.keys, 1);
    sent = ::write(peer, release, sizeof release);
    std::this_thread::sleep_for(100ms);  // the release and the listener's pause are over

    const long long switches = workerSwitches();
    const std::uint64_t passes = engine.loopPasses();
    std::this_thread::sleep_for(kIdle);
    const double seconds = std::chrono::duration<double>(kIdle).count();
    figure.wakeUpsPerSecond = static_cast<double>(workerSwitches() - switches) / seconds;
    figure.enginePasses = engine.loopPasses() - passes;
    engine.stop();
    listener.stop();
    return figure;
}

bool makePair(int (&fds)[2]) {
    return ::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds) == 0;
}

void print(const char* name, const Figure& figure) {
    std::printf("  %-34s %6.2f /s  (engine loop passes while idle: %llu)%s\n", name,
                figure.wakeUpsPerSecond, static_cast<unsigned long long>(figure.enginePasses),
                figure.pressWentThrough ? "" : "  [the press did not reach the engine]");
}

}  // namespace

int main() {
    double load = 0;
    if (getloadavg(&load, 1) != 1) load = -1;
    std::printf(
        "idle wake-ups per second, listener + engine threads, over %lld s; load average"
        " %.2f on %u hardware threads (goal: 0):\n",
        static_cast<long long>(kIdle.count()), load, std::thread::hardware_concurrency());

    int fds[2];
    if (!makePair(fds)) return EXIT_FAILURE;
    auto reader = HidrawReader::adopt(fds[0]);
    if (!reader) return EXIT_FAILURE;
    print("hidraw reader (poll + eventfd):",
          measure(std::make_unique<ReaderMouse>(std::move(reader)), fds[1]));
    ::close(fds[1]);

    if (!makePair(fds)) return EXIT_FAILURE;
    print("baseline: 100 ms read slices:", measure(std::make_unique<SlicedMouse>(fds[0]), fds[1]));
    ::close(fds[1]);
    return EXIT_SUCCESS;
}
