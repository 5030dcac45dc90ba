/*
 * Runs the driver engine on its own thread against the real steady clock and checks the hand-over
 * from a listener: a press is written as a code, then a pending flag, then a wake-up, and the
 * engine clears the flag once it has taken the press. ThreadRig owns the shared AppState, the
 * logging ports and the engine, which is held in an optional so a test can destroy it early with
 * reset and so end its thread. Tests poll with eventually instead of trusting fixed sleeps, and
 * the last test puts the real DeviceListener and a VirtualMouse in front of the engine.
 */
#include "engine/driver_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/null_ports.h"
#include "app/pointer_speed.h"
#include "app/profile_applier.h"
#include "device/config_sender.h"
#include "device/device_listener.h"
#include "device/input_report.h"
#include "device/mouse_discovery.h"
#include "device/virtual_mouse.h"
#include "engine_rig.h"
#include "ui/animation/confirm_blink.h"

namespace torvane::test {
namespace {

using namespace std::chrono_literals;

// Waits (for real, with a generous limit) until `done` holds; false on time-out.
template <typename Fn>
bool eventually(Fn done) {
    // Up to 5000 polls 1 ms apart, so at least five seconds before giving up; the check after the
    // loop catches a condition that became true during the last sleep.
    for (int i = 0; i < 5000; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(1ms);
    }
    return done();
}

// The engine on its own thread with the real clock.
struct ThreadRig {
    TempDir dir;
    AppState state;
    SteadyDeadlineClock clock;
    EngineLog log{clock};
    LoggingInjector injector{log};
    LoggingEngineDevice device{log};
    LoggingShell shell{log};
    LoggingWindow window{log};
    ProfileStore store{state};
    // An optional lets the engine be built after the program directory is set and be destroyed
    // with reset while the members it refers to still live.
    std::optional<DriverEngine> engine;

    ThreadRig() {
        setProgramDirectory(state, dir.path());
        state.currentConfigIndex = 1;
        engine.emplace(engineSharedOf(state), store, window, device, injector, shell, clock);
        engine->start();
    }

    void press(int button) {
        // The listener's order: the code first, then the flag, then the wake-up.
        state.buttonEventCode = pressEventOf(static_cast<std::uint8_t>(button));
        state.buttonEventPending = 1;
        state.wakeEngine();
    }
};

// Three presses in a row: each must be taken, with the flag back to 0, and by then exactly one
// more log line must be there, and no stop request may be left set.
TEST(EngineThreadTest, WakesOnAPressAndClearsTheFlags) {
    ThreadRig rig;
    rig.state.config.buttonFunction[2] = codeOf(ButtonFunction::Mute);
    for (int i = 1; i <= 3; ++i) {
        rig.press(2);
        ASSERT_TRUE(eventually([&] { return rig.state.buttonEventPending == 0; }));
        EXPECT_EQ(rig.log.lines().size(), static_cast<std::size_t>(i));
    }
    EXPECT_EQ(rig.state.stopRequested, 0);
}

// After a first pass, a stop request with nothing playing is cleared, and the pass count then
// stays fixed for 50 ms, so the idle engine sleeps until woken instead of looping.
TEST(EngineThreadTest, IdleEngineDropsAStopRequestAndDoesNotPoll) {
    ThreadRig rig;
    ASSERT_TRUE(eventually([&] { return rig.engine->loopPasses() >= 1; }));
    rig.state.stopRequested = 1;
    rig.state.wakeEngine();
    ASSERT_TRUE(eventually([&] { return rig.state.stopRequested == 0; }));
    const std::uint64_t passes = rig.engine->loopPasses();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(rig.engine->loopPasses(), passes);
}

// Macro 0 presses key 65, then waits 65535 ms before releasing; once the press line is logged,
// destroying the engine must return well within 10 s and leave no release line, so the engine's
// end cuts the delay short.
TEST(EngineThreadTest, DestroyingTheEngineEndsAMacroInTheMiddleOfALongDelay) {
    ThreadRig rig;
    rig.state.macroTable.edit([](MacroTable& table) {
        table.count = 1;
        table.macros[0].setEvents(std::vector<MacroEvent>{{65, 1, 65535}, {65, 2, 0}});
    });
    rig.state.config.buttonFunction[1] = 41;
    rig.press(1);
    ASSERT_TRUE(eventually([&] { return rig.log.lines().size() == 1; }));
    const auto before = std::chrono::steady_clock::now();
    rig.engine.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 10s);
    EXPECT_EQ(rig.log.lines().size(), 1u);
}

// The listener hands over a press only when the previous one has been taken, alternating buttons 1
// and 2; while one is still pending it raises a stop request instead, racing the engine that
// clears it.
TEST(EngineThreadTest, ListenerAndEngineRaceWithoutLosingTheHandOver) {
    ThreadRig rig;
    rig.state.config.buttonFunction[1] = codeOf(ButtonFunction::Mute);
    rig.state.config.buttonFunction[2] = codeOf(ButtonFunction::Copy);
    int handedOver = 0;
    {
        // The jthread joins at the end of this block, so all 200 iterations are done before the
        // checks.
        std::jthread listener([&] {
            for (int i = 0; i < 200; ++i) {
                if (rig.state.buttonEventPending == 0) {
                    rig.press(i % 2 == 0 ? 1 : 2);
                    ++handedOver;
                } else {
                    rig.state.stopRequested = 1;
                    rig.state.wakeEngine();
                }
                std::this_thread::sleep_for(100us);
            }
        });
    }
    // Waits for the last press to be taken before destroying the engine, so every handed-over
    // press can be counted.
    ASSERT_TRUE(eventually([&] { return rig.state.buttonEventPending == 0; }));
    rig.engine.reset();
    // Every press handed over was performed: a mute is one line, a copy four.
    std::size_t expectedLines = 0;
    int mutes = 0;
    int copies = 0;
    for (const std::string& line : rig.log.lines()) {
        if (line.find("key 173 down") != std::string::npos) ++mutes;
        if (line.find("key 17 down") != std::string::npos) ++copies;
    }
    expectedLines = static_cast<std::size_t>(mutes + copies * 4);
    EXPECT_EQ(rig.log.lines().size(), expectedLines);
    // The presses performed must equal those handed over: none lost and none done twice, despite
    // the stop requests raised in between.
    EXPECT_EQ(mutes + copies, handedOver);
}

}  // namespace
}  // namespace torvane::test

