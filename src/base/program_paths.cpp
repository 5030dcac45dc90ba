/*
 * Derives every program path from the one folder that holds the executable.
 */
#include "base/program_paths.h"

namespace torvane {

void setProgramDirectory(ProgramPaths& paths, const std::filesystem::path& directory) {
    paths.programDirectory = directory;
    paths.configFilePath = directory / "config.ini";
    paths.macroFilePath = directory / "Macro.dat";
    paths.skinDirectory = directory / "skins";
    // The factory sections come from the user's own config.ini, not from a separate copy.
    paths.factoryConfigFilePath = paths.configFilePath;
    paths.factoryMacroFilePath = paths.skinDirectory / "defMacro.dat";
}

}  // namespace torvane
