/*
 * Runs the apply sequence against a virtual mouse on a scratch copy of the given config file and
 * prints the run with printApplyRun. This shows the reports the apply would send without a real
 * mouse; unlike apply, --config is required here.
 */
#include <filesystem>
#include <system_error>

#include "cli/apply_run.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/scratch_folder.h"
#include "device/virtual_mouse.h"

namespace torvane::cli {

int runReportsCommand(const CommandContext& context) {
    int exitCode = kExitOk;
    const auto options = parseApplyOptions(context.args, exitCode);
    if (!options) return exitCode;
    if (!options->configFile) {
        printError("usage: torvane-ctl reports --config FILE [--profile N]");
        return kExitUsage;
    }

    // The run saves into config.ini; it works on a copy so the given file is never written.
    ScratchFolder scratch;
    std::error_code error;
    const std::filesystem::path copy = scratch.path() / "config.ini";
    // Fails when no scratch folder was made, when copy_file copied nothing, or when it set an
    // error.
    if (scratch.path().empty() || !std::filesystem::copy_file(*options->configFile, copy, error) ||
        error) {
        printError("cannot copy " + options->configFile->string() + " to a temporary folder");
        return kExitMissingFile;
    }

    VirtualMouse mouse;
    const ApplyRun run = runApply(mouse, copy, options->profile);
    // The run is printed even when its file status failed; the file error follows it.
    printApplyRun(run);
    if (!run.fileStatus) {
        printError(run.fileStatus.message());
        return kExitMissingFile;
    }
    return kExitOk;
}

}  // namespace torvane::cli
