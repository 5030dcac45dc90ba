/*
 * Turns an exception that escapes a program's main body, and any std::terminate in the process,
 * into one line on stderr and the internal-error exit code. runGuardedMain stores the program name
 * and installs onTerminate before it runs the body, so both paths print through report() with the
 * same name.
 */
#include "base/guarded_main.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

namespace torvane {

namespace {

const char* programName = "program";

// What the exception in flight (if any) says.
std::string currentExceptionText() {
    const std::exception_ptr current = std::current_exception();
    if (!current) return "terminated";
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown exception";
    }
}

void report(const std::string& what) {
    std::fprintf(stderr, "%s: internal error: %s\n", programName, what.c_str());
    std::fflush(stderr);
}

[[noreturn]] void onTerminate() {
    report(currentExceptionText());
    // std::_Exit ends the process at once, without running atexit handlers or static destructors.
    std::_Exit(kExitInternalError);
}

}  // namespace

int runGuardedMain(const char* program, const std::function<int()>& body) {
    programName = program;
    std::set_terminate(onTerminate);
    try {
        return body();
    } catch (...) {
        report(currentExceptionText());
        std::fflush(stdout);
        return kExitInternalError;
    }
}

}  // namespace torvane
