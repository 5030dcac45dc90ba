#pragma once

#include <functional>

namespace torvane {

// The exit code of a program that ended on an error it did not expect.
inline constexpr int kExitInternalError = 1;

// Runs the body of a program's main function so that nothing ends it with an abort: an
// exception that escapes the body, and a std::terminate anywhere in the process (an exception
// leaving a worker thread), print one line "<program>: internal error: <what>" on stderr and
// end the program with kExitInternalError. Returns the body's exit code otherwise.
int runGuardedMain(const char* program, const std::function<int()>& body);

}  // namespace torvane
