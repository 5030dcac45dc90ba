/*
 * Returns the data and program folders fixed when the build was configured, through compile-time
 * macros.
 */
#include "platform/installed_data.h"

namespace torvane {

InstalledData installedData() {
    return InstalledData{TORVANE_INSTALLED_DATA_DIR, TORVANE_DATA_FROM_PROGRAM};
}

std::filesystem::path installedProgramDirectory() {
    return TORVANE_INSTALLED_BIN_DIR;
}

}  // namespace torvane
