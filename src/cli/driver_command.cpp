// torvane-ctl driver: the software driver without a window.

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "app/driver_runtime.h"
#include "base/program_paths.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/driver_runs.h"
#include "cli/printing_ports.h"
#include "macro/macro_file.h"
#include "platform/mouse_claim.h"
#include "platform/quit_signals.h"
#include "profile/profile_store.h"

namespace torvane::cli {

namespace {
constexpr const char* kUsage =
    "usage: torvane-ctl driver [--config FILE] [--macros FILE] [--injector uinput|xtest]\n"
    "       torvane-ctl driver [--config FILE] [--macros FILE] --virtual [--real-time]";

// What is wrong with the options that each alone is fine; empty when nothing is.
std::string optionError(const CommandLine& line, const std::optional<std::string>& injectorName,
                        bool injectorKnown) {
    // Parse errors come first, then the combinations of options; only the first problem is
    // returned.
    if (!line.ok()) return line.error();
    if (line.flag("--real-time") && !line.flag("--virtual")) {
        return "option --real-time goes with --virtual";
    }
    if (!injectorKnown) {
        // injectorKnown is false only when --injector named something injectorChoiceOf does not
        // accept; without the option the choice is Automatic and passes.
        return "option --injector takes uinput or xtest, not '" + injectorName.value_or("") + "'";
    }
    if (injectorName && line.flag("--virtual")) {
        return "option --injector does not go with --virtual, which prints what it injects";
    }
    return {};
}

// Takes the claim on the mouse; the exit code when another program drives it.
int claimMouse(MouseClaim& claim) {
    // Only the Held outcome refuses the run; any other outcome lets it go on.
    if (claim.tryClaim() != MouseClaim::Outcome::Held) return kExitOk;
    const MouseClaim::Holder& holder = claim.holder();
    // The pid is shown only when it is positive, as in " (pid 4242)"; otherwise the holder is
    // named without it.
    const std::string pid = holder.pid > 0 ? " (pid " + std::to_string(holder.pid) + ")" : "";
    if (holder.role == MouseClaim::Role::Driver) {
        printError("another torvane-ctl driver" + pid + " drives the mouse already");
    } else {
        printError("the window torvane-gmouse" + pid +
                   " drives the mouse; the driver does not start while it runs");
    }
    return kExitWindowRunning;
}

}  // namespace

bool loadDriverFiles(DriverRuntime& runtime, const DriverFiles& files) {
    AppState& state = runtime.state();
    // Assigns only the ProgramPaths part of the state, leaving its other fields as the runtime set
    // them.
    static_cast<ProgramPaths&>(state) = files.paths;
    state.configFilePath = files.config;
    state.macroFilePath = files.macros;
    const ProfileStore::IndexRead index = runtime.profiles().readConfigIndex(files.config);
    FileStatus status = index.status;
    // The profile loads only after the index was read, using the index found in the file; a
    // failure in either step is printed once and stops the run.
    if (status) {
        state.currentConfigIndex = index.index;
        status = runtime.profiles().loadProfile(files.config, index.index, false);
    }
    if (!status) {
        printError(status.message());
        return false;
    }
    std::error_code error;
    // The default macro file is optional and is loaded only when it exists; a file named with
    // --macros is always loaded, so a problem with it fails the run.
    if (std::filesystem::is_regular_file(files.macros, error) || files.macrosGiven) {
        StderrMessageBox messageBox;  // tells a missing or unreadable file itself
        if (!loadMacroFile(state, files.macros, messageBox)) return false;
    }
    return true;
}

int runDriverCommand(const CommandContext& context) {
    CommandLine line(context.args, {"--config", "--macros", "--injector"},
                     {"--virtual", "--real-time"});
    const std::optional<std::string> injectorName = line.value("--injector");
    // Without --injector the choice is Automatic; an unknown name gives nullopt, which optionError
    // reports, so *injector is used below only for a known choice.
    const std::optional<InjectorChoice> injector =
        injectorName ? injectorChoiceOf(*injectorName) : InjectorChoice::Automatic;
    const std::string optionProblem = optionError(line, injectorName, injector.has_value());
    if (!optionProblem.empty()) {
        printError(optionProblem);
        printError(kUsage);
        return kExitUsage;
    }
    // A run against the real mouse, or one that stands in for it in real time, drives: never
    // while the window or another driver does. A virtual-time run only computes.
    MouseClaim claim(MouseClaim::Role::Driver);
    // A run in virtual time needs no claim. claim is declared outside the if so that it lives for
    // the whole run.
    if (!line.flag("--virtual") || line.flag("--real-time")) {
        if (const int refused = claimMouse(claim); refused != kExitOk) return refused;
    }

    DriverFiles files;
    files.paths = context.files.paths;
    // The per-user files are prepared when either path falls back to the layout; when both are
    // given, nothing is created.
    const bool defaults = !line.value("--config") || !line.value("--macros");
    if (defaults && !context.prepareFiles()) return kExitMissingFile;
    files.config = line.value("--config").value_or(files.paths.configFilePath.string());
    files.macros = line.value("--macros").value_or(files.paths.macroFilePath.string());
    files.macrosGiven = line.value("--macros").has_value();

    std::error_code error;
    if (!std::filesystem::is_regular_file(files.config, error)) {
        printError("cannot read the profile file " + files.config.string());
        return kExitMissingFile;
    }
    // A default macro file may be missing; only a file named explicitly must exist.
    if (files.macrosGiven && !std::filesystem::is_regular_file(files.macros, error)) {
        printError("cannot read the macro file " + files.macros.string());
        return kExitMissingFile;
    }

    // Before any worker thread starts: SIGINT, SIGTERM and SIGHUP end the run in order.
    QuitSignals quit;
    if (line.flag("--virtual")) {
        using Time = VirtualMouseCommands::Time;
        return runVirtualDriver(files, line.flag("--real-time") ? Time::Real : Time::Virtual, quit);
    }
    return runRealDriver(files, *injector, quit);
}

}  // namespace torvane::cli
