#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace torvane {

// The desktop file id of the program: its desktop entry, its icon, its autostart entry.
inline constexpr char kDesktopFileId[] = "torvane-gmouse";

// The entry that starts the window with the desktop session, hidden in the notification area:
// <config home>/autostart/torvane-gmouse.desktop.
std::filesystem::path autostartFilePath(const std::filesystem::path& configHome);

// The autostart entry's text, starting `program` (a name found on the PATH, or a full path)
// with --hidden.
std::string autostartEntry(std::string_view program);

// Whether a desktop session starts an autostart entry with this text: not when its
// [Desktop Entry] says Hidden=true or X-GNOME-Autostart-enabled=false.
bool autostartEnabled(std::string_view entryText);

}  // namespace torvane
