/*
 * Runs the apply command: it reads --config and --profile, falls back to the layout's profile file
 * once the per-user files are prepared, and checks that the file can be read. It then applies the
 * profile through a platform with only the HID layer and prints the reports that were sent. The
 * exit codes tell apart usage errors, unreadable files and an absent mouse.
 */
#include <iostream>

#include "base/text.h"
#include "base/user_messages.h"
#include "cli/apply_run.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "platform/platform_ports.h"

namespace torvane::cli {

int runApplyCommand(const CommandContext& context) {
    int exitCode = kExitOk;
    const auto options = parseApplyOptions(context.args, exitCode);
    if (!options) return exitCode;
    if (!options->configFile && !context.prepareFiles()) return kExitMissingFile;
    const std::filesystem::path file =
        options->configFile.value_or(context.files.paths.configFilePath);
    if (!checkProfileFile(file)) return kExitMissingFile;

    PlatformNeeds needs;
    needs.driver = false;  // only the HID layer: the command line applies and ends
    needs.pointerSpeed = false;
    const PlatformPorts platform = makePlatformPorts(needs);
    const ApplyRun run = runApply(*platform.hidBackend, file, options->profile);
    // No mouse is reported only when the file was read; a file failure instead prints the run,
    // which has no reports, and then its error.
    if (!run.mousePresent && run.fileStatus) {
        std::cerr << utf8FromUtf16(kNoMouseMessage) << '\n';
        return kExitNoMouse;
    }
    printApplyRun(run);
    if (!run.fileStatus) {
        printError(run.fileStatus.message());
        return kExitMissingFile;
    }
    return kExitOk;
}

}  // namespace torvane::cli
