// Any bytes as the command lines of torvane-ctl driver --virtual (its standard input): the
// runner and the virtual mouse's commands take or reject every line, in virtual time, and the
// driver underneath never crashes.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver_runtime.h"
#include "app/manual_clock.h"
#include "app/null_ports.h"
#include "app/repaint_waiter.h"
#include "app/scenario_runner.h"
#include "app/virtual_mouse_commands.h"
#include "device/config_report.h"
#include "device/input_report.h"
#include "device/virtual_mouse.h"
#include "profile/button_function.h"

namespace {

class NoRemoval : public torvane::MouseRemovalHandler {
  public:
    void mouseRemoved() override {}
};

}  // namespace

// Every button of the mouse is handed to the driver and mutes, so that presses reach the engine
// (muting touches no file).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvane;
    ManualClock clock;
    RepaintWaiter window;
    NoPointerSpeed pointerSpeed;
    NoInjector injector;
    NoShell shell;
    NoRemoval removal;
    DriverRuntime runtime(DriverPorts{window, pointerSpeed, injector, shell, clock, removal});
    for (std::size_t slot = 1; slot <= kButtonSlotCount; ++slot) {
        runtime.state().config.buttonFunction[slot] = codeOf(ButtonFunction::Mute);
    }
    VirtualMouse mouse;
    runtime.discover(mouse);
    for (std::uint8_t hardware = 1; hardware <= kMaxReportedHardwareNumber; ++hardware) {
        runtime.sender().send(
            ConfigReport::make(kCommandAssignButton, hardware, kReportToHostDeviceCode));
    }
    runtime.state().ackReceived = 0;

    std::vector<std::string> lines;
    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    ScenarioLines input(std::move(lines));
    VirtualMouseCommands commands(runtime, mouse, window, VirtualMouseCommands::Time::Virtual,
                                  [](const std::string&) {});
    ScenarioRunner(commands, [](const std::string&) {
    }).runVirtual(input, clock, ScenarioRunner::AtEnd::Stop);
    return 0;
}
