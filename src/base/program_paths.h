#pragma once

#include <filesystem>

namespace torvane {

// Where the program's files are. Set once during start-up, read-only afterwards.
struct ProgramPaths {
    std::filesystem::path programDirectory;  // folder of the running executable
    std::filesystem::path configFilePath;    // programDirectory / "config.ini"
    std::filesystem::path macroFilePath;     // programDirectory / "Macro.dat"
    std::filesystem::path skinDirectory;     // programDirectory / "skins"
};

// Sets programDirectory and the paths derived from it.
void setProgramDirectory(ProgramPaths& paths, const std::filesystem::path& directory);

}  // namespace torvane
