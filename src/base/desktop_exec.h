#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

// What the field codes of a desktop entry's Exec value stand for when the program is started
// without files or URLs.
struct DesktopEntryFields {
    std::string name;      // %c: the entry's Name
    std::string icon;      // %i: "--icon" and the entry's Icon, when it has one
    std::string location;  // %k: the path of the desktop file
};

// The argument vector of a desktop entry's Exec value, as written in the file, by the rules of
// desktop entries:
// - first the escapes of a string value are undone: \s space, \n, \t, \r, \\ backslash;
// - arguments are separated by spaces (or tabs); an argument may be quoted in double quotes,
//   inside which \", \`, \$ and \\ stand for the character itself;
// - field codes outside quotes: %f %F %u %U (files and URLs, none here) and the deprecated
//   %d %D %n %N %v %m are removed, and an argument that was only such a code is dropped; %i
//   becomes "--icon" and the icon, %c the name, %k the location; %% is a percent sign.
// Characters that should have been quoted (# ; | & $ ...) are taken as they are: the arguments
// go to the program directly, no shell ever reads them. Nullopt for a value that cannot be
// run: empty, an unknown field code, an unterminated quote, or a program name with '='.
std::optional<std::vector<std::string>> parseDesktopExec(std::string_view exec,
                                                         const DesktopEntryFields& fields = {});

// One argument written for an Exec value so that parseDesktopExec gives it back unchanged: as it
// is when it holds no reserved character (nor '%'), else in double quotes with \", \`, \$ and
// \\; then with the escapes of a string value (a backslash doubled again, \n, \t, \r).
std::string quoteDesktopExecArgument(std::string_view argument);

// The argument vector of a command given as one text (the TERMINAL environment variable):
// blank-separated words with the quoting of Exec values, no field codes. Nullopt when empty or
// with an unterminated quote.
std::optional<std::vector<std::string>> splitCommandLine(std::string_view command);

}  // namespace torvane
