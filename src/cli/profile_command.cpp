/*
 * Handles profile show, set and use against a config file. runProfileCommand dispatches on the
 * first word, and each verb parses the rest with its own options. Each verb then resolves the file
 * through configFileOf, which gives the --config value or else the user's or factory config after
 * preparing the user files, and works through a ProfileStore on a fresh AppState. show loads one
 * profile and prints every key, set applies KEY=VALUE assignments to a stored profile, and use
 * writes which profile is current. File errors exit with kExitMissingFile, bad arguments with
 * kExitUsage.
 */
#include <iostream>

#include "app/app_state.h"
#include "base/ini_file.h"
#include "base/text.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "profile/profile_keys.h"
#include "profile/profile_store.h"

namespace torvane::cli {

namespace {

constexpr const char* kUsage =
    "usage: torvane-ctl profile show [--config FILE] [--profile N] [--factory] | "
    "profile set [--config FILE] --profile N KEY=VALUE... | profile use [--config FILE] N";

// Profiles a user edits and switches between.
constexpr long long kFirstProfile = 1;
constexpr long long kLastProfile = 5;

// The given --config, else the user's config.ini (the shipped one for the factory sections).
std::optional<std::filesystem::path> configFileOf(const CommandLine& line,
                                                  const CommandContext& context,
                                                  bool factory = false) {
    // factory only chooses the fallback; an explicit --config is used in both cases.
    const ProgramPaths& paths = context.files.paths;
    return fileOption(context, line, "--config",
                      factory ? paths.factoryConfigFilePath : paths.configFilePath);
}

// A profile number 1..5, or the usage error printed.
std::optional<std::int32_t> userProfile(std::optional<long long> number, const char* what) {
    // A missing number fails just like one out of range: 0 or 6 fail, 1 and 5 pass.
    if (!number || *number < kFirstProfile || *number > kLastProfile) {
        printError(std::string(what) + " needs a profile number 1..5");
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*number);
}

int fileError(const FileStatus& status) {
    printError(status.message());
    return kExitMissingFile;
}

int show(const CommandContext& context) {
    CommandLine line({context.args.begin() + 1, context.args.end()}, {"--config", "--profile"},
                     {"--factory"});
    // show takes --profile as given, without the 1..5 check that set and use apply.
    const auto number = line.integer("--profile");
    if (!line.ok()) {
        printError(line.error());
        return kExitUsage;
    }
    const auto config = configFileOf(line, context, line.flag("--factory"));
    if (!config) return kExitMissingFile;
    const std::filesystem::path& file = *config;
    AppState state;
    ProfileStore store(state);
    std::int32_t profile = 0;
    // Without --profile, the profile shown is the config's current index as readConfigIndex
    // returns it.
    if (number) {
        profile = static_cast<std::int32_t>(*number);
    } else {
        const ProfileStore::IndexRead index = store.readConfigIndex(file);
        if (!index.status) return fileError(index.status);
        profile = index.index;
    }
    // --factory both picks the fallback file above and is passed on to loadProfile.
    if (const FileStatus status = store.loadProfile(file, profile, line.flag("--factory"));
        !status) {
        return fileError(status);
    }
    // One KEY=VALUE line per profile key, in the order profileKeys gives.
    for (const ProfileKey& key : profileKeys()) {
        std::cout << key.name << '=' << profileValueText(state.config, key) << '\n';
    }
    return kExitOk;
}

int set(const CommandContext& context) {
    // Operands::Taken lets the free words after the options be read back as the assignments.
    CommandLine line({context.args.begin() + 1, context.args.end()}, {"--config", "--profile"}, {},
                     CommandLine::Operands::Taken);
    const auto number = line.integer("--profile");
    if (!line.ok()) {
        printError(line.error());
        return kExitUsage;
    }
    const auto profile = userProfile(number, "profile set --profile");
    if (!profile) return kExitUsage;
    if (line.operands().empty()) {
        printError("profile set needs at least one KEY=VALUE");
        return kExitUsage;
    }
    std::vector<ProfileAssignment> assignments;
    // Every word is parsed before the file is touched, so the first bad word aborts with nothing
    // written.
    for (const std::string& word : line.operands()) {
        assignments.push_back(parseProfileAssignment(word));
        if (assignments.back().error != ProfileAssignment::Error::None) {
            printError(assignments.back().message);
            return kExitUsage;
        }
    }
    const auto file = configFileOf(line, context);
    if (!file) return kExitMissingFile;
    AppState state;
    ProfileStore store(state);
    // Assignments are applied in the order given, so a key named twice ends with its last value.
    const FileStatus status = store.editStoredProfile(*file, *profile, [&](MouseConfig& config) {
        for (const ProfileAssignment& assignment : assignments) {
            setProfileField(config, *assignment.key, assignment.value);
        }
    });
    return status ? kExitOk : fileError(status);
}

int use(const CommandContext& context) {
    CommandLine line({context.args.begin() + 1, context.args.end()}, {"--config"}, {},
                     CommandLine::Operands::Taken);
    if (!line.ok()) {
        printError(line.error());
        return kExitUsage;
    }
    // Exactly one operand, the profile number.
    if (line.operands().size() != 1) {
        printError("usage: torvane-ctl profile use [--config FILE] N");
        return kExitUsage;
    }
    // A word that is not a number gives nullopt and so the same message as an out-of-range number.
    const auto profile = userProfile(parseInteger(line.operands()[0]), "profile use");
    if (!profile) return kExitUsage;
    const auto file = configFileOf(line, context);
    if (!file) return kExitMissingFile;
    AppState state;
    ProfileStore store(state);
    const FileStatus status = store.writeCurrentConfigIndex(*file, *profile);
    return status ? kExitOk : fileError(status);
}

}  // namespace

int runProfileCommand(const CommandContext& context) {
    const std::string verb = context.args.empty() ? std::string() : context.args[0];
    if (verb == "show") return show(context);
    if (verb == "set") return set(context);
    if (verb == "use") return use(context);
    printError(kUsage);
    return kExitUsage;
}

}  // namespace torvane::cli
