// The driver around a sleep: the runtime with a power watch and a mouse that the resume removes
// and adds again under new paths.
#include <gtest/gtest.h>

#include "app/driver_runtime.h"
#include "app/manual_clock.h"
#include "app/null_ports.h"
#include "app/power_watch.h"
#include "support/fake_hid_backend.h"
#include "support/fakes.h"

namespace torvane::test {
namespace {

using namespace std::chrono_literals;

struct CountingRemoval : MouseRemovalHandler {
    void mouseRemoved() override { ++count; }
    int count = 0;
};

// A bus that the test makes speak.
struct FakePowerWatch : PowerWatch {
    bool start(PowerListener& l) override {
        listener = &l;
        return true;
    }
    PowerListener* listener = nullptr;
};

void plugMouse(FakeHidBackend& backend, const std::string& readPath, const std::string& writePath) {
    backend.interfaces.clear();
    backend.addMouseCollection(readPath, kReadUsagePage);
    backend.addMouseCollection(writePath, kWriteUsagePage);
}

TEST(DriverResumeTest, AMouseReAddedByTheResumeIsFoundAgainAndSentTheProfile) {
    TempDir dir;
    ManualClock clock;
    NoWindow window;
    NoPointerSpeed pointerSpeed;
    NoInjector injector;
    NoShell shell;
    CountingRemoval removal;
    DriverRuntime runtime{
        DriverPorts{window, pointerSpeed, injector, shell, clock, removal, nullptr, &clock}};
    setProgramDirectory(runtime.state(), dir.path());
    FakeHidBackend backend;
    plugMouse(backend, "/dev/hidraw1", "/dev/hidraw2");
    ASSERT_TRUE(runtime.discover(backend));
    auto watch = std::make_unique<FakePowerWatch>();
    FakePowerWatch& bus = *watch;
    ASSERT_TRUE(runtime.watchPower(std::move(watch)));

    bus.listener->aboutToSleep();
    backend.interfaces.clear();
    runtime.removalMonitor().onRemovalNotice("/dev/hidraw1");
    runtime.removalMonitor().onReadDeviceGone();
    EXPECT_EQ(removal.count, 0);
    plugMouse(backend, "/dev/hidraw5", "/dev/hidraw6");
    bus.listener->resumed();
    const std::size_t sentBefore = backend.sentReports().size();
    clock.advance(1s);
    EXPECT_TRUE(runtime.state().deviceLink.devicePresent);
    EXPECT_EQ(runtime.state().deviceLink.devicePath, "/dev/hidraw6");
    EXPECT_GT(backend.sentReports().size(), sentBefore);  // the profile, to the new handles

    clock.advance(10s);
    EXPECT_EQ(removal.count, 0);
    // Long after the resume a removal ends the program again.
    runtime.removalMonitor().onRemovalNotice("/dev/hidraw6");
    EXPECT_EQ(removal.count, 1);
    runtime.stopWorkers();
}

}  // namespace
}  // namespace torvane::test
