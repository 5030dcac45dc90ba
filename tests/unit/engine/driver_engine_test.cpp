/*
 * Drives DriverEngine through EngineRig in virtual time and compares its log of injected keys,
 * mouse buttons, launches, locks and DPI/LED sends. Each EngineScenario sets buttons and macros on
 * a fresh rig, then plays a parsed script of presses, releases and waits; the log must match line
 * for line, and no pending event or stop may be left over. Further tests cover codes that do
 * nothing, which keys go as shortcut keys, DPI stepping over enabled stages, the LED toggle and
 * switching to the next profile.
 */
#include "engine/driver_engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/scenario_runner.h"
#include "engine_rig.h"

namespace torvane::test {
namespace {

// A scenario: the rig's setup, then presses and releases with the virtual milliseconds between
// them, a blank line, and the expected log ("MS key VK down|up ext=E scan=S", "MS mouse ...",
// "MS launch ...", ...).
struct EngineScenario {
    const char* name;
    // Runs on a fresh rig before the script, to set buttons, macros and profile fields.
    std::function<void(EngineRig&)> setup;
    // parseScenario splits this text at the blank line into the input and the expected log.
    const char* scenario;
};

// Lets gtest print a failing parameter by its name rather than its bytes.
void PrintTo(const EngineScenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

// One tap of key 65: down with 10 ms after it, then up with 10 ms after it, so repeats start 20 ms
// apart.
const std::vector<MacroEvent> kTapA{{65, 1, 10}, {65, 2, 10}};

const std::vector<EngineScenario> kScenarios = {
    {"HardwareButtons4And5ReachSlots5And4",
     [](EngineRig& rig) {
         // setButton names slots and press names hardware numbers, so press 4 runs slot 5's Copy
         // and press 5 runs slot 4's Mute.
         rig.setButton(4, codeOf(ButtonFunction::Mute));
         rig.setButton(5, codeOf(ButtonFunction::Copy));
     },
     "press 4\nwait 100\npress 5\n"
     "\n"
     "0 key 17 down ext=0 scan=0\n"
     "0 key 67 down ext=0 scan=83\n"
     "20 key 67 up ext=0 scan=83\n"
     "20 key 17 up ext=0 scan=0\n"
     "100 key 173 down ext=0 scan=0\n"},
    {"SecondPressDuringCtrlCIsLostAndDoesNotInterrupt",
     [](EngineRig& rig) {
         // Ctrl+C holds its keys for 20 ms; the press of 3 at 10 ms comes while it runs and is
         // lost, and only the press at 50 ms mutes.
         rig.setButton(2, codeOf(ButtonFunction::Copy));
         rig.setButton(3, codeOf(ButtonFunction::Mute));
     },
     "press 2\nwait 10\npress 3\nwait 40\npress 3\n"
     "\n"
     "0 key 17 down ext=0 scan=0\n"
     "0 key 67 down ext=0 scan=83\n"
     "20 key 67 up ext=0 scan=83\n"
     "20 key 17 up ext=0 scan=0\n"
     "50 key 173 down ext=0 scan=0\n"},
    {"PressDuringCtrlCInHoldModeIsLostToo",
     [](EngineRig& rig) {
         // In hold mode the release at 5 ms and the press of 3 at 10 ms both come while Ctrl+Z
         // runs; neither cuts it short and the press is never played.
         rig.state.config.macroRepeatWhileHeld = 1;
         rig.setButton(2, codeOf(ButtonFunction::Undo));
         rig.setButton(3, codeOf(ButtonFunction::Mute));
     },
     "press 2\nwait 5\nrelease\nwait 5\npress 3\n"
     "\n"
     "0 key 17 down ext=0 scan=0\n"
     "0 key 90 down ext=0 scan=106\n"
     "20 key 90 up ext=0 scan=106\n"
     "20 key 17 up ext=0 scan=0\n"},
    {"MuteIsAPressOnlyEveryTime", [](EngineRig& rig) { rig.setButton(2, 26); },
     "press 2\nwait 5\npress 2\n"
     "\n"
     "0 key 173 down ext=0 scan=0\n"
     "5 key 173 down ext=0 scan=0\n"},
    {"CtrlCombinationsAndAltF4WithoutThePause",
     [](EngineRig& rig) {
         // Ctrl+V and Ctrl+A hold their keys for 20 ms, while Alt+F4 sends all four events at one
         // instant.
         rig.setButton(1, codeOf(ButtonFunction::Paste));
         rig.setButton(2, codeOf(ButtonFunction::SelectAll));
         rig.setButton(3, codeOf(ButtonFunction::CloseWindow));
     },
     "press 1\nwait 100\npress 2\nwait 100\npress 3\n"
     "\n"
     "0 key 17 down ext=0 scan=0\n"
     "0 key 86 down ext=0 scan=102\n"
     "20 key 86 up ext=0 scan=102\n"
     "20 key 17 up ext=0 scan=0\n"
     "100 key 17 down ext=0 scan=0\n"
     "100 key 65 down ext=0 scan=81\n"
     "120 key 65 up ext=0 scan=81\n"
     "120 key 17 up ext=0 scan=0\n"
     "200 key 18 down ext=0 scan=0\n"
     "200 key 115 down ext=0 scan=131\n"
     "200 key 115 up ext=0 scan=131\n"
     "200 key 18 up ext=0 scan=0\n"},
    {"LaunchesAndLock",
     [](EngineRig& rig) {
         // Each launch or lock is logged at the moment of its press; hardware 6 reaches slot 6
         // directly.
         rig.setButton(1, codeOf(ButtonFunction::OpenComputer));
         rig.setButton(2, codeOf(ButtonFunction::LockScreen));
         rig.setButton(3, codeOf(ButtonFunction::Calculator));
         rig.setButton(6, codeOf(ButtonFunction::CommandPrompt));
     },
     "press 1\nwait 1\npress 2\nwait 1\npress 3\nwait 1\npress 6\n"
     "\n"
     "0 launch computer\n1 lock\n2 launch calculator\n3 launch terminal\n"},
    {"UnassignedEventCodesDoNothing", [](EngineRig& rig) { rig.setButton(1, 26); },
     "press 7\nwait 1\npress 8\nwait 1\npress 10\nwait 1\npress 15\nwait 1\npress 1\n"
     "\n"
     "4 key 173 down ext=0 scan=0\n"},
    {"RepeatCountThreePlaysThreeTimesWithEveryDelay",
     [](EngineRig& rig) {
         // Repeat on with a count of 3 plays the tap three times, each run keeping its delays, so
         // downs come at 0, 20 and 40; code 41 runs macro 0.
         rig.setMacro(0, kTapA, 1, 3);
         rig.setButton(2, 41);
     },
     "press 2\n"
     "\n"
     "0 key 65 down ext=0 scan=81\n"
     "10 key 65 up ext=0 scan=81\n"
     "20 key 65 down ext=0 scan=81\n"
     "30 key 65 up ext=0 scan=81\n"
     "40 key 65 down ext=0 scan=81\n"
     "50 key 65 up ext=0 scan=81\n"},
    {"RepeatCountZeroPlaysNothing",
     [](EngineRig& rig) {
         // Repeat on with a count of 0 plays nothing at all.
         rig.setMacro(0, kTapA, 1, 0);
         rig.setButton(2, 41);
     },
     "press 2\n"
     "\n"},
    {"RepeatDisabledPlaysOnce",
     [](EngineRig& rig) {
         // With repeat off the count of 5 is ignored and the tap plays once.
         rig.setMacro(0, kTapA, 0, 5);
         rig.setButton(2, 41);
     },
     "press 2\n"
     "\n"
     "0 key 65 down ext=0 scan=81\n"
     "10 key 65 up ext=0 scan=81\n"},
    {"HoldModeRepeatsUntilTheReleaseAndLeavesTheKeyPressed",
     [](EngineRig& rig) {
         // The release at 45 falls in the wait after the down at 40, and play ends there without
         // sending that up.
         rig.state.config.macroRepeatWhileHeld = 1;
         rig.setMacro(0, kTapA, 1, 0);
         rig.setButton(2, 41);
     },
     "press 2\nwait 45\nrelease\n"
     "\n"
     "0 key 65 down ext=0 scan=81\n"
     "10 key 65 up ext=0 scan=81\n"
     "20 key 65 down ext=0 scan=81\n"
     "30 key 65 up ext=0 scan=81\n"
     "40 key 65 down ext=0 scan=81\n"},
    {"HandEditedModeTwoPlaysAsHoldMode",
     [](EngineRig& rig) {
         // A setting of 2 counts as hold mode too: despite a count of 1 the tap repeats until the
         // release at 35, which falls in the wait after the up at 30.
         rig.state.config.macroRepeatWhileHeld = 2;
         rig.setMacro(0, kTapA, 1, 1);
         rig.setButton(2, 41);
     },
     "press 2\nwait 35\nrelease\n"
     "\n"
     "0 key 65 down ext=0 scan=81\n"
     "10 key 65 up ext=0 scan=81\n"
     "20 key 65 down ext=0 scan=81\n"
     "30 key 65 up ext=0 scan=81\n"},
    {"HoldModeIgnoresFurtherPresses",
     [](EngineRig& rig) {
         // In hold mode the press of 3 at 15 ms neither plays Mute nor stops the macro; only the
         // release at 25 ends it, in the wait after the down at 20.
         rig.state.config.macroRepeatWhileHeld = 1;
         rig.setMacro(0, kTapA);
         rig.setButton(2, 41);
         rig.setButton(3, 26);
     },
     "press 2\nwait 15\npress 3\nwait 10\nrelease\n"
     "\n"
     "0 key 65 down ext=0 scan=81\n"
     "10 key 65 up ext=0 scan=81\n"
     "20 key 65 down ext=0 scan=81\n"},
    {"StopInPressModeDoesNotRunTheOtherButtonsFunction",
     [](EngineRig& rig) {
         // In toggle mode the press of 3 at 15 ms stops the three-run macro in the wait after its
         // first up and does not run Mute; only the press at 100 ms does.
         rig.setMacro(0, kTapA, 1, 3);
         rig.setButton(2, 41);
         rig.setButton(3, 26);
     },
     "press 2\nwait 15\npress 3\nwait 85\npress 3\n"
     "\n"
     "0 key 65 down ext=0 scan=81\n"
     "10 key 65 up ext=0 scan=81\n"
     "100 key 173 down ext=0 scan=0\n"},
    {"StopRaisedWhileIdleDoesNotStopTheNextMacro",
     [](EngineRig& rig) {
         // The release at 0 with nothing playing raises a stop, yet the press at 5 must still
         // play, repeating every 20 ms until the release at 100 falls in the wait after the up at
         // 95.
         rig.state.config.macroRepeatWhileHeld = 1;
         rig.setMacro(0, kTapA);
         rig.setButton(2, 41);
     },
     "release\nwait 5\npress 2\nwait 95\nrelease\n"
     "\n"
     "5 key 65 down ext=0 scan=81\n"
     "15 key 65 up ext=0 scan=81\n"
     "25 key 65 down ext=0 scan=81\n"
     "35 key 65 up ext=0 scan=81\n"
     "45 key 65 down ext=0 scan=81\n"
     "55 key 65 up ext=0 scan=81\n"
     "65 key 65 down ext=0 scan=81\n"
     "75 key 65 up ext=0 scan=81\n"
     "85 key 65 down ext=0 scan=81\n"
     "95 key 65 up ext=0 scan=81\n"},
    {"PausesStillWaitAndALastPressStaysHeld",
     [](EngineRig& rig) {
         // Steps with action 0 or 3 press nothing but still wait 10 ms each, so key 66 goes down
         // at 20; as the last step, its key is never released.
         rig.setMacro(0, kTapA);
         rig.setMacro(1, {{65, 0, 10}, {65, 3, 10}, {66, 1, 5}});
         rig.setButton(2, 42);
     },
     "press 2\n"
     "\n"
     "20 key 66 down ext=0 scan=82\n"},
    {"StepsKeepAbsoluteDeadlinesWhenInjectionTakesTime",
     [](EngineRig& rig) {
         // Each injected event costs 3 ms of virtual time, yet steps still land at 0, 10, 20 and
         // 30, because each delay counts from the step's planned start rather than from the end of
         // injection.
         rig.injector.costPerEvent = std::chrono::milliseconds(3);
         rig.setMacro(0, kTapA, 1, 2);
         rig.setButton(2, 41);
     },
     "press 2\n"
     "\n"
     "0 key 65 down ext=0 scan=81\n"
     "10 key 65 up ext=0 scan=81\n"
     "20 key 65 down ext=0 scan=81\n"
     "30 key 65 up ext=0 scan=81\n"},
    {"MouseButtonSteps",
     [](EngineRig& rig) {
         // 240, 241 and 242 log as the left, right and middle buttons; 250 down and 255 up both
         // log as middle, and action 7 on 240 logs nothing.
         rig.setMacro(0, {{240, 1, 0},
                          {240, 2, 0},
                          {241, 1, 0},
                          {241, 2, 0},
                          {242, 1, 0},
                          {242, 2, 0},
                          {250, 1, 0},
                          {255, 2, 0},
                          {240, 7, 0}});
         rig.setButton(2, 41);
     },
     "press 2\n"
     "\n"
     "0 mouse left down\n0 mouse left up\n0 mouse right down\n0 mouse right up\n"
     "0 mouse middle down\n0 mouse middle up\n0 mouse middle down\n0 mouse middle up\n"},
    {"ExtendedFlagAndFixedScanCodes",
     [](EngineRig& rig) {
         // Some keys carry ext=1 and others not, each with the scan value the log fixes; action 2
         // gives an up even with no down before it.
         rig.setMacro(0, {{161, 1, 0},
                          {160, 1, 0},
                          {44, 1, 0},
                          {19, 2, 0},
                          {91, 1, 0},
                          {92, 1, 0},
                          {165, 2, 0},
                          {13, 1, 0}});
         rig.setButton(2, 41);
     },
     "press 2\n"
     "\n"
     "0 key 161 down ext=1 scan=177\n"
     "0 key 160 down ext=0 scan=176\n"
     "0 key 44 down ext=1 scan=55\n"
     "0 key 19 up ext=0 scan=69\n"
     "0 key 91 down ext=1 scan=91\n"
     "0 key 92 down ext=0 scan=108\n"
     "0 key 165 up ext=1 scan=181\n"
     "0 key 13 down ext=0 scan=29\n"},
    {"MacroCodesBeyondTheCountDoNothing",
     [](EngineRig& rig) {
         // Only macro 0 exists: code 42 asks for macro 1 and 52 for one further on, so only press
         // 3, with code 41, types key 65 at 2 ms.
         rig.setMacro(0, {{65, 1, 0}});
         rig.setButton(1, 42);
         rig.setButton(2, 52);
         rig.setButton(3, 41);
     },
     "press 1\nwait 1\npress 2\nwait 1\npress 3\n"
     "\n"
     "2 key 65 down ext=0 scan=81\n"},
};

class EngineScenarioTest : public ::testing::TestWithParam<EngineScenario> {};

// Each scenario gets its own rig; after the script both engine flags must be back at 0, so nothing
// is left for a later press.
TEST_P(EngineScenarioTest, Log) {
    EngineRig rig;
    GetParam().setup(rig);
    const Scenario scenario = parseScenario(GetParam().scenario);
    const std::vector<std::string> log = rig.play(scenario.input);
    EXPECT_EQ(log, scenario.expected) << scenarioDiff(scenario.expected, log);
    EXPECT_EQ(rig.state.buttonEventPending, 0);
    EXPECT_EQ(rig.state.stopRequested, 0);
}

// Names each instance after its scenario, so a failure names the scenario.
INSTANTIATE_TEST_SUITE_P(Scenarios, EngineScenarioTest, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

// None of these codes, negative and extreme 32-bit values included, may log anything; 41 does
// nothing here because no macro is set.
TEST(DriverEngineTest, CodesWithoutASoftwareActionDoNothing) {
    for (const std::int32_t code : {0, 1, 5, 7, 13, 20, 25, 27, 28, 29, 30, 41, 52, 53, -1,
                                    0x7FFFFFFF, static_cast<std::int32_t>(0x80000000)}) {
        EngineRig rig;
        rig.setButton(2, code);
        EXPECT_EQ(rig.run("press 2\n"), "") << "code " << code;
    }
    // DPI codes act through the slot's DPI step alone, which an apply fills in.
    EngineRig rig;
    rig.state.config.buttonFunction[2] = codeOf(ButtonFunction::DpiUp);
    // With the slot's step at 0, DpiUp plays nothing.
    rig.state.dpiButtonStep[2] = 0;
    EXPECT_EQ(rig.run("press 2\n"), "");
}

// The letter and F4 of the engine's own shortcuts go as shortcut keys, which an injector that
// sends key positions types where the session's layout has them; the modifiers, the mute key
// and a macro's keys are plain keys.
TEST(DriverEngineTest, OnlyTheShortcutsLettersAndF4AreShortcutKeys) {
    EngineRig rig;
    rig.setMacro(0, kTapA);
    rig.setButton(1, codeOf(ButtonFunction::Copy));
    rig.setButton(2, codeOf(ButtonFunction::CloseWindow));
    rig.setButton(3, codeOf(ButtonFunction::Mute));
    rig.setButton(6, 41);
    rig.run("press 1\nwait 100\npress 2\nwait 100\npress 3\nwait 100\npress 6\n");
    // Copy gives C down and up and Close Window gives F4 down and up; Ctrl, Alt, Mute and the
    // macro's key 65 go as plain keys.
    EXPECT_EQ(rig.injector.shortcutKeys, (std::vector<std::uint8_t>{67, 67, 115, 115}));
}

// A nonzero DPI step on the slot takes the press, so macro 0 under code 41 never plays; the engine
// sends level 1 with LED mode 0 and asks for a repaint.
TEST(DriverEngineTest, DpiStepWinsOverTheFunctionCode) {
    EngineRig rig;
    rig.setMacro(0, {{65, 1, 0}});
    rig.setButton(2, 41);
    rig.state.dpiButtonStep[2] = 1;
    EXPECT_EQ(rig.run("press 2\n"), "0 dpi-led 1 0\n0 repaint\n");
}

struct DpiCase {
    const char* enabled;  // '1' per enabled stage 0..3
    std::int32_t from;
    std::int32_t step;  // -1 down, 1 up, 2 cycle
    std::int32_t expected;
};

// A step moves to the nearest enabled stage in its direction and stays put when there is none;
// cycle wraps to the first enabled stage. A start level outside 0..3 is taken as 0: 7 stepped up
// gives 1, and 40 cycled with no stage enabled gives 0.
TEST(DriverEngineTest, DpiSteps) {
    const DpiCase cases[] = {
        {"1111", 0, -1, 0}, {"1111", 3, 1, 3},  {"1111", 1, 1, 2}, {"1111", 2, -1, 1},
        {"1010", 0, 1, 2},  {"1010", 2, 2, 0},  {"1010", 0, 2, 2}, {"1100", 3, -1, 1},
        {"0011", 2, -1, 2}, {"1100", 1, 1, 1},  {"0100", 1, 2, 1}, {"0000", 1, 2, 1},
        {"0000", 2, 1, 2},  {"1111", 3, 2, 0},  {"1111", 7, 1, 1}, {"1111", -1, -1, 0},
        {"0001", 9, 2, 3},  {"0000", 40, 2, 0},
    };
    for (const DpiCase& c : cases) {
        EngineRig rig;
        for (std::size_t k = 0; k < 4; ++k)
            rig.state.config.dpiLevelEnabled[k] = c.enabled[k] == '1';
        rig.state.config.currentDpiLevel = c.from;
        rig.state.appliedLedMode = 2;
        // 18, 17 and 6 are the down, up and cycle codes, put on slot 5, which hardware button 4
        // reaches.
        const std::int32_t code = c.step == -1 ? 18 : c.step == 1 ? 17 : 6;
        rig.setButton(5, code);
        const std::string expected = "0 dpi-led " + std::to_string(c.expected) + " 2\n0 repaint\n";
        EXPECT_EQ(rig.run("press 4\n"), expected)
            << c.enabled << " from " << c.from << " step " << c.step;
        EXPECT_EQ(rig.state.config.currentDpiLevel, c.expected);
        // The new level is written to the profile too.
        EXPECT_EQ(rig.profileValue("DPI_LEVEL"), std::to_string(c.expected));
    }
}

// The toggle takes LED mode 1 to 3 and sends it with the current level; the DPI step keeps 3 in
// its send, and the next toggle takes 3 to 0. Each change is written to LED_STATUS.
TEST(DriverEngineTest, LedToggleGoesOffThenToModeZeroAndADpiStepKeepsIt) {
    EngineRig rig;
    rig.state.config.ledMode = 1;
    rig.state.appliedLedMode = 1;
    rig.state.config.currentDpiLevel = 2;
    rig.setButton(1, codeOf(ButtonFunction::LedToggle));
    rig.setButton(2, codeOf(ButtonFunction::DpiDown));

    EXPECT_EQ(rig.run("press 1\n"), "0 dpi-led 2 3\n0 repaint\n");
    EXPECT_EQ(rig.state.config.ledMode, 3);
    EXPECT_EQ(rig.state.appliedLedMode, 3);
    EXPECT_EQ(rig.profileValue("LED_STATUS"), "3");

    // run returns the whole log so far, with time carried on, so the first toggle's lines appear
    // again.
    EXPECT_EQ(rig.run("wait 10\npress 2\nwait 10\npress 1\n"),
              "0 dpi-led 2 3\n0 repaint\n10 dpi-led 1 3\n10 repaint\n20 dpi-led 1 0\n20 repaint\n");
    EXPECT_EQ(rig.state.config.ledMode, 0);
    EXPECT_EQ(rig.state.appliedLedMode, 0);
    EXPECT_EQ(rig.profileValue("LED_STATUS"), "0");
}

// Level 12 lies outside the stages, so the toggle sends level 0 with the toggled LED mode 3.
TEST(DriverEngineTest, LedToggleWithALevelOutsideTheStagesSendsStageZero) {
    EngineRig rig;
    rig.state.config.currentDpiLevel = 12;
    rig.setButton(1, codeOf(ButtonFunction::LedToggle));
    EXPECT_EQ(rig.run("press 1\n"), "0 dpi-led 0 3\n0 repaint\n");
}

// NextConfig goes from profile n to n+1, and from 5 or any index outside 1..4 to 1. The engine
// logs apply and repaint, and the loaded button and DPI values must match a separate ProfileStore
// load of that profile from the same file.
TEST(DriverEngineTest, NextConfigLoadsAndAppliesTheNextProfile) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {{1, 2}, {4, 5}, {5, 1},
                                                           {0, 1}, {9, 1}, {-3, 1}};
    for (const auto& [from, to] : cases) {
        EngineRig rig;
        rig.state.currentConfigIndex = from;
        rig.setButton(1, codeOf(ButtonFunction::NextConfig));
        EXPECT_EQ(rig.run("press 1\n"), "0 apply\n0 repaint\n") << "from " << from;
        EXPECT_EQ(rig.state.currentConfigIndex, to) << "from " << from;
        AppState expected;
        ProfileStore(expected).loadProfile(rig.state.configFilePath, to, false);
        EXPECT_EQ(rig.state.config.buttonFunction[4].load(),
                  expected.config.buttonFunction[4].load());
        EXPECT_EQ(rig.state.config.currentDpiLevel.load(), expected.config.currentDpiLevel.load());
    }
}

TEST(DriverEngineTest, NextConfigFromFiveLoadsProfileOne) {
    EngineRig rig;
    rig.state.currentConfigIndex = 5;
    // The 99 placed beforehand must be overwritten by the loaded profile's value.
    rig.state.config.buttonFunction[7] = 99;
    rig.setButton(1, codeOf(ButtonFunction::NextConfig));
    rig.run("press 1\n");
    EXPECT_EQ(rig.state.currentConfigIndex, 1);
    EXPECT_EQ(rig.state.config.buttonFunction[7], 13);  // Config1's K7
}

}  // namespace
}  // namespace torvane::test