namespace torvane::test {
namespace {

// The injected key lines of a log (the window's repaints left out).
std::vector<std::string> keyLines(EngineLog& log) {
    std::vector<std::string> keys;
    for (const std::string& line : log.lines()) {
        if (line.find(" key ") != std::string::npos) keys.push_back(line);
    }
    return keys;
}

// The listener and the engine on their threads over the virtual mouse, as the driver runs.
TEST(EngineThreadTest, VirtualMouseHoldModeMacroThroughTheListener) {
    ThreadRig rig;
    AppState& state = rig.state;
    resetToFactory(state.config);
    // Hold mode, which the listener is also given below, so the macro repeats while its button
    // stays down.
    state.config.macroRepeatWhileHeld = 1;
    state.config.buttonFunction[2] = 41;
    state.config.buttonFunction[3] = codeOf(ButtonFunction::Mute);
    state.macroTable.edit([](MacroTable& table) {
        table.count = 1;
        // Each step rests 2 ms after it, so one play takes 4 ms and a held button yields a down
        // and an up every 4 ms.
        table.macros[0].setEvents(std::vector<MacroEvent>{{65, 1, 2}, {65, 2, 2}});
    });
    NoPointerSpeed speed;
    NoBlink blink;
    ConfigSender sender(state.deviceLink);
    ProfileApplier applier(state, rig.store, sender, speed, rig.window, blink);
    VirtualMouse mouse;
    DeviceListener listener(state, state.deviceLink, state.config.macroRepeatWhileHeld, rig.window,
                            nullptr);
    listener.start();
    ASSERT_TRUE(discoverMouse(state.deviceLink, mouse));
    applier.applyConfiguration();
    // The configuration has been sent but not yet confirmed by the mouse.
    ASSERT_EQ(state.ackReceived, 0);

    mouse.press(2);  // only confirms
    mouse.release();
    // The first press after an apply only confirms: ackReceived turns 1 and no key is injected.
    ASSERT_TRUE(eventually([&] { return state.ackReceived == 1; }));
    ASSERT_TRUE(eventually([&] { return mouse.pendingInputReports() == 0; }));
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(keyLines(rig.log).empty());

    mouse.press(2);
    // Six key lines are at least three plays, so the macro is repeating while button 2 is held.
    ASSERT_TRUE(eventually([&] { return keyLines(rig.log).size() >= 6; }));
    mouse.press(3);  // ignored in hold mode
    mouse.release();
    ASSERT_TRUE(eventually([&] { return state.buttonEventPending == 0; }));
    const std::size_t played = keyLines(rig.log).size();
    // Nothing may be added in the 20 ms after the release, so the repetition has stopped, and no
    // mute line may show up, since button 3 was pressed while 2 was held.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(keyLines(rig.log).size(), played);
    for (const std::string& line : keyLines(rig.log)) {
        EXPECT_EQ(line.find("key 173"), std::string::npos) << line;
    }

    mouse.press(3);  // the next press works again
    ASSERT_TRUE(eventually([&] {
        const auto lines = keyLines(rig.log);
        return !lines.empty() && lines.back().find("key 173 down") != std::string::npos;
    }));
    rig.engine.reset();
    listener.stop();
}

}  // namespace
}  // namespace torvane::test
