/*
 * runGuardedMain runs a main body and hands back its exit code. Any exception escaping the body
 * becomes one "prog: internal error: <what>" line on stderr and the kExitInternalError code, with
 * a fixed text for throws that are not std exceptions. The death test checks the same line and
 * code when the exception leaves a worker thread instead of the body.
 */
#include "base/guarded_main.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <thread>

namespace torvane {
namespace {

TEST(GuardedMainTest, BodyExitCodePassesThrough) {
    EXPECT_EQ(runGuardedMain("prog", [] { return 3; }), 3);
}

TEST(GuardedMainTest, EscapingExceptionsBecomeOneLineAndExitOne) {
    struct Case {
        const char* name;
        std::function<int()> body;
        std::string line;
    };
    const Case cases[] = {
        {"std exception", []() -> int { throw std::runtime_error("boom"); },
         "prog: internal error: boom\n"},
        {"file system",
         [] { return static_cast<int>(std::filesystem::file_size("/nonexistent/x")); },
         "prog: internal error: filesystem error: cannot get file size: No such file or "
         "directory [/nonexistent/x]\n"},
        {"anything", []() -> int { throw 42; }, "prog: internal error: unknown exception\n"},
    };
    for (const Case& c : cases) {
        // Standard error is captured again for each case, so every check sees only the line from
        // that case.
        testing::internal::CaptureStderr();
        EXPECT_EQ(runGuardedMain("prog", c.body), kExitInternalError) << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line) << c.name;
    }
}

// An exception escaping a std::thread would otherwise end the process through std::terminate;
// EXPECT_EXIT runs this in a child process and requires the internal-error code and line.
TEST(GuardedMainDeathTest, ExceptionLeavingAWorkerThreadEndsCleanly) {
    EXPECT_EXIT(runGuardedMain("prog",
                               [] {
                                   std::thread worker([] { throw std::runtime_error("worker"); });
                                   worker.join();
                                   return 0;
                               }),
                testing::ExitedWithCode(kExitInternalError), "prog: internal error: worker");
}

}  // namespace
}  // namespace torvane
