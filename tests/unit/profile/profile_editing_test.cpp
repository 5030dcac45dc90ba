/*
 * Tests the in-place edits that keep a MouseConfig consistent. ensureLeftClickAfterAssignment
 * keeps some button slot on left click, code 1. toggleDpiStage and chooseActiveDpiStage keep the
 * active DPI stage an enabled one. resetToFactory restores the factory layout. Button slots are
 * indexed 1 to 7 and DPI stages 0 to 3.
 */
#include "profile/profile_editing.h"

#include <gtest/gtest.h>

#include <array>

namespace torvane {
namespace {

MouseConfig withButtons(std::array<std::int32_t, 7> codes) {
    MouseConfig config;
    // Slot i gets codes[i - 1]; index 0 of buttonFunction is left at its default.
    for (int i = 1; i <= 7; ++i) config.buttonFunction[i] = codes[i - 1];
    return config;
}

TEST(ProfileEditingTest, LeftClickMovesToTheNextSlotOrStaysOnSlotSeven) {
    // Slot 1 had left click and now holds 31, so left click moves to slot 2, which is returned.
    MouseConfig config = withButtons({31, 2, 3, 5, 4, 6, 13});  // slot 1 just lost its left click
    EXPECT_EQ(ensureLeftClickAfterAssignment(config, 1), 2);
    EXPECT_EQ(config.buttonFunction[2], 1);

    config = withButtons({2, 3, 4, 5, 6, 13, 40});
    // Slot 7 has no next slot, so it takes left click back itself.
    EXPECT_EQ(ensureLeftClickAfterAssignment(config, 7), 7);
    EXPECT_EQ(config.buttonFunction[7], 1);

    config = withButtons({1, 2, 3, 5, 4, 6, 40});
    // Slot 1 already has left click, so nothing changes and 0 is returned.
    EXPECT_EQ(ensureLeftClickAfterAssignment(config, 7), 0);
    EXPECT_EQ(config.buttonFunction[7], 40);
}

TEST(ProfileEditingTest, WarningIsNeededWhenNoOtherSlotHasLeftClick) {
    const MouseConfig config = withButtons({1, 2, 3, 5, 4, 6, 13});
    // For slot 1 the only left click is its own. For slot 2, slot 1 is the other one. With no left
    // click anywhere the answer is false.
    EXPECT_FALSE(otherSlotHasLeftClick(config, 1));
    EXPECT_TRUE(otherSlotHasLeftClick(config, 2));
    EXPECT_FALSE(otherSlotHasLeftClick(withButtons({2, 2, 3, 5, 4, 6, 13}), 3));
}

struct StageCase {
    std::array<std::uint8_t, 4> enabled;
    std::int32_t active;
    int clicked;
    std::array<std::uint8_t, 4> enabledAfter;
    std::int32_t activeAfter;
};

TEST(ProfileEditingTest, TogglingDpiStages) {
    // Clicking a disabled stage enables it. Clicking an enabled stage disables it unless it is the
    // last one enabled. If it was the active stage, the next enabled stage in cyclic order becomes
    // active.
    const StageCase cases[] = {
        {{1, 0, 1, 1}, 2, 1, {1, 1, 1, 1}, 2},  // enabling
        {{1, 0, 1, 1}, 2, 2, {1, 0, 0, 1}, 3},  // active stage off: next enabled
        {{1, 0, 0, 1}, 3, 3, {1, 0, 0, 0}, 0},  // wraps from 3 to 0
        {{0, 0, 1, 0}, 2, 2, {0, 0, 1, 0}, 2},  // the last enabled stage stays
        {{1, 1, 0, 0}, 0, 1, {1, 0, 0, 0}, 0},  // not the active stage
        {{1, 1, 1, 1}, 0, 4, {1, 1, 1, 1}, 0},  // outside 0..3: ignored
    };
    for (const StageCase& c : cases) {
        MouseConfig config;
        for (int k = 0; k < 4; ++k) config.dpiLevelEnabled[k] = c.enabled[k];
        config.currentDpiLevel = c.active;
        toggleDpiStage(config, c.clicked);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(config.dpiLevelEnabled[k], c.enabledAfter[k]);
        EXPECT_EQ(config.currentDpiLevel, c.activeAfter);
    }
}

TEST(ProfileEditingTest, OnlyAnEnabledStageCanBecomeActive) {
    MouseConfig config;
    config.dpiLevelEnabled = {1, 0, 1, 1};
    // Stage 1 is disabled, so the choice is refused and the active stage stays 0.
    EXPECT_FALSE(chooseActiveDpiStage(config, 1));
    EXPECT_EQ(config.currentDpiLevel, 0);
    EXPECT_TRUE(chooseActiveDpiStage(config, 3));
    EXPECT_EQ(config.currentDpiLevel, 3);
    EXPECT_FALSE(chooseActiveDpiStage(config, -1));
    EXPECT_EQ(dpiSettingElementOf(2, 3), 58);
}

TEST(ProfileEditingTest, FactoryResetKeepsMacroModeAndPointerSpeed) {
    MouseConfig config;
    config.macroRepeatWhileHeld = 1;
    config.pointerSpeed = 9;
    config.currentDpiLevel = 3;
    // Resetting swaps in the factory buttons, with slot 4 on 5 and slot 5 on 4, and clears the DPI
    // state, while macro mode and pointer speed survive.
    resetToFactory(config);
    EXPECT_EQ(config.buttonFunction[4], 5);
    EXPECT_EQ(config.buttonFunction[5], 4);
    EXPECT_EQ(config.dpiSetting[3], 0);
    EXPECT_EQ(config.currentDpiLevel, 0);
    EXPECT_EQ(config.macroRepeatWhileHeld, 1);
    EXPECT_EQ(config.pointerSpeed, 9);
}

}  // namespace
}  // namespace torvane
