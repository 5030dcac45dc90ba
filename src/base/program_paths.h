#pragma once

#include <filesystem>

namespace torvane {

// Where the program's files are. Set once during start-up, read-only afterwards.
struct ProgramPaths {
    std::filesystem::path programDirectory;  // folder of the running executable
    std::filesystem::path configFilePath;    // the user's config.ini
    std::filesystem::path macroFilePath;     // the user's Macro.dat
    std::filesystem::path skinDirectory;     // the skin folder, "skins"
    // The shipped defaults that the factory reset reads: the config.ini with the CfgReset
    // sections, and skins/defMacro.dat.
    std::filesystem::path factoryConfigFilePath;
    std::filesystem::path factoryMacroFilePath;
};

// The portable layout: every file beside the executable in `directory` (config.ini, Macro.dat,
// skins/, and the factory sections in that same config.ini).
void setProgramDirectory(ProgramPaths& paths, const std::filesystem::path& directory);

}  // namespace torvane
