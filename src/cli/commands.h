#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/program_layout.h"

namespace torvane::cli {

class CommandLine;

// What every command gets: the words after the command's name, and the files of the layout
// chosen once at start-up.
struct CommandContext {
    std::vector<std::string> args;
    LayoutChoice files;
    // Makes the per-user files on their first use (once; nothing in the portable layout). False
    // after one line on stderr when they cannot be made.
    std::function<bool()> prepareFiles;
};

// The file that `option` names; else `fallback`, one of the layout's files, once the user's
// files are there. Nullopt (the error told) when they cannot be made. Explicit options always
// win over the layout.
std::optional<std::filesystem::path> fileOption(const CommandContext& context,
                                                const CommandLine& line, const std::string& option,
                                                const std::filesystem::path& fallback);

// torvane-ctl profile show [--config FILE] [--profile N] [--factory]
//             profile set [--config FILE] --profile N KEY=VALUE...
//             profile use [--config FILE] N
int runProfileCommand(const CommandContext& context);

// torvane-ctl macro list [--file FILE] | macro show [--file FILE] --index M
int runMacroCommand(const CommandContext& context);

// torvane-ctl reports --config FILE [--profile N]: the reports of an apply, on a virtual mouse
int runReportsCommand(const CommandContext& context);

// torvane-ctl apply [--config FILE] [--profile N]: sends the profile to the mouse and saves it
int runApplyCommand(const CommandContext& context);

// torvane-ctl driver [--config FILE] [--macros FILE] [--virtual [--real-time]]
int runDriverCommand(const CommandContext& context);

// torvane-ctl paths: the layout and the files in use, one "<name>: <value>" per line
int runPathsCommand(const CommandContext& context);

// torvane-ctl autostart on|off|status: start the window hidden with the desktop session
int runAutostartCommand(const CommandContext& context);

}  // namespace torvane::cli
