/*
 * Reads the scenario text format and compares outputs: parseScenario sorts lines into input and
 * expected output, and scenarioDiff lays two line lists side by side for a failure message.
 */
#include "app/scenario.h"

#include <algorithm>
#include <sstream>

namespace torvane {

Scenario parseScenario(std::string_view text) {
    Scenario scenario;
    bool inExpected = false;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // '#' lines are dropped in the expected part too, so an expected output line cannot start
        // with '#'.
        if (!line.empty() && line[0] == '#') continue;
        // Only the first blank line switches parts; later blank lines are kept as empty expected
        // lines.
        if (line.empty() && !inExpected) {
            inExpected = true;
            continue;
        }
        (inExpected ? scenario.expected : scenario.input).push_back(line);
    }
    // Blank lines at the end of the expected output are the file's, not the output's.
    while (!scenario.expected.empty() && scenario.expected.back().empty()) {
        scenario.expected.pop_back();
    }
    return scenario;
}

std::string scenarioDiff(const std::vector<std::string>& expected,
                         const std::vector<std::string>& actual) {
    std::string text;
    const std::size_t rows = std::max(expected.size(), actual.size());
    for (std::size_t i = 0; i < rows; ++i) {
        // The shorter list is padded with empty strings. Example: expected {"a","b"} and actual
        // {"a"} give "  a" and "! b   <- got: ".
        const std::string e = i < expected.size() ? expected[i] : "";
        const std::string a = i < actual.size() ? actual[i] : "";
        text += (e == a ? "  " : "! ") + e + (e == a ? "" : "   <- got: " + a) + '\n';
    }
    return text;
}

}  // namespace torvane
