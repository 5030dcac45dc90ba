#pragma once

#include <filesystem>

#include "app/program_layout.h"

namespace torvane {

// Where this build's installation keeps its shipped data (config.ini, skins/).
InstalledData installedData();

// The folder an installation puts the programs in (<prefix>/bin).
std::filesystem::path installedProgramDirectory();

}  // namespace torvane
