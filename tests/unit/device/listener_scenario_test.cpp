// Runs the listener scenarios of tests/unit/device/scenarios: the virtual mouse's reports read
// by the listener, and what its hand-over tells the engine and the window.
#include <gtest/gtest.h>

#include <sstream>

#include "app/app_state.h"
#include "app/manual_clock.h"
#include "app/scenario_runner.h"
#include "base/app_window.h"
#include "device/config_report.h"
#include "device/config_sender.h"
#include "device/device_listener.h"
#include "device/mouse_discovery.h"
#include "device/virtual_mouse.h"
#include "profile/button_function.h"
#include "support/scenario_files.h"

namespace torvane {
namespace {

// The listener over the virtual mouse, reading on the test's thread. Commands:
//   software H       the mouse is told to report hardware button H to the host, and its
//                    confirmation is awaited, as an apply leaves it;
//   hold 0|1         the profile's MACRO_MODE2;
//   press H, release the user's hand: the listener reads what the mouse sends at once;
//   engine-done      the engine has handled the press and lowers its two flags.
// Output: what changed for the engine and the window after each command, in this order:
// "pending CODE", "stop", "confirmed", "repaint".
class ListenerRig : public ScenarioTarget, public AppWindow {
  public:
    ListenerRig() { discoverMouse(state.deviceLink, mouse); }

    void requestRepaint() override { ++repaints; }
    void destroy() override { ADD_FAILURE() << "the listener never destroys the window"; }

    CommandResult perform(const std::string& verb, std::istringstream& arguments) override {
        const NumberArgument argument = readNumberArgument(arguments);
        const bool number = argument.number && !argument.extra;
        const bool none = !argument.number && !argument.extra;
        const Flags before = flags();
        if (verb == "software" && number) {
            sender.send(ConfigReport::make(kCommandAssignButton,
                                           static_cast<std::uint8_t>(*argument.number),
                                           kReportToHostDeviceCode));
            state.ackReceived = 0;
            state.confirmBlinkStarted = 1;
        } else if (verb == "hold" && number) {
            state.config.macroRepeatWhileHeld = static_cast<std::int32_t>(*argument.number);
        } else if (verb == "press" && number) {
            mouse.press(static_cast<std::uint8_t>(*argument.number));
        } else if (verb == "release" && none) {
            mouse.release();
        } else if (verb == "engine-done" && none) {
            state.buttonEventPending = 0;
            state.stopRequested = 0;
        } else {
            return CommandResult::unknown();
        }
        while (mouse.pendingInputReports() > 0 && listener.pass()) {
        }
        note(before);
        return CommandResult::done();
    }
    std::string commandList() const override {
        return "software H, hold 0|1, press H, release, engine-done";
    }

    ManualClock clock;
    std::vector<std::string> output;

  private:
    struct Flags {
        std::int32_t pending;
        std::int32_t stop;
        std::uint8_t ack;
        int repaints;
    };
    Flags flags() const {
        return {state.buttonEventPending, state.stopRequested, state.ackReceived, repaints};
    }
    void note(const Flags& before) {
        const Flags after = flags();
        if (before.pending == 0 && after.pending == 1) {
            output.push_back("pending " + std::to_string(state.buttonEventCode));
        }
        if (before.stop == 0 && after.stop == 1) output.push_back("stop");
        if (before.ack == 0 && after.ack == 1) output.push_back("confirmed");
        if (before.repaints != after.repaints) output.push_back("repaint");
    }

    AppState state;
    VirtualMouse mouse;
    ConfigSender sender{state.deviceLink};
    int repaints = 0;
    DeviceListener listener{state, state.deviceLink, state.config.macroRepeatWhileHeld, *this,
                            nullptr};
};

TEST(ListenerScenarios, AllScenarioFilesPass) {
    const auto files = test::loadScenarioFiles("tests/unit/device/scenarios");
    ASSERT_GE(files.size(), 2u);
    for (const test::ScenarioFile& file : files) {
        ListenerRig rig;
        EXPECT_EQ(test::playScenario(file.scenario, rig, rig.clock), "") << file.path.filename();
        EXPECT_EQ(rig.output, file.scenario.expected)
            << file.path.filename() << ":\n"
            << scenarioDiff(file.scenario.expected, rig.output);
    }
}

}  // namespace
}  // namespace torvane
