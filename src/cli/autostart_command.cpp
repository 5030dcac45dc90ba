// torvane-ctl autostart on|off|status: the window starts with the desktop session, hidden.

#include <iostream>
#include <system_error>

#include "app/autostart_entry.h"
#include "base/atomic_file.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "platform/installed_data.h"

namespace torvane::cli {

namespace {

constexpr const char* kUsage = "usage: torvane-ctl autostart on|off|status";

// The window beside this torvane-ctl: by its name when installed (found on the PATH), else by
// its full path (the build folder, a portable copy).
std::string windowProgram(const CommandContext& context) {
    // The folders are compared with equivalent() rather than as text, so different spellings of
    // the same folder match. A comparison error, such as a folder that does not exist, gives false
    // and falls through to the full path.
    const std::filesystem::path& directory = context.files.paths.programDirectory;
    std::error_code error;
    if (std::filesystem::equivalent(directory, installedProgramDirectory(), error)) {
        return kDesktopFileId;
    }
    return (directory / kDesktopFileId).string();
}

int turnOn(const CommandContext& context, const std::filesystem::path& file) {
    std::error_code error;
    // The autostart folder may not exist yet; create_directories also succeeds when it is already
    // there.
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        printError("cannot make the folder " + file.parent_path().string() + ": " +
                   error.message());
        return kExitMissingFile;
    }
    if (const FileStatus status = writeFileAtomically(file, autostartEntry(windowProgram(context)));
        !status) {
        printError(status.message());
        return kExitMissingFile;
    }
    return kExitOk;
}

int turnOff(const std::filesystem::path& file) {
    std::error_code error;
    // remove() sets no error when the file is already absent, so turning autostart off twice
    // succeeds.
    std::filesystem::remove(file, error);
    if (error) {
        printError("cannot remove " + file.string() + ": " + error.message());
        return kExitMissingFile;
    }
    return kExitOk;
}

int printStatus(const std::filesystem::path& file) {
    const FileContent content = readWholeFile(file);
    if (!content.status) {
        printError(content.status.message());
        return kExitMissingFile;
    }
    // A missing file reads as off, and so does an entry that autostartEnabled rejects.
    std::cout << (content.exists && autostartEnabled(content.bytes) ? "on" : "off") << '\n';
    return kExitOk;
}

}  // namespace

int runAutostartCommand(const CommandContext& context) {
    const CommandLine line(context.args, {}, {}, CommandLine::Operands::Taken);
    // Exactly one operand is required; on a parse error its message is printed, otherwise the
    // usage line.
    if (!line.ok() || line.operands().size() != 1) {
        printError(line.ok() ? kUsage : line.error());
        return kExitUsage;
    }
    const std::string& verb = line.operands()[0];
    if (verb != "on" && verb != "off" && verb != "status") {
        printError(kUsage);
        return kExitUsage;
    }
    const std::filesystem::path home = userConfigHome();
    // An empty path means no base folder could be found, so no entry path can be formed.
    if (home.empty()) {
        printError("cannot find the autostart folder: neither XDG_CONFIG_HOME nor HOME is set");
        return kExitMissingFile;
    }
    const std::filesystem::path file = autostartFilePath(home);
    if (verb == "on") return turnOn(context, file);
    if (verb == "off") return turnOff(file);
    return printStatus(file);
}

}  // namespace torvane::cli
