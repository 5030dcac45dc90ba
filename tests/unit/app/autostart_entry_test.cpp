#include "app/autostart_entry.h"

#include <gtest/gtest.h>

#include "base/desktop_exec.h"

namespace torvane {
namespace {

// The value of `key` in the entry's text; empty when it has none.
std::string valueOf(const std::string& text, const std::string& key) {
    const std::size_t start = text.find('\n' + key + '=');
    if (start == std::string::npos) return {};
    const std::size_t from = start + key.size() + 2;
    return text.substr(from, text.find('\n', from) - from);
}

TEST(AutostartEntryTest, TheEntryStartsTheWindowHidden) {
    EXPECT_EQ(autostartFilePath("/home/u/.config"),
              std::filesystem::path("/home/u/.config/autostart/torvane-gmouse.desktop"));
    const std::string installed = autostartEntry("torvane-gmouse");
    EXPECT_EQ(installed.rfind("[Desktop Entry]\n", 0), 0u);
    EXPECT_EQ(valueOf(installed, "Exec"), "torvane-gmouse --hidden");
    EXPECT_EQ(valueOf(installed, "Type"), "Application");
    EXPECT_EQ(valueOf(installed, "Icon"), "torvane-gmouse");
    EXPECT_TRUE(autostartEnabled(installed));

    // A copy in a folder with a space is started by its full path.
    const std::string portable = autostartEntry("/home/u/My Mouse/torvane-gmouse");
    EXPECT_EQ(parseDesktopExec(valueOf(portable, "Exec")),
              (std::vector<std::string>{"/home/u/My Mouse/torvane-gmouse", "--hidden"}));
}

TEST(AutostartEntryTest, EntriesTheSessionSkipsAreOff) {
    const std::pair<const char*, bool> cases[] = {
        {"[Desktop Entry]\nExec=x\n", true},
        {"[Desktop Entry]\r\nHidden=true\r\n", false},
        {"[Desktop Entry]\nHidden = true\n", false},
        {"[Desktop Entry]\nHidden=false\n", true},
        {"[Desktop Entry]\nX-GNOME-Autostart-enabled=false", false},
        // Keys of other groups do not count.
        {"[Desktop Entry]\nExec=x\n[Desktop Action a]\nHidden=true\n", true},
        {"", true},
    };
    for (const auto& [text, enabled] : cases) {
        EXPECT_EQ(autostartEnabled(text), enabled) << text;
    }
}

}  // namespace
}  // namespace torvane
