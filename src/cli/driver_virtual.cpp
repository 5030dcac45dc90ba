// torvane-ctl driver --virtual: the driver against the virtual mouse, commands from stdin.

#include <filesystem>
#include <mutex>
#include <system_error>

#include "app/driver_runtime.h"
#include "app/manual_clock.h"
#include "app/null_ports.h"
#include "app/repaint_waiter.h"
#include "app/scenario_runner.h"
#include "app/virtual_mouse_commands.h"
#include "cli/command_line.h"
#include "cli/driver_runs.h"
#include "cli/printing_ports.h"
#include "cli/scratch_folder.h"
#include "device/report_hex.h"
#include "device/virtual_mouse.h"
#include "engine/deadline_clock.h"
#include "platform/fd_lines.h"
#include "platform/quit_signals.h"

namespace torvane::cli {

namespace {

// The virtual mouse is never pulled out.
class NoRemoval : public MouseRemovalHandler {
  public:
    void mouseRemoved() override {}
};

// Copies the files into `scratch`, since the apply saves the profile. Nullopt (after telling
// the user) when the profile file cannot be copied.
std::optional<DriverFiles> copyFiles(const DriverFiles& files, const ScratchFolder& scratch) {
    DriverFiles copies = files;
    std::error_code error;
    const auto overwrite = std::filesystem::copy_options::overwrite_existing;
    if (scratch.path().empty()) {
        printError("cannot make a temporary folder for the copy of " + files.config.string());
        return std::nullopt;
    }
    std::filesystem::copy_file(files.config, scratch.path() / "config.ini", overwrite, error);
    if (error) {
        printError("cannot copy " + files.config.string() + ": " + error.message());
        return std::nullopt;
    }
    copies.config = scratch.path() / "config.ini";
    if (std::filesystem::is_regular_file(files.macros, error)) {
        std::filesystem::copy_file(files.macros, scratch.path() / "Macro.dat", overwrite, error);
        if (!error) copies.macros = scratch.path() / "Macro.dat";
    }
    return copies;
}

}  // namespace

int runVirtualDriver(const DriverFiles& files, VirtualMouseCommands::Time time, QuitSignals& quit) {
    const ScratchFolder scratch;
    const std::optional<DriverFiles> copies = copyFiles(files, scratch);
    if (!copies) return kExitMissingFile;

    const bool virtualTime = time == VirtualMouseCommands::Time::Virtual;
    ManualClock virtualClock;
    SteadyDeadlineClock realClock;
    DeadlineClock& clock = virtualTime ? static_cast<DeadlineClock&>(virtualClock) : realClock;
    EffectPrinter out(clock);
    PrintingInjector injector(out);
    PrintingShell shell(out);
    RepaintWaiter window;
    NoPointerSpeed pointerSpeed;
    NoRemoval removal;
    DriverRuntime runtime(DriverPorts{window, pointerSpeed, injector, shell, clock, removal});
    if (!loadDriverFiles(runtime, *copies)) return kExitMissingFile;

    VirtualMouse mouse;
    std::mutex printedMutex;  // guards printed: the engine's thread sends reports too
    std::size_t printed = 0;
    mouse.setChangeCallback([&] {
        std::lock_guard lock(printedMutex);
        const auto reports = mouse.receivedReports();
        for (; printed < reports.size(); ++printed) {
            out.line("report " + reportHeaderHex(reports[printed]));
        }
    });

    // In virtual time the workers do not run by themselves: the commands drive them.
    if (!virtualTime) runtime.startWorkers();
    runtime.discover(mouse);
    runtime.applier().applyConfiguration();
    VirtualMouseCommands commands(runtime, mouse, window, time,
                                  [&out](const std::string& line) { out.line(line); });
    FdLines input(kStandardInput, quit);
    ScenarioRunner runner(commands, printError);
    if (virtualTime) {
        // The end of the input ends the run at its moment, as it does in real time.
        runner.runVirtual(input, virtualClock, ScenarioRunner::AtEnd::Stop);
    } else {
        runner.runRealTime(input);
    }

    runtime.stopWorkers();
    runtime.sender().sendDriverOff();
    mouse.setChangeCallback({});
    return kExitOk;
}

}  // namespace torvane::cli
