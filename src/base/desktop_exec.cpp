/*
 * Converts desktop-entry Exec values and plain command texts into argument vectors, and single
 * arguments back into Exec text. parseDesktopExec first undoes the string-value escapes, then
 * split breaks the result into arguments by quotes and blanks and expands field codes.
 * splitCommandLine uses the same split without fields, so '%' is an ordinary character there.
 * quoteDesktopExecArgument applies the two layers in reverse order, quoting first and
 * string-escaping second, so parsing its output gives the argument back.
 */
#include "base/desktop_exec.h"

namespace torvane {

namespace {

// Undoes the escapes of a desktop entry string value; other backslashes stay for the quoting
// rules.
std::string unescapeStringValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is copied as it is.
        if (value[i] != '\\' || i + 1 >= value.size()) {
            out += value[i];
            continue;
        }
        switch (value[i + 1]) {
            case 's':
                out += ' ';
                break;
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                // An unknown escape keeps both characters, so that, for example, \" reaches the
                // quoting rules unchanged.
                out += value[i];
                out += value[i + 1];
                break;
        }
        ++i;
    }
    return out;
}

bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

bool isEscapedInQuotes(char c) {
    return c == '"' || c == '`' || c == '$' || c == '\\';
}

// Splits a command line; with `fields`, field codes outside quotes are expanded.
std::optional<std::vector<std::string>> split(std::string_view text,
                                              const DesktopEntryFields* fields) {
    std::vector<std::string> arguments;
    std::string argument;
    bool started = false;   // an argument is under way (even an empty quoted one)
    bool quoted = false;    // inside double quotes
    bool onlyCodes = true;  // nothing but removed field codes so far
    bool hadCode = false;   // a field code was removed or expanded
    bool iconCode = false;  // the argument is %i
    // Decides what the collected text becomes. A lone %i turns into "--icon" and the icon, or into
    // nothing when there is no icon. An argument made only of removed codes is dropped, so "prog
    // %f" gives ["prog"]. Anything else is kept, including the empty argument of "prog \"\"".
    const auto finish = [&] {
        if (iconCode && argument.empty() && onlyCodes) {
            if (!fields->icon.empty()) {
                arguments.emplace_back("--icon");
                arguments.push_back(fields->icon);
            }
        } else if (!(hadCode && onlyCodes && argument.empty())) {
            arguments.push_back(argument);
        }
        argument.clear();
        started = quoted = iconCode = hadCode = false;
        onlyCodes = true;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < text.size() && isEscapedInQuotes(text[i + 1])) {
                argument += text[++i];
            } else {
                argument += c;
            }
            continue;
        }
        // A separator ends an argument only once one has started, so runs of blanks add nothing.
        if (isSeparator(c)) {
            if (started) finish();
            continue;
        }
        started = true;
        if (c == '"') {
            quoted = true;
            // A quote counts as content, so an empty quoted argument survives finish.
            onlyCodes = false;
            continue;
        }
        // Without fields, as for splitCommandLine, '%' is an ordinary character.
        if (c != '%' || fields == nullptr) {
            argument += c;
            onlyCodes = false;
            continue;
        }
        // A '%' at the very end has no code and makes the whole value invalid.
        if (i + 1 >= text.size()) return std::nullopt;
        const char code = text[++i];
        hadCode = true;
        switch (code) {
            case '%':
                argument += '%';
                onlyCodes = false;
                break;
            case 'f':
            case 'F':
            case 'u':
            case 'U':
            case 'd':
            case 'D':
            case 'n':
            case 'N':
            case 'v':
            case 'm':
                break;
            case 'i':
                // %i expands only when it stands alone; "x%i" keeps just "x".
                iconCode = true;
                break;
            case 'c':
                argument += fields->name;
                onlyCodes = false;
                break;
            case 'k':
                argument += fields->location;
                onlyCodes = false;
                break;
            default:
                return std::nullopt;
        }
    }
    if (quoted) return std::nullopt;
    if (started) finish();
    // An empty program name is refused as well as an empty vector.
    if (arguments.empty() || arguments.front().empty()) return std::nullopt;
    return arguments;
}

}  // namespace

std::optional<std::vector<std::string>> parseDesktopExec(std::string_view exec,
                                                         const DesktopEntryFields& fields) {
    auto arguments = split(unescapeStringValue(exec), &fields);
    // The '=' test is made after unescaping, on the program name alone.
    if (arguments && arguments->front().find('=') != std::string::npos) return std::nullopt;
    return arguments;
}

std::optional<std::vector<std::string>> splitCommandLine(std::string_view command) {
    return split(command, nullptr);
}

std::string quoteDesktopExecArgument(std::string_view argument) {
    // Characters that the rules of Exec values want quoted, and '%': inside quotes it is no
    // field code.
    constexpr std::string_view kReserved = " \t\n\r\"'\\><~|&;$*?#()`=%";
    // An empty argument is quoted so that it comes back as "" rather than vanishing.
    const bool quote =
        argument.empty() || argument.find_first_of(kReserved) != std::string_view::npos;
    std::string unescaped;
    if (quote) unescaped += '"';
    for (const char c : argument) {
        // These four are exactly the characters that split reads back after a backslash inside
        // quotes.
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) unescaped += '\\';
        unescaped += c;
    }
    if (quote) unescaped += '"';
    std::string value;
    // The string-value layer comes second; for a"b the quoting gives "a\"b" and this loop doubles
    // the backslash to "a\\"b", which parseDesktopExec undoes in the reverse order.
    for (const char c : unescaped) {
        switch (c) {
            case '\\':
                value += "\\\\";
                break;
            case '\n':
                value += "\\n";
                break;
            case '\t':
                value += "\\t";
                break;
            case '\r':
                value += "\\r";
                break;
            default:
                value += c;
        }
    }
    return value;
}

}  // namespace torvane
