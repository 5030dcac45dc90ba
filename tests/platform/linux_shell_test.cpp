/*
 * Tests LinuxShell with an environment that points only into a temporary folder.
 * desktopEntryCommand finds an application entry by category and turns its Exec line into an
 * argument vector; terminalCommand splits the terminal variable; openCalculator starts the chosen
 * program with its arguments exactly as given, and a probe script records them; spawnDetached
 * starts nothing for an unknown program or an empty command.
 */
#include "platform/linux/linux_shell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/fakes.h"

namespace torvane {
namespace {

namespace fs = std::filesystem;
using Command = LinuxShell::Command;

// A folder with a program "probe" that writes its arguments, one a line, to $PROBE_OUT, and an
// applications folder for desktop entries.
class LinuxShellTest : public testing::Test {
  protected:
    LinuxShellTest() {
        fs::create_directories(dir / "bin");
        fs::create_directories(dir / "data" / "applications");
        // The probe writes to a .part file and then renames it, so "out" appears only once it is
        // complete and probeOutput never reads half a file.
        test::writeFile(dir / "bin" / "probe",
                        "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$PROBE_OUT.part\"\n"
                        "mv \"$PROBE_OUT.part\" \"$PROBE_OUT\"\n");
        fs::permissions(dir / "bin" / "probe", fs::perms::owner_all);
        environment.path = (dir / "bin").string() + ":/usr/bin:/bin";
        environment.dataHome = (dir / "data").string();
        // A folder that does not exist, so no system-wide entries can be found.
        environment.dataDirs = (dir / "none").string();
    }

    void addEntry(const std::string& file, const std::string& body) {
        test::writeFile(dir / "data" / "applications" / file, body);
    }

    // What the probe was started with, once it has run.
    std::optional<std::string> probeOutput() {
        // Polls every 10 ms for up to 10 s; nullopt means the probe never ran.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!fs::exists(dir / "out")) {
            if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return test::readFile(dir / "out");
    }

    test::TempDir dir;
    LinuxShell::Environment environment;
};

TEST_F(LinuxShellTest, DesktopEntryExecBecomesAnArgumentVector) {
    addEntry("a-hidden.desktop",
             "[Desktop Entry]\nType=Application\nCategories=Utility;Calculator;\n"
             "NoDisplay=true\nExec=hidden\n");
    addEntry("b-terminal.desktop",
             "[Desktop Entry]\nType=Application\nCategories=Calculator;\nTerminal=true\n"
             "Exec=bc\n");
    addEntry("c-calc.desktop",
             "[Desktop Entry]\nType=Application\nName=Calc\nIcon=calc-icon\n"
             "Categories=Utility;Calculator;\nExec=probe \"two words\" #3 ;x %i %U\n");
    // The hidden and the terminal entries are passed over for c-calc. Its quoted words stay one
    // argument, "#3" and ";x" remain literal, %i becomes "--icon calc-icon", and %U is dropped.
    EXPECT_EQ(LinuxShell::desktopEntryCommand(environment, "Calculator"),
              (Command{"probe", "two words", "#3", ";x", "--icon", "calc-icon"}));
    EXPECT_EQ(LinuxShell::desktopEntryCommand(environment, "Game"), std::nullopt);
}

TEST_F(LinuxShellTest, TerminalVariableIsSplitNotRunThroughAShell) {
    environment.terminal = "probe -e \"a b\" ';' $HOME";
    // Double quotes group "a b", but the single quotes stay as characters and $HOME is not
    // expanded.
    EXPECT_EQ(LinuxShell::terminalCommand(environment),
              (Command{"probe", "-e", "a b", "';'", "$HOME"}));
}

TEST_F(LinuxShellTest, LaunchStartsTheArgumentsAsTheyAre) {
    addEntry("calc.desktop",
             "[Desktop Entry]\nType=Application\nCategories=Calculator;\n"
             "Exec=probe \"$(touch pwned)\" 'x' #comment > redirect %f\n");
    ::setenv("PATH", environment.path.c_str(), 1);
    ::setenv("XDG_DATA_HOME", environment.dataHome.c_str(), 1);
    ::setenv("XDG_DATA_DIRS", environment.dataDirs.c_str(), 1);
    ::setenv("PROBE_OUT", (dir / "out").c_str(), 1);
    {
        // The block ends the shell's lifetime before the file checks below.
        LinuxShell shell;
        shell.openCalculator();
        const auto output = probeOutput();
        ASSERT_TRUE(output.has_value());
        // The command substitution, the quotes, the # and the > all reach the program as plain
        // text, and %f is dropped.
        EXPECT_EQ(*output, "$(touch pwned)\n'x'\n#comment\n>\nredirect\n");
    }
    // Neither file exists, so no shell interpreted the command line.
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists(dir / "redirect"));
}

TEST_F(LinuxShellTest, MissingProgramStartsNothing) {
    // An unknown program and an empty vector both give nullopt.
    EXPECT_EQ(LinuxShell::spawnDetached(environment, {"no-such-program-here"}), std::nullopt);
    EXPECT_EQ(LinuxShell::spawnDetached(environment, {}), std::nullopt);
}

}  // namespace
}  // namespace torvane
