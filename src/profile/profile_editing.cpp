/*
 * Editing rules for the current profile. One rule keeps at least one button slot on LeftClick:
 * otherSlotHasLeftClick is asked before a slot's function changes, and
 * ensureLeftClickAfterAssignment runs after it changes. The other rule covers the DPI stages:
 * toggleDpiStage and chooseActiveDpiStage change the enable flags and the active stage so that the
 * active stage they leave is an enabled one.
 */
#include "profile/profile_editing.h"

#include "profile/button_function.h"

namespace torvane {

namespace {
constexpr std::int32_t kLeftClick = codeOf(ButtonFunction::LeftClick);
}  // namespace

bool otherSlotHasLeftClick(const MouseConfig& config, int slot) {
    for (int i = 1; i <= kButtonSlotCount; ++i) {
        // Slots run from 1 to kButtonSlotCount, so entry 0 of buttonFunction is never looked at.
        if (i != slot && config.buttonFunction[i] == kLeftClick) return true;
    }
    return false;
}

int ensureLeftClickAfterAssignment(MouseConfig& config, int slot) {
    if (slot < 1 || slot > kButtonSlotCount) return 0;
    for (int i = 1; i <= kButtonSlotCount; ++i) {
        if (config.buttonFunction[i] == kLeftClick) return 0;
    }
    // If slot 3 was assigned and no slot has LeftClick, slot 4 gets it. If slot 7 was assigned, it
    // gets LeftClick itself because no slot follows it.
    const int target = slot == kButtonSlotCount ? slot : slot + 1;
    config.buttonFunction[target] = kLeftClick;
    return target;
}

void toggleDpiStage(MouseConfig& config, int stage) {
    if (stage < 0 || stage >= kDpiStageCount) return;
    if (config.dpiLevelEnabled[stage] == 0) {
        config.dpiLevelEnabled[stage] = 1;
        return;
    }
    config.dpiLevelEnabled[stage] = 0;
    // Disabling a stage that is not the active one leaves currentDpiLevel as it is.
    if (config.currentDpiLevel != stage) return;
    for (int step = 1; step < kDpiStageCount; ++step) {
        // The search is cyclic: when active stage 2 is disabled, stages 3, 0 and 1 are tried in
        // that order.
        const int next = (stage + step) % kDpiStageCount;
        if (config.dpiLevelEnabled[next] == 1) {
            config.currentDpiLevel = next;
            return;
        }
    }
    // No other stage is enabled, so the disable is undone and the stage stays enabled and active.
    config.currentDpiLevel = stage;
    config.dpiLevelEnabled[stage] = 1;
}

bool chooseActiveDpiStage(MouseConfig& config, int stage) {
    if (stage < 0 || stage >= kDpiStageCount || config.dpiLevelEnabled[stage] == 0) return false;
    config.currentDpiLevel = stage;
    return true;
}

}  // namespace torvane
