// torvane-ctl: the command-line tool over the program's core.

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "base/guarded_main.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "platform/installed_data.h"

namespace {

// One subcommand: the word typed after torvane-ctl, its handler, and the usage text printed after
// "torvane-ctl ".
struct Command {
    const char* name;
    int (*run)(const torvane::cli::CommandContext&);
    const char* usage;
};

// run searches this table in order, and printUsage prints one entry per command in the same order;
// the profile entry holds its own extra lines with the prefix.
constexpr Command kCommands[] = {
    {"profile", torvane::cli::runProfileCommand,
     "profile show [--config FILE] [--profile N] [--factory]\n"
     "  torvane-ctl profile set [--config FILE] --profile N KEY=VALUE...\n"
     "  torvane-ctl profile use [--config FILE] N"},
    {"macro", torvane::cli::runMacroCommand,
     "macro list [--file FILE] | macro show [--file FILE] --index M"},
    {"reports", torvane::cli::runReportsCommand, "reports --config FILE [--profile N]"},
    {"apply", torvane::cli::runApplyCommand, "apply [--config FILE] [--profile N]"},
    {"driver", torvane::cli::runDriverCommand,
     "driver [--config FILE] [--macros FILE] [--injector uinput|xtest | --virtual "
     "[--real-time]]"},
    {"paths", torvane::cli::runPathsCommand, "paths"},
    {"autostart", torvane::cli::runAutostartCommand, "autostart on|off|status"},
};

void printUsage(std::ostream& out) {
    out << "usage: torvane-ctl COMMAND [OPTIONS]\n";
    for (const Command& command : kCommands) out << "  torvane-ctl " << command.usage << '\n';
}

int run(int argc, char** argv) {
    using namespace torvane::cli;
    // No command at all prints usage to stderr and fails; an explicit help word prints it to
    // stdout and succeeds.
    if (argc < 2) {
        printUsage(std::cerr);
        return kExitUsage;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        printUsage(std::cout);
        return kExitOk;
    }
    for (const Command& command : kCommands) {
        if (name == command.name) {
            // The layout is chosen once; the per-user files are made when first needed.
            const torvane::LayoutChoice files = torvane::chooseLayout(
                torvane::gatherLayoutFacts(programDirectory(argv[0]), torvane::installedData()));
            // Caches the result of prepareUserFiles: empty until the first call, then true or
            // false, so later calls neither retry nor print the error again.
            std::optional<bool> prepared;
            const auto prepare = [&files, &prepared] {
                if (!prepared) {
                    const std::string error = torvane::prepareUserFiles(files);
                    if (!error.empty()) printError(error);
                    prepared = error.empty();
                }
                return *prepared;
            };
            // The words after the command name become context.args; for example "torvane-ctl macro
            // list" gives args {"list"}.
            const CommandContext context{std::vector<std::string>(argv + 2, argv + argc), files,
                                         prepare};
            return command.run(context);
        }
    }
    // Reached only when no table entry matched the word.
    printError("unknown command '" + name + "' (try torvane-ctl --help)");
    return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    // The command's exit code becomes the process's exit code through runGuardedMain.
    return torvane::runGuardedMain("torvane-ctl", [&] { return run(argc, argv); });
}
