/*
 * Drives playMacro and its helpers directly over an EngineRig on virtual time, whose log stamps
 * each injected key with the elapsed milliseconds. The tests pin how steps are read while a macro
 * plays, how many repetitions each mode and repeat setting gives, how a step rest keeps the
 * schedule, how a stop request or the engine's stop token ends playback, and which virtual keys
 * count as extended.
 */
#include "engine/macro_playback.h"

#include <gtest/gtest.h>

#include "base/key_table.h"
#include "engine_rig.h"

namespace torvane::test {
namespace {

// At 5 ms, inside the first 10 ms delay, step 1 becomes an up of key 66 and a third event is
// added; playback shows the new step 1 at 10 ms but still ends after the two events counted at the
// start.
TEST(MacroPlaybackTest, EachStepIsReadAfreshButTheEventCountIsFixedAtTheStart) {
    EngineRig rig;
    rig.setMacro(0, {{65, 1, 10}, {65, 2, 10}});
    rig.clock.at(std::chrono::milliseconds(5), [&] {
        rig.state.macroTable.edit([](MacroTable& table) {
            table.macros[0].steps[1] = {66, 2};
            table.macros[0].steps[2] = {67, 1};
            table.macros[0].eventCount = 3;
        });
    });
    playMacro(engineSharedOf(rig.state), 0, rig.injector, rig.clock);
    EXPECT_EQ(rig.log.text(), "0 key 65 down ext=0 scan=81\n10 key 66 up ext=0 scan=82\n");
}

TEST(MacroPlaybackTest, RepetitionsByMode) {
    struct Case {
        std::int32_t mode;
        std::uint8_t repeatEnabled;
        std::uint16_t repeatCount;
        std::int32_t expected;
    };
    // Mode 0 plays once unless repeat is enabled, then exactly repeatCount times, so 0 gives none;
    // hold mode gives 100000 whatever the macro says.
    const Case cases[] = {
        {0, 0, 0, 1},
        {0, 0, 9, 1},
        {0, 1, 0, 0},
        {0, 1, 3, 3},
        {0, 1, 65535, 65535},
        {1, 0, 0, 100000},
        {1, 1, 3, 100000},
        // A hand-edited mode other than 0 and 1 is hold mode, as the listener takes it.
        {2, 1, 3, 100000},
        {-1, 0, 0, 100000},
    };
    for (const Case& c : cases) {
        Macro macro;
        macro.repeatEnabled = c.repeatEnabled;
        macro.repeatCount = c.repeatCount;
        EXPECT_EQ(macroRepetitions(macro, c.mode), c.expected)
            << "mode " << c.mode << " enabled " << int{c.repeatEnabled} << " count "
            << c.repeatCount;
    }
}

TEST(MacroPlaybackTest, EmptyMacroInHoldModeRunsItsRepetitionsWithoutWaiting) {
    EngineRig rig;
    rig.state.config.macroRepeatWhileHeld = 1;
    rig.setMacro(0, {});
    playMacro(engineSharedOf(rig.state), 0, rig.injector, rig.clock);
    // An empty macro must not wait even once, so its 100000 hold-mode repetitions finish at once
    // instead of hanging.
    EXPECT_EQ(rig.clock.waitCount(), 0u);
    EXPECT_EQ(rig.log.text(), "");
}

TEST(MacroPlaybackTest, StepRestDelaysOnlyStepsThatAreDueAndKeepsTheSchedule) {
    using namespace std::chrono_literals;
    EngineRig rig;
    rig.setMacro(0, {{65, 1, 0}, {65, 2, 10}, {66, 1, 0}, {66, 2, 5}});
    playMacro(engineSharedOf(rig.state), 0, rig.injector, rig.clock, {}, 100us);
    // 0 ms steps rest 0.1 ms; the 10 ms step is still due at 10 ms, the 5 ms one at 15 ms.
    EXPECT_EQ(rig.log.text(),
              "0 key 65 down ext=0 scan=81\n0 key 65 up ext=0 scan=81\n"
              "10 key 66 down ext=0 scan=82\n10 key 66 up ext=0 scan=82\n");
    // Exactly 15 ms: the 0.1 ms rests fall inside the following delays, which are kept on the
    // schedule, instead of being added to them.
    EXPECT_EQ(rig.clock.now() - ManualClock::TimePoint{}, 15ms);
}

TEST(MacroPlaybackTest, StopCheckFollowsTheDelayOfTheRunningStep) {
    EngineRig rig;
    // The stop is raised at 1 ms yet the clock reaches 1000 ms: the flag is looked at only after
    // the running step's delay, and the release step never plays.
    rig.setMacro(0, {{65, 1, 1000}, {65, 2, 0}});
    rig.clock.at(std::chrono::milliseconds(1), [&] { rig.state.stopRequested = 1; });
    playMacro(engineSharedOf(rig.state), 0, rig.injector, rig.clock);
    EXPECT_EQ(rig.log.text(), "0 key 65 down ext=0 scan=81\n");
    EXPECT_EQ(rig.clock.elapsedMs(), 1000);
}

TEST(MacroPlaybackTest, EndOfTheEngineEndsTheMacro) {
    EngineRig rig;
    rig.state.config.macroRepeatWhileHeld = 1;
    rig.setMacro(0, {{65, 1, 10}, {65, 2, 10}});
    std::stop_source engineStop;
    // In hold mode steps fall at 0, 10, 20 and 30 ms; stopping the token at 25 ms leaves three
    // lines.
    rig.clock.at(std::chrono::milliseconds(25), [&] { engineStop.request_stop(); });
    playMacro(engineSharedOf(rig.state), 0, rig.injector, rig.clock, engineStop.get_token());
    EXPECT_EQ(rig.log.lines().size(), 3u);
}

TEST(MacroPlaybackTest, IndexesOutsideTheTableDoNothing) {
    EngineRig rig;
    rig.setMacro(0, {{65, 1, 0}});
    // A negative index, 12 and 1000 each play nothing.
    for (const int m : {-1, 12, 1000})
        playMacro(engineSharedOf(rig.state), m, rig.injector, rig.clock);
    EXPECT_EQ(rig.log.text(), "");
}

TEST(MacroPlaybackTest, ExtendedKeysAreExactlyTheEighteen) {
    // The loop checks all 256 key values against this list, and the count makes sure no other key
    // is extended.
    const std::vector<int> extended{33, 34, 35, 36, 37,  38,  39,  40,  44,
                                    45, 46, 91, 93, 111, 144, 161, 163, 165};
    int count = 0;
    for (int key = 0; key < 256; ++key) {
        const bool expected = std::find(extended.begin(), extended.end(), key) != extended.end();
        EXPECT_EQ(isExtendedVirtualKey(static_cast<std::uint8_t>(key)), expected) << "key " << key;
        count += isExtendedVirtualKey(static_cast<std::uint8_t>(key)) ? 1 : 0;
    }
    EXPECT_EQ(count, 18);
}

}  // namespace
}  // namespace torvane::test
