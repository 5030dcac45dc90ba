#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvane {

// A scenario as a file or a test holds it (the one format of the engine's, the listener's, the
// recorder's and the virtual driver's scenarios):
//
//   # what it shows            comment lines start with '#'
//   press 3                    command lines: what happens, in order
//   wait 80                    `wait MS` lets MS virtual milliseconds pass
//   press 3
//                              the first blank line ends the input
//   0 confirmed                the expected output, one line each
//   80 key 17 down ext=0
//
// Output lines of a driver start with the virtual milliseconds at which they happened.
struct Scenario {
    std::vector<std::string> input;
    std::vector<std::string> expected;
};

// Splits `text` at its first blank line; comment lines are dropped, line ends may be CR LF.
Scenario parseScenario(std::string_view text);

// The expected and the actual lines side by side, each differing line marked, for a failure
// message.
std::string scenarioDiff(const std::vector<std::string>& expected,
                         const std::vector<std::string>& actual);

}  // namespace torvane
