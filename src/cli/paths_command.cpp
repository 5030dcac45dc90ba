// torvane-ctl paths, and the default files of the other commands.

#include <iostream>

#include "cli/command_line.h"
#include "cli/commands.h"

namespace torvane::cli {

std::optional<std::filesystem::path> fileOption(const CommandContext& context,
                                                const CommandLine& line, const std::string& option,
                                                const std::filesystem::path& fallback) {
    if (const auto given = line.value(option)) return std::filesystem::path(*given);
    if (!context.prepareFiles()) return std::nullopt;
    return fallback;
}

int runPathsCommand(const CommandContext& context) {
    const CommandLine line(context.args, {}, {});
    if (!line.ok()) {
        printError(line.error());
        printError("usage: torvane-ctl paths");
        return kExitUsage;
    }
    // Like every other command, the first use makes the per-user files; the paths are printed
    // whether or not that worked, so that they help to find out why.
    const bool ready = context.prepareFiles();
    const ProgramPaths& paths = context.files.paths;
    std::cout << "layout: " << layoutName(context.files.layout) << '\n'
              << "config: " << paths.configFilePath.string() << '\n'
              << "macros: " << paths.macroFilePath.string() << '\n'
              << "skins: " << paths.skinDirectory.string() << '\n'
              << "factory config: " << paths.factoryConfigFilePath.string() << '\n'
              << "factory macros: " << paths.factoryMacroFilePath.string() << '\n';
    return ready ? kExitOk : kExitMissingFile;
}

}  // namespace torvane::cli
