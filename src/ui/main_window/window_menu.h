#pragma once

#include <cstdint>

#include "base/geometry.h"
#include "ui/popups/qvr_menu.h"

namespace torvane {

struct WindowState;

// The window menu of the frameless main window: the usual items of a window's system menu that
// make sense for it, a separator and the About entry (kAboutCommand). Commands are those of a
// system menu; the four low bits of a command carry no meaning.
inline constexpr std::int32_t kSystemCommandMove = 0xF010;
inline constexpr std::int32_t kSystemCommandMinimise = 0xF020;
inline constexpr std::int32_t kSystemCommandClose = 0xF060;

// "移动(&M)" (move), "最小化(&N)" (minimise), "关闭(&C)" (close), a separator, "&About
// QVR_GMouse...".
MenuBar windowMenuDefinition();

enum class WindowMenuAction { None, Move, Minimise, Close, About };

// What a command of the window menu does (by the command with its four low bits cleared).
WindowMenuAction windowMenuAction(std::int32_t command);

// Whether the window menu opens for a right click at `point` (client pixels): on the window's
// empty space, where a left press moves the window (no element of the page there).
bool isWindowMenuSpot(const WindowState& state, Point point);

}  // namespace torvane
