/*
 * Fills the derived fields of the shared AppState: one DPI element per stage from the configured
 * settings, and the paths of the data files and skins below the program directory.
 */
#include "app/app_state.h"

#include "profile/profile_editing.h"

namespace torvane {

void updateDpiSettingElements(AppState& state) {
    for (int k = 0; k < kDpiStageCount; ++k) {
        state.dpiSettingElement[static_cast<std::size_t>(k)] =
            dpiSettingElementOf(k, state.config.dpiSetting[static_cast<std::size_t>(k)]);
    }
}

// Each path is joined below `directory`, so a relative directory gives relative paths.
void setProgramDirectory(AppState& state, const std::filesystem::path& directory) {
    state.programDirectory = directory;
    state.configFilePath = directory / "config.ini";
    state.macroFilePath = directory / "Macro.dat";
    state.skinDirectory = directory / "skins";
}

}  // namespace torvane
