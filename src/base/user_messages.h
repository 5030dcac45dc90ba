#pragma once

namespace torvane {

// The texts the program shows its user in message boxes (the command-line tool prints the same
// ones), and the main window's title, by which a second instance finds the window.
inline constexpr char16_t kMainWindowTitle[] = u"Torvane宏编程游戏鼠";
// No mouse at start-up: the program ends.
inline constexpr char16_t kNoMouseMessage[] = u"请插入【Torvane】USB鼠标";
// A skin layout file or a macro file that does not exist.
inline constexpr char16_t kFileMissingMessage[] = u"找不到配置文件";
// A skin layout record with more than six commas.
inline constexpr char16_t kSkinRecordErrorMessage[] = u"加载ini错误！";
// A macro edit that would pass the step limit.
inline constexpr char16_t kOverflowMessage[] = u"Overflow!!!";
// Hiding to the notification area where the desktop has none: the window is minimised instead
// ("No notification area was found; the window has been minimised to the task bar.").
inline constexpr char16_t kNoTrayMessage[] = u"未找到系统托盘，窗口已最小化到任务栏。";

}  // namespace torvane
