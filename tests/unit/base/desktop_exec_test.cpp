/*
 * Tests parseDesktopExec, which splits a desktop file's Exec value into arguments: string escapes
 * are undone first, then quoting, after which field codes are dropped or replaced with the fields
 * given. Any value it cannot accept gives nullopt instead of a guess. The tests also cover
 * splitCommandLine, which only splits and quotes and keeps percent codes. They also cover
 * quoteDesktopExecArgument, whose output must parse back to the same argument.
 */
#include "base/desktop_exec.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using Arguments = std::vector<std::string>;

struct ExecCase {
    const char* name;
    std::string exec;  // as written in the desktop file
    // nullopt means the Exec value is rejected as a whole.
    std::optional<Arguments> expected;
};

TEST(DesktopExecTest, ParsesExecValuesByTheDesktopEntryRules) {
    const ExecCase cases[] = {
        {"plain", "gnome-calculator", Arguments{"gnome-calculator"}},
        {"arguments", "/usr/bin/foo -a  --b", Arguments{"/usr/bin/foo", "-a", "--b"}},
        {"quoted argument", R"(foo "a b" c)", Arguments{"foo", "a b", "c"}},
        {"quoted program", R"("/opt/My App/run" -x)", Arguments{"/opt/My App/run", "-x"}},
        {"escaped quote", R"(foo "say \"hi\"")", Arguments{"foo", "say \"hi\""}},
        {"escaped backtick and dollar", R"(foo "\`a\` \\$HOME")", Arguments{"foo", "`a` $HOME"}},
        // A literal backslash in a quoted argument is four in the file: the string escape
        // comes first.
        {"backslash", R"(foo "a\\\\b")", Arguments{"foo", R"(a\b)"}},
        // \s is a space before the quoting rules see it: outside quotes it separates.
        {"string escapes", R"(foo a\sb "x\ty")", Arguments{"foo", "a", "b", "x\ty"}},
        {"empty quoted argument", R"(foo "" bar)", Arguments{"foo", "", "bar"}},
        {"hash is no comment", "foo #1 bar#2", Arguments{"foo", "#1", "bar#2"}},
        {"shell characters stay", "foo ; rm -rf ~ | cat > x &",
         Arguments{"foo", ";", "rm", "-rf", "~", "|", "cat", ">", "x", "&"}},
        {"file codes removed", "foo %f %F %u %U bar", Arguments{"foo", "bar"}},
        {"deprecated codes removed", "foo %d %D %n %N %v %m", Arguments{"foo"}},
        {"embedded file code", "foo --file=%f", Arguments{"foo", "--file="}},
        {"percent", "foo 100%% %%U", Arguments{"foo", "100%", "%U"}},
        {"codes in quotes stay", R"(foo "%U")", Arguments{"foo", "%U"}},
        {"name and location", "foo --title %c --desktop=%k",
         Arguments{"foo", "--title", "Calculator", "--desktop=/apps/calc.desktop"}},
        {"icon", "foo %i %U", Arguments{"foo", "--icon", "accessories-calculator"}},
        {"trailing blanks", "foo   ", Arguments{"foo"}},
        {"unknown code", "foo %x", std::nullopt},
        {"lone percent at the end", "foo %", std::nullopt},
        {"unterminated quote", R"(foo "a b)", std::nullopt},
        {"empty", "", std::nullopt},
        {"only a file code", "%U", std::nullopt},
        {"equals in the program", "FOO=1 foo", std::nullopt},
    };
    // Fields in order are the name, the icon and the location: %c becomes Calculator, %i becomes
    // --icon accessories-calculator, and %k becomes /apps/calc.desktop.
    const DesktopEntryFields fields{"Calculator", "accessories-calculator", "/apps/calc.desktop"};
    for (const ExecCase& c : cases) {
        EXPECT_EQ(parseDesktopExec(c.exec, fields), c.expected) << c.name;
    }
}

TEST(DesktopExecTest, IconCodeWithoutIconGivesNothing) {
    // With no icon field, %i leaves no argument at all rather than an empty one.
    EXPECT_EQ(parseDesktopExec("foo %i bar"), (Arguments{"foo", "bar"}));
}

TEST(DesktopExecTest, CommandTextSplitsWithoutFieldCodes) {
    EXPECT_EQ(splitCommandLine("xterm"), Arguments{"xterm"});
    // %U stays here because command text has no field codes; only blank or unterminated input is
    // refused.
    EXPECT_EQ(splitCommandLine(R"(  "/opt/my term" -e %U )"),
              (Arguments{"/opt/my term", "-e", "%U"}));
    EXPECT_EQ(splitCommandLine("  "), std::nullopt);
    EXPECT_EQ(splitCommandLine(R"(term "x)"), std::nullopt);
}

// A program path written into an Exec value comes back unchanged, whatever it holds.
TEST(DesktopExecTest, QuotedArgumentsReadBackUnchanged) {
    const std::string cases[] = {
        "torvane-gmouse",    "/opt/My Mouse/torvane-gmouse", R"(/home/a"b/`x`/$HOME/back\slash)",
        "/tmp/100%/a;c&d|e", "/tmp/tab\there/new\nline",
    };
    for (const std::string& argument : cases) {
        // Each path is quoted and followed by a second argument, so a parse that read past the
        // closing quote would show up as a wrong second argument.
        const std::string exec = quoteDesktopExecArgument(argument) + " --hidden";
        EXPECT_EQ(parseDesktopExec(exec), (Arguments{argument, "--hidden"})) << exec;
    }
    // A path with nothing special stays bare; a space makes the quoter wrap the whole path in
    // double quotes.
    EXPECT_EQ(quoteDesktopExecArgument("/usr/bin/torvane-gmouse"), "/usr/bin/torvane-gmouse");
    EXPECT_EQ(quoteDesktopExecArgument("/a b"), "\"/a b\"");
}

}  // namespace
}  // namespace torvane
