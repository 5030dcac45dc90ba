#pragma once

#include <cstdint>

namespace torvane {

// The notification-area icon's identifier; the icon's mouse events arrive with it.
inline constexpr std::int32_t kTrayIconId = 153;

// The mouse events the icon reports, numbered as the window messages they stand for.
enum class TrayMouseEvent : std::int32_t {
    Move = 0x200,
    LeftDown = 0x201,
    LeftUp = 0x202,
    LeftDoubleClick = 0x203,
    RightDown = 0x204,
    RightUp = 0x205,
    MiddleDown = 0x207,
    MiddleUp = 0x208,
};

// What the window does about one event of its icon.
enum class TrayReaction {
    None,        // a single click among others: nothing
    ShowWindow,  // remove the icon, show the window and restore it
    OpenMenu,    // the tray menu at the cursor, the window in front
};

struct TrayCallbackResult {
    TrayReaction reaction = TrayReaction::None;
    // The callback's answer: 1 for an event of another icon, else 0.
    std::int32_t answer = 0;
};

// The rules of the icon's callback: events of another icon are ignored (answer 1); a left
// double-click shows the window; the release of the right button opens the tray menu; any other
// event does nothing.
TrayCallbackResult trayCallback(std::int32_t iconId, TrayMouseEvent event);

}  // namespace torvane
