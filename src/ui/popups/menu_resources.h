#pragma once

#include <cstdint>

#include "ui/popups/qvr_menu.h"

namespace torvane {

// Commands of the tray menu.
inline constexpr std::int32_t kTrayCommandShow = 32801;  // show the window, remove the icon
inline constexpr std::int32_t kTrayCommandExit = 32800;  // the close sequence

// The context menu of the macro event list: one popup "MENU_CN" with "选项前添加    " and
// "选项后添加 " (each opening "左键   ", "右键" and "中键", each of those "按下  " and "释放"),
// "修改延迟" and "删除此项". Its 14 commands are those of MacroStepEditor
// (macro/macro_step_editor.h): 32802..32807 insert before, 32809..32814 insert after (left
// press, left release, right press, right release, middle press, middle release), 32780 modify
// the delay, 32781 delete the step. The blanks that end some texts are part of them: the
// owner-drawn menu measures its items by their number of characters.
MenuBar macroContextMenuDefinition();

// The tray menu: one popup "Menu_Tray" with "显示界面   " (32801) and "退出驱动" (32800).
MenuBar trayMenuDefinition();

}  // namespace torvane
