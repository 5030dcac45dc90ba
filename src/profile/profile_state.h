#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "base/shared_value.h"
#include "profile/mouse_config.h"

namespace torvane {

// The profile in use and what was last sent of it. The UI thread edits it; the engine thread
// changes the DPI level, the LED mode and, for the next-profile function, the whole profile,
// hence every field is atomic.
struct ProfileState {
    MouseConfig config;
    std::atomic<std::int32_t> currentConfigIndex{0};  // profile 1..5 in use ([Init] CurConfig)

    // Applied copies, written by applyConfiguration (loadProfile sets appliedDpiSetting, the
    // engine's LED toggle appliedLedMode).
    std::array<SharedValue<std::uint8_t>, kDpiStageCount> appliedDpiSetting{};
    SharedValue<std::uint8_t> appliedLedMode{0};
    // Per button slot 1..7 (entry 0 unused): 2 cycle, 1 up, -1 down, 0 not a DPI button.
    std::array<SharedValue<std::int32_t>, kButtonSlotCount + 1> dpiButtonStep{};

    // Main-page element of each stage's chosen DPI value, derived on every profile load.
    std::array<SharedValue<std::int32_t>, kDpiStageCount> dpiSettingElement{};
};

// Recomputes dpiSettingElement from the current DPI values.
void updateDpiSettingElements(ProfileState& profile);

}  // namespace torvane
