/*
 * Derives, for each DPI stage, the main-page element number of its chosen DPI value from
 * config.dpiSetting.
 */
#include "profile/profile_state.h"

#include "profile/profile_editing.h"

namespace torvane {

void updateDpiSettingElements(ProfileState& profile) {
    for (int k = 0; k < kDpiStageCount; ++k) {
        profile.dpiSettingElement[static_cast<std::size_t>(k)] =
            dpiSettingElementOf(k, profile.config.dpiSetting[static_cast<std::size_t>(k)]);
    }
}

}  // namespace torvane
