// The driver as the command line runs it against the virtual mouse in virtual time: the runtime
// with the listener and the engine on the test's thread, fed by scenario commands.
#include <gtest/gtest.h>

#include "app/driver_runtime.h"
#include "app/manual_clock.h"
#include "app/null_ports.h"
#include "app/repaint_waiter.h"
#include "app/scenario_runner.h"
#include "app/virtual_mouse_commands.h"
#include "device/virtual_mouse.h"
#include "profile/button_function.h"
#include "support/engine_fakes.h"
#include "support/fakes.h"

namespace torvane::test {
namespace {

// The rig's removal port. Nothing in these scenarios unplugs the virtual mouse, so any call to
// mouseRemoved fails the test.
class NoRemoval : public MouseRemovalHandler {
  public:
    void mouseRemoved() override { ADD_FAILURE() << "the virtual mouse stays plugged in"; }
};

// Factory buttons, with slot 2 (hardware button 2) playing macro 0, "A" tapped with 10 ms
// after each step, three times, and slot 3 muting. The apply at the start awaits the
// confirmation of button 2.
struct DriverRig {
    TempDir dir;
    ManualClock clock;
    // The log reads the manual clock, so each expected line begins with the virtual millisecond at
    // which it was logged.
    EngineLog log{clock};
    LoggingInjector injector{log};
    LoggingShell shell{log};
    RepaintWaiter window;
    NoPointerSpeed pointerSpeed;
    NoRemoval removal;
    // The runtime holds references to the members declared above it, and members are built in
    // declaration order, so the log, the ports and the clock must stay ahead of the runtime and
    // the commands.
    DriverRuntime runtime{DriverPorts{window, pointerSpeed, injector, shell, clock, removal}};
    VirtualMouse mouse;
    // With virtual time a scenario's wait advances the manual clock instead of sleeping. Lines
    // passed to the callback go into the same log the expectations compare against.
    VirtualMouseCommands commands{runtime, mouse, window, VirtualMouseCommands::Time::Virtual,
                                  [this](const std::string& line) { log.add(line); }};

    // A holdMode of 0 is the default. HoldModeRepeatsUntilTheRelease passes 1, which ends the
    // macro at the release.
    explicit DriverRig(std::int32_t holdMode = 0) {
        AppState& state = runtime.state();
        setProgramDirectory(state, dir.path());
        state.currentConfigIndex = 1;
        resetToFactory(state.config);
        state.config.macroRepeatWhileHeld = holdMode;
        state.config.buttonFunction[2] = 41;
        state.config.buttonFunction[3] = codeOf(ButtonFunction::Mute);
        state.macroTable.edit([](MacroTable& table) {
            table.count = 1;
            Macro& macro = table.macros[0];
            macro.repeatEnabled = 1;
            macro.repeatCount = 3;
            macro.eventCount = 2;
            // Two steps with 10 ms after each space the logged keys 10 ms apart: a down at 5, an
            // up at 15 and the next down at 25.
            macro.steps[0] = {65, 1};
            macro.steps[1] = {65, 2};
            macro.delays[0] = macro.delays[1] = 10;
        });
        // Discovery must come before the apply so the profile has a mouse to go to. The
        // confirmation it then awaits is the "0 confirmed" line that opens every expected log.
        runtime.discover(mouse);
        runtime.applier().applyConfiguration();
    }

