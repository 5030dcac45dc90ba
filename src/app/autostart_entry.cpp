/*
 * Builds and reads the desktop session's autostart entry: its place under the config home, the
 * text that starts the program with --hidden, and a line-by-line scan of key=value lines under
 * group headers that decides whether a session would start it.
 */
#include "app/autostart_entry.h"

#include "base/desktop_exec.h"

namespace torvane {

std::filesystem::path autostartFilePath(const std::filesystem::path& configHome) {
    return configHome / "autostart" / (std::string(kDesktopFileId) + ".desktop");
}

std::string autostartEntry(std::string_view program) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Torvane GMouse\n"
           "Name[zh_CN]=Torvane宏编程游戏鼠\n"
           "Comment=The mouse's driver, started with the desktop in the notification area\n"
           "Exec=" +
           quoteDesktopExecArgument(program) +
           " --hidden\n"
           "Icon=" +
           std::string(kDesktopFileId) +
           "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

bool autostartEnabled(std::string_view entryText) {
    bool inEntry = false;
    std::size_t start = 0;
    // The `<=` lets a last line without a newline be read; an empty text gives one empty line,
    // which matches nothing, so the result is true.
    while (start <= entryText.size()) {
        std::size_t end = entryText.find('\n', start);
        if (end == std::string_view::npos) end = entryText.size();
        std::string_view line = entryText.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        // A group header turns the scan on only inside [Desktop Entry]. Keys under any other
        // group, or before any header, are ignored.
        if (line.starts_with('[')) {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        if (!inEntry) continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        std::string_view key = line.substr(0, equals);
        std::string_view value = line.substr(equals + 1);
        while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        // Only these exact values turn the entry off. For example, "Hidden = true" matches once
        // the spaces around = are trimmed, but "Hidden=True" does not.
        if (key == "Hidden" && value == "true") return false;
        if (key == "X-GNOME-Autostart-enabled" && value == "false") return false;
    }
    return true;
}

}  // namespace torvane
