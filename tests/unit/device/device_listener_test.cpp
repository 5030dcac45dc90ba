/*
 * Checks the listener side of the device link. handleDeviceEvent is fed a table of starting states
 * and four-byte reports, and the test checks what it leaves in AppState for the engine (code,
 * pending, stop, wake counter) and for the confirmation wait (ackReceived, the blink flags, a
 * repaint). The fixture then runs a real DeviceListener thread over a VirtualMouse found with
 * discoverMouse, and polls shared state with eventually until the thread has acted. stopsWithin
 * guards each stop path, so a listener stuck in a read or in its wait for a handle fails the test
 * instead of hanging it.
 */
#include "device/device_listener.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "app/app_state.h"
#include "base/app_window.h"
#include "device/config_report.h"
#include "device/mouse_discovery.h"
#include "device/mouse_removal.h"
#include "device/virtual_mouse.h"

namespace torvane {
namespace {

// A window whose repaint requests may come from the listener thread.
class CountingWindow : public AppWindow {
  public:
    void requestRepaint() override { ++repaints; }
    void destroy() override { ADD_FAILURE() << "the listener never destroys the window"; }
    // Atomic because the listener thread increments it while the test thread polls it.
    std::atomic<int> repaints{0};
};

// One report through handleDeviceEvent: the state before (ackReceived, buttonEventPending, the
// hold setting), the report's first two bytes, and the state expected after.
struct EventCase {
    const char* name;
    // Before
    std::uint8_t ack;
    std::int32_t pending;
    std::int32_t holdMode;
    std::uint8_t reportId;
    std::uint8_t event;
    // After
    std::uint8_t code;  // buttonEventCode (starts at 7)
    std::int32_t pendingAfter;
    std::int32_t stop;
    std::uint8_t ackAfter;
    bool waitEnded;  // blink flags cleared and repaint requested
    // True when engineWakeCounter must have moved, that is, the engine was woken.
    bool woke;
};

// A press (241 up to 255) while nothing is pending sets the code, raises pending and wakes the
// engine. While a press is pending the code stays 7: in toggle mode a second press raises stop and
// a release does nothing; in hold mode it is the other way round, and a release raises stop even
// with nothing pending. Event 240 and other values do nothing. While ackReceived is 0 only 06 00
// acts, ending the wait; once it is 1, 06 00 is taken as a release.
TEST(DeviceEventTest, HandOverFollowsTheWaitAndTheEngineState) {
    // clang-format off
    const EventCase cases[] = {
        // name                                ack  pend  hold  id   ev    code  pend  stop  ack  ended  woke
        {"press while idle",                   1,   0,    0,    5,   245,  245,  1,    0,    1,   false, true},
        {"press while idle, hold mode",        1,   0,    1,    5,   241,  241,  1,    0,    1,   false, true},
        {"highest press",                      1,   0,    0,    5,   255,  255,  1,    0,    1,   false, true},
        {"second press, toggle mode",          1,   1,    0,    5,   246,  7,    1,    1,    1,   false, true},
        {"second press, hold mode",            1,   1,    1,    5,   246,  7,    1,    0,    1,   false, false},
        {"release, toggle mode",               1,   1,    0,    5,   0,    7,    1,    0,    1,   false, false},
        {"release, hold mode",                 1,   1,    1,    5,   0,    7,    1,    1,    1,   false, true},
        {"release while idle, hold mode",      1,   0,    1,    5,   0,    7,    0,    1,    1,   false, true},
        {"event 240 is nothing",               1,   0,    0,    5,   240,  7,    0,    0,    1,   false, false},
        {"other event is nothing",             1,   0,    1,    5,   17,   7,    0,    0,    1,   false, false},
        {"06 00 while idle is a release",      1,   1,    1,    6,   0,    7,    1,    1,    1,   false, true},
        {"06 00 while idle, toggle mode",      1,   1,    0,    6,   0,    7,    1,    0,    1,   false, false},
        {"06 00 ends the wait",                0,   0,    0,    6,   0,    7,    0,    0,    1,   true,  false},
        {"05 00 does not end the wait",        0,   0,    1,    5,   0,    7,    0,    0,    0,   false, false},
        {"06 01 does not end the wait",        0,   0,    0,    6,   1,    7,    0,    0,    0,   false, false},
        {"press ignored while waiting",        0,   0,    0,    5,   245,  7,    0,    0,    0,   false, false},
        {"press ignored while waiting, busy",  0,   1,    0,    5,   245,  7,    1,    0,    0,   false, false},
    };
    // clang-format on
    for (const EventCase& c : cases) {
        // Each row starts from a fresh state; code 7 and both blink flags at 1 make any change the
        // handler makes visible.
        AppState state;
        CountingWindow window;
        state.ackReceived = c.ack;
        state.buttonEventPending = c.pending;
        state.buttonEventCode = 7;
        state.config.macroRepeatWhileHeld = c.holdMode;
        state.confirmBlinkStarted = 1;
        state.confirmBlinkOn = 1;
        // Read before the call, so any wake shows as a changed counter.
        const std::uint32_t wakes = state.engineWakeCounter;

        // No expectation depends on the two bytes after the event.
        const std::uint8_t report[] = {c.reportId, c.event, 0x55, 0x66};
        handleDeviceEvent(state, state.config.macroRepeatWhileHeld != 0, report, window);

        EXPECT_EQ(state.buttonEventCode, c.code) << c.name;
        EXPECT_EQ(state.buttonEventPending, c.pendingAfter) << c.name;
        EXPECT_EQ(state.stopRequested, c.stop) << c.name;
        EXPECT_EQ(state.ackReceived, c.ackAfter) << c.name;
        EXPECT_EQ(state.confirmBlinkStarted, c.waitEnded ? 0 : 1) << c.name;
        EXPECT_EQ(state.confirmBlinkOn, c.waitEnded ? 0 : 1) << c.name;
        EXPECT_EQ(window.repaints, c.waitEnded ? 1 : 0) << c.name;
        EXPECT_EQ(state.engineWakeCounter != wakes, c.woke) << c.name;
    }
}

TEST(DeviceEventTest, APressWhileIdleDropsAStopLeftByAnEarlierRelease) {
    // Hold mode: press, release once the macro has ended, press again before the engine has
    // seen the release. The second macro must not start with the first one's stop.
    AppState state;
    CountingWindow window;
    const std::uint8_t release[] = {5, 0, 0, 0};
    const std::uint8_t press[] = {5, 241, 0, 0};
    handleDeviceEvent(state, true, release, window);
    ASSERT_EQ(state.stopRequested, 1);
    // A hold-mode release with nothing playing leaves stopRequested at 1; this press must clear it
    // while it hands over code 241.
    handleDeviceEvent(state, true, press, window);
    EXPECT_EQ(state.stopRequested, 0);
    EXPECT_EQ(state.buttonEventPending, 1);
    EXPECT_EQ(state.buttonEventCode, 241);
}

// Reports shorter than two bytes are ignored: a lone press byte, an empty report and a lone 06
// during the confirmation wait all leave pending and ackReceived at 0.
TEST(DeviceEventTest, ShortReportsDoNothing) {
    AppState state;
    CountingWindow window;
    const std::uint8_t one[] = {245};
    handleDeviceEvent(state, state.config.macroRepeatWhileHeld != 0, one, window);
    handleDeviceEvent(state, state.config.macroRepeatWhileHeld != 0, {}, window);
    state.ackReceived = 0;
    const std::uint8_t confirm[] = {6};
    handleDeviceEvent(state, state.config.macroRepeatWhileHeld != 0, confirm, window);
    EXPECT_EQ(state.buttonEventPending, 0);
    EXPECT_EQ(state.ackReceived, 0);
}

// Waits, up to a generous limit, until `done` holds.
bool eventually(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        // Polls every 200 microseconds; the limit only matters when the awaited change never
        // comes.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

class RecordingRemoval : public MouseRemovalHandler {
  public:
    void mouseRemoved() override { ++calls; }
    // Atomic because both the listener thread and the test may call mouseRemoved.
    std::atomic<int> calls{0};
};

class DeviceListenerTest : public ::testing::Test {
  protected:
    // Sends the assign-button config report for this hardware number, with 31 as the third
    // argument, through a write handle on the virtual mouse, as an apply would.
    void assignSoftwareButton(std::uint8_t hardwareNumber) {
        auto writer = mouse.open(VirtualMouse::kWritePath, HidAccess::Write);
        const ConfigReport report = ConfigReport::make(kCommandAssignButton, hardwareNumber, 31);
        writer->sendFeatureReport(report.wire(VirtualMouse::kFeatureReportLength));
    }

    VirtualMouse mouse;
    AppState state;
    CountingWindow window;
    RecordingRemoval removalHandler;
    // Declared after state and removalHandler, which it refers to, so both exist when it is built
    // and outlive it.
    MouseRemovalMonitor removal{state.deviceLink, removalHandler};
};

// The listener starts before discovery and must pick up the handle once it appears. The first
// press of button 5 ends the confirmation wait: ackReceived goes to 1, the blink stops and one
// repaint follows. The next press hands code 245 to the engine and wakes it; in toggle mode the
// release then does nothing, and the second press raises stop without replacing the code.
TEST_F(DeviceListenerTest, WaitsForTheHandleThenConfirmsAndHandsPressesOver) {
    DeviceListener listener(state, state.deviceLink, state.config.macroRepeatWhileHeld, window,
                            &removal);
    listener.start();  // before discovery, as at start-up
    assignSoftwareButton(5);
    state.ackReceived = 0;
    state.confirmBlinkStarted = 1;
    ASSERT_TRUE(discoverMouse(state.deviceLink, mouse));

    mouse.press(5);  // answered with 06 00
    ASSERT_TRUE(eventually([&] { return state.ackReceived == 1; }));
    EXPECT_EQ(state.confirmBlinkStarted, 0);
    EXPECT_TRUE(eventually([&] { return window.repaints == 1; }));
    mouse.release();
    // Waits until the listener has read the release too, so the press below is the next report it
    // handles.
    ASSERT_TRUE(eventually([&] { return mouse.pendingInputReports() == 0; }));

    const std::uint32_t wakes = state.engineWakeCounter;
    mouse.press(5);
    ASSERT_TRUE(eventually([&] { return state.buttonEventPending == 1; }));
    EXPECT_EQ(state.buttonEventCode, 245);
    EXPECT_NE(state.engineWakeCounter, wakes);

    // The engine is busy: a release does nothing in toggle mode, a second press stops it.
    mouse.release();
    mouse.press(5);
    ASSERT_TRUE(eventually([&] { return state.stopRequested == 1; }));
    EXPECT_EQ(state.buttonEventCode, 245);
    listener.stop();
    // Stopping the listener is no removal, so the handler must not be called.
    EXPECT_EQ(removalHandler.calls, 0);
}

// Stops the listener on a thread of its own and waits at most `limit` for it. When stop() does
// not return in time the test fails, and `unblock` ends what holds it, so that the run goes on.
bool stopsWithin(DeviceListener& listener, std::chrono::seconds limit,
                 const std::function<void()>& unblock) {
    std::promise<void> stopped;
    std::future<void> done = stopped.get_future();
    std::thread stopper([&] {
        listener.stop();
        stopped.set_value();
    });
    const bool inTime = done.wait_for(limit) == std::future_status::ready;
    // Unblocking first lets the stopper thread finish, so join returns even when stop() hung.
    if (!inTime) unblock();
    stopper.join();
    return inTime;
}

// The listener is parked in a read on the open handle; stop() has to end that read, leaving no
// read waiting on the mouse and reporting no removal.
TEST_F(DeviceListenerTest, StopsWhileBlockedInARead) {
    ASSERT_TRUE(discoverMouse(state.deviceLink, mouse));
    DeviceListener listener(state, state.deviceLink, state.config.macroRepeatWhileHeld, window,
                            &removal);
    listener.start();
    // Stops only once the read is really blocked, so the test covers that path.
    ASSERT_TRUE(eventually([&] { return mouse.waitingReads() == 1; }));
    EXPECT_TRUE(stopsWithin(listener, std::chrono::seconds(10), [&] { mouse.unplug(); }))
        << "stop() did not cancel the read";
    EXPECT_EQ(mouse.waitingReads(), 0u);
    EXPECT_EQ(removalHandler.calls, 0);
}

// No mouse is discovered, so the listener waits for a read handle and stop() has to end that wait;
// resetting readHandle only frees a stop() that hung.
TEST_F(DeviceListenerTest, StopsWhileNoHandleIsOpen) {
    DeviceListener listener(state, state.deviceLink, state.config.macroRepeatWhileHeld, window,
                            &removal);
    listener.start();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // let it wait for the handle
    EXPECT_TRUE(stopsWithin(listener, std::chrono::seconds(10), [&] {
        state.deviceLink.readHandle.reset();
    })) << "stop() did not end the wait for the handle";
    EXPECT_EQ(mouse.waitingReads(), 0u);
}

// Unplugging makes the listener clear devicePresent and call mouseRemoved once; the notice that
// arrives next for the same path must not call it a second time.
TEST_F(DeviceListenerTest, UnpluggedMouseEndsTheProgramOnce) {
    ASSERT_TRUE(discoverMouse(state.deviceLink, mouse));
    DeviceListener listener(state, state.deviceLink, state.config.macroRepeatWhileHeld, window,
                            &removal);
    listener.start();
    mouse.unplug();
    ASSERT_TRUE(eventually([&] { return removalHandler.calls == 1; }));
    EXPECT_FALSE(state.deviceLink.devicePresent);
    removal.onRemovalNotice(state.deviceLink.devicePath);  // the watch's notice comes too
    // Gives a late second call time to land before the count is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(removalHandler.calls, 1);
}

}  // namespace
}  // namespace torvane