    // The text holds the input, a blank line, then the expected log. Parse errors fail the test.
    // The final check makes sure no button event is left pending.
    void expect(const char* text, ScenarioRunner::AtEnd atEnd) {
        const Scenario scenario = parseScenario(text);
        ScenarioLines input(scenario.input);
        ScenarioRunner(commands, [](const std::string& error) {
            ADD_FAILURE() << error;
        }).runVirtual(input, clock, atEnd);
        const std::vector<std::string> actual = log.lines();
        EXPECT_EQ(actual, scenario.expected) << scenarioDiff(scenario.expected, actual);
        EXPECT_EQ(runtime.state().buttonEventPending, 0);
    }
};

// Trace: the press of 2 at 0 answers the confirmation, and the press at 5 starts the macro with a
// down. The repeated report at 12 stops it, so no up follows. The press of 3 at 40 sends mute.
TEST(DriverScenarioTest, APressDuringTheMacroStopsItAfterItsStep) {
    DriverRig rig;
    rig.expect(
        "press 2\n"
        "wait 5\n"
        "press 2\n"
        "wait 7\n"
        "press 2\n"  // still held: the mouse reports it again
        "wait 28\n"
        "press 3\n"
        "\n"
        "0 confirmed\n"
        "5 key 65 down ext=0 scan=81\n"
        "40 key 173 down ext=0 scan=0\n",
        ScenarioRunner::AtEnd::Stop);
}

// Trace: the macro starts at 5 and plays down at 5, up at 15 and down at 25. The release at 30
// ends it, and the 100 ms wait brings no further key even though repeatCount is 3.
TEST(DriverScenarioTest, HoldModeRepeatsUntilTheRelease) {
    DriverRig rig(1);
    rig.expect(
        "press 2\n"
        "release\n"
        "wait 5\n"
        "press 2\n"
        "wait 25\n"
        "release\n"
        "wait 100\n"
        "\n"
        "0 confirmed\n"
        "5 key 65 down ext=0 scan=81\n"
        "15 key 65 up ext=0 scan=81\n"
        "25 key 65 down ext=0 scan=81\n",
        ScenarioRunner::AtEnd::Stop);
}

// Both runs share the input and differ only in what happens when it ends.
TEST(DriverScenarioTest, TheEndOfTheInputStopsAPlayingMacroOrLetsItPlayOut) {
    const char* scenario =
        "press 2\n"
        "wait 5\n"
        "press 2\n"
        "wait 15\n";
    DriverRig stopped;
    stopped.expect((std::string(scenario) +
                    "\n0 confirmed\n5 key 65 down ext=0 scan=81\n15 key 65 up ext=0 scan=81\n")
                       .c_str(),
                   ScenarioRunner::AtEnd::Stop);
    // Stop does not run the clock on: time ends at the 5 + 15 ms of waits.
    EXPECT_EQ(stopped.clock.elapsedMs(), 20);

    DriverRig settled;
    // Settle lets the macro finish its three repeats of down and up, each 10 ms apart: 5/15, 25/35
    // and 45/55.
    settled.expect((std::string(scenario) +
                    "\n0 confirmed\n5 key 65 down ext=0 scan=81\n15 key 65 up ext=0 scan=81\n"
                    "25 key 65 down ext=0 scan=81\n35 key 65 up ext=0 scan=81\n"
                    "45 key 65 down ext=0 scan=81\n55 key 65 up ext=0 scan=81\n")
                       .c_str(),
                   ScenarioRunner::AtEnd::Settle);
}

TEST(DriverScenarioTest, BadLinesAreReportedWithTheirNumberAndSkipped) {
    DriverRig rig;
    std::vector<std::string> errors;
    ScenarioLines input({"press x", "# a comment", "", "release 2", "wait -1", "quit 1",
                         "press 256", "press 2", "quit", "press 3"});
    ScenarioRunner(rig.commands, [&](const std::string& error) {
        errors.push_back(error);
    }).runVirtual(input, rig.clock, ScenarioRunner::AtEnd::Stop);
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "input line 1: press needs a hardware button number 0..255",
                  "input line 4: unknown command 'release 2' (press H, release, wait MS, "
                  "quit)",
                  "input line 5: wait needs milliseconds 0..86400000",
                  "input line 6: unknown command 'quit 1' (press H, release, wait MS, quit)",
                  "input line 7: press needs a hardware button number 0..255",
              }));
    // Only the press of 2 took effect, and it answered the confirmation.
    EXPECT_EQ(rig.log.lines(), std::vector<std::string>{"0 confirmed"});
}

}  // namespace
}  // namespace torvane::test
