/*
 * Holds the option parser and the small helpers that the commands share. The CommandLine
 * constructor walks the arguments once, storing value options, switches and, when allowed,
 * operands, and it stops at the first error. value() and integer() then read the stored values,
 * and integer() can still add an error afterwards.
 */
#include "cli/command_line.h"

#include <iostream>
#include <system_error>

namespace torvane::cli {

CommandLine::CommandLine(const std::vector<std::string>& args,
                         const std::set<std::string>& valueOptions,
                         const std::set<std::string>& switches, Operands operands) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (valueOptions.count(arg) != 0) {
            // A value option given as the last word has nothing to take, as with a lone
            // `--config`.
            if (i + 1 >= args.size()) {
                m_error = "option " + arg + " needs a value";
                return;
            }
            // The pre-increment consumes the value, so it is never parsed as an argument itself,
            // even when it begins with --. A repeated option keeps its last value.
            m_values[arg] = args[++i];
        } else if (switches.count(arg) != 0) {
            m_flags.insert(arg);
        } else if (operands == Operands::Taken && arg.rfind("--", 0) != 0) {
            m_operands.push_back(arg);
        } else {
            m_error = (arg.rfind("--", 0) == 0 ? "unknown option " : "unexpected argument ") + arg;
            return;
        }
    }
}

std::optional<std::string> CommandLine::value(const std::string& name) const {
    const auto it = m_values.find(name);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

std::optional<long long> parseInteger(const std::string& text) {
    const std::size_t start = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    // Allowing at most nine digits keeps the value below one billion, so the loop cannot overflow.
    // A lone sign and empty text are rejected.
    if (text.size() <= start || text.size() - start > 9) return std::nullopt;
    long long value = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    // text cannot be empty here, because the size check above already rejected it.
    return text[0] == '-' ? -value : value;
}

std::optional<long long> CommandLine::integer(const std::string& name) {
    const auto text = value(name);
    if (!text) return std::nullopt;
    const auto number = parseInteger(*text);
    // An earlier error is kept, so error() names the first problem found.
    if (!number && m_error.empty()) {
        m_error = "option " + name + " needs a number, not '" + *text + "'";
    }
    return number;
}

std::filesystem::path programDirectory(const char* argv0) {
    std::error_code error;
    // Linux names the running executable here; elsewhere the link is missing and argv[0] serves.
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self.parent_path();
    const auto absolute = std::filesystem::absolute(argv0 == nullptr ? "" : argv0, error);
    return error ? std::filesystem::path{} : absolute.parent_path();
}

void printError(const std::string& message) {
    std::cerr << "torvane-ctl: " << message << '\n';
}

}  // namespace torvane::cli
