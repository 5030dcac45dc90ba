/*
 * Decides where the program's files live and prepares them. gatherLayoutFacts reads the
 * environment and probes the disk, chooseLayout turns those facts into paths without touching the
 * disk, and prepareUserFiles makes the per-user folder and seeds it from the shipped defaults. The
 * calls run in that order, and the choice's error text carries a missing config home through to
 * prepareUserFiles, which reports it. The copies read, lock and write through the FileSystem
 * passed in, while the folder itself is made with std::filesystem directly.
 */
#include "app/program_layout.h"

#include <cstdlib>
#include <system_error>
#include <utility>

#include "base/atomic_file.h"
#include "base/file_status.h"

namespace torvane {

namespace {

constexpr std::string_view kFolderName = "torvane-gmouse";

// An unset variable reads as an empty string, which userConfigHome treats as absent.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// Only the two environment fields are filled here. On Windows, APPDATA takes the config-home role
// and USERPROFILE the home role, so userConfigHome applies the same rules on both platforms.
LayoutFacts environmentFacts() {
    LayoutFacts facts;
#if defined(_WIN32)
    facts.configHome = environment("APPDATA");
    facts.home = environment("USERPROFILE");
#else
    facts.configHome = environment("XDG_CONFIG_HOME");
    facts.home = environment("HOME");
#endif
    return facts;
}

// Copies `source` to `target` unless `target` exists. Empty on success.
std::string copyIfMissing(const std::filesystem::path& source, const std::filesystem::path& target,
                          FileSystem& files) {
    // The lock is taken before the existence check, so of two processes starting together the
    // second finds the first's finished file and copies nothing.
    const FileLock lock(target, files);
    if (!lock.held()) return lock.status().message();
    std::error_code error;
    // symlink_status looks at the link itself, so a dangling link counts as present and is left
    // alone; a status that cannot be read counts as absent and the copy goes ahead.
    if (std::filesystem::exists(std::filesystem::symlink_status(target, error))) return {};
    const FileContent content = readWholeFile(source, files);
    if (!content.status) return content.status.message();
    // A source that reads without error but does not exist is reported, naming both files, rather
    // than skipped.
    if (!content.exists) {
        return "cannot make " + target.string() + ": the installed default " + source.string() +
               " is missing";
    }
    return writeFileAtomically(target, content.bytes, files).message();
}

}  // namespace

std::string_view layoutName(FileLayout layout) {
    return layout == FileLayout::Portable ? "portable" : "per-user";
}

std::filesystem::path userConfigHome(const std::string& configHome, const std::string& home) {
    // Example: configHome "cfg" (relative) with home "/home/u" gives /home/u/.config; configHome
    // "/x" gives /x whatever home is; both empty give an empty path, which chooseLayout turns into
    // an error.
    if (!configHome.empty() && std::filesystem::path(configHome).is_absolute()) return configHome;
    if (!home.empty()) return std::filesystem::path(home) / ".config";
    return {};
}

std::filesystem::path userConfigHome() {
    const LayoutFacts facts = environmentFacts();
    return userConfigHome(facts.configHome, facts.home);
}

LayoutChoice chooseLayout(const LayoutFacts& facts) {
    LayoutChoice choice;
    // A savable config.ini beside the program wins outright: every path comes from the program
    // directory and the layout keeps its Portable default.
    if (facts.programConfigSavable) {
        setProgramDirectory(choice.paths, facts.programDirectory);
        return choice;
    }
    choice.layout = FileLayout::PerUser;
    ProgramPaths& paths = choice.paths;
    paths.programDirectory = facts.programDirectory;
    // Shipped files are read from dataDirectory and the user's copies go to the config folder; the
    // factory macro is skins/defMacro.dat while the user's is Macro.dat.
    paths.skinDirectory = facts.dataDirectory / "skins";
    paths.factoryConfigFilePath = facts.dataDirectory / "config.ini";
    paths.factoryMacroFilePath = paths.skinDirectory / "defMacro.dat";
    const std::filesystem::path home = userConfigHome(facts.configHome, facts.home);
    // On this error the user file paths stay empty, and prepareUserFiles returns the error before
    // it uses them.
    if (home.empty()) {
        choice.error =
            "cannot find a folder for the settings: neither XDG_CONFIG_HOME nor HOME is set";
        return choice;
    }
    const std::filesystem::path folder = home / kFolderName;
    paths.configFilePath = folder / "config.ini";
    paths.macroFilePath = folder / "Macro.dat";
    return choice;
}

LayoutFacts gatherLayoutFacts(const std::filesystem::path& programDirectory,
                              const InstalledData& installed, FileSystem& files) {
    LayoutFacts facts = environmentFacts();
    facts.programDirectory = programDirectory;
    facts.programConfigSavable = canSaveInPlace(programDirectory / "config.ini", files);
    std::error_code error;
    // The error_code only keeps is_regular_file from throwing; a failed check counts as no data.
    const auto holdsData = [&](const std::filesystem::path& folder) {
        return !folder.empty() && std::filesystem::is_regular_file(folder / "config.ini", error);
    };
    // With no relative path configured, relocated stays empty and holdsData rejects it. Example:
    // program /opt/t/bin with fromProgram ../share/torvane-gmouse gives
    // /opt/t/share/torvane-gmouse.
    const std::filesystem::path relocated =
        installed.fromProgram.empty()
            ? std::filesystem::path()
            : (programDirectory / installed.fromProgram).lexically_normal();
    if (holdsData(programDirectory)) {
        facts.dataDirectory = programDirectory;
    } else if (holdsData(relocated)) {
        facts.dataDirectory = relocated;
    } else {
        // The configured directory is the fallback even when it holds no config.ini either;
        // copyIfMissing then reports the missing default.
        facts.dataDirectory = installed.directory;
    }
    return facts;
}

std::string prepareUserFiles(const LayoutChoice& choice, FileSystem& files) {
    if (choice.layout == FileLayout::Portable) return {};
    if (!choice.error.empty()) return choice.error;
    const ProgramPaths& paths = choice.paths;
    const std::filesystem::path folder = paths.configFilePath.parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The is_directory check also catches a path that exists but is not a folder.
    if (error || !std::filesystem::is_directory(folder, error)) {
        return "cannot make the folder " + folder.string() + ": " +
               (error ? error.message() : std::string("not a folder"));
    }
    // The config is copied before the macro file, and the first failure stops the sequence, so a
    // failed config copy leaves the macro file untouched.
    if (std::string failure =
            copyIfMissing(paths.factoryConfigFilePath, paths.configFilePath, files);
        !failure.empty()) {
        return failure;
    }
    return copyIfMissing(paths.factoryMacroFilePath, paths.macroFilePath, files);
}

}  // namespace torvane
