/*
 * Maps one icon mouse event to a reaction and an answer: events of another icon get answer 1 with
 * no reaction, and only a double-click or a right release acts.
 */
#include "ui/tray/tray_callback.h"

namespace torvane {

TrayCallbackResult trayCallback(std::int32_t iconId, TrayMouseEvent event) {
    if (iconId != kTrayIconId) return {TrayReaction::None, 1};
    switch (event) {
        case TrayMouseEvent::LeftDoubleClick:
            return {TrayReaction::ShowWindow, 0};
        case TrayMouseEvent::RightUp:
            return {TrayReaction::OpenMenu, 0};
        default:
            return {TrayReaction::None, 0};
    }
}

}  // namespace torvane
