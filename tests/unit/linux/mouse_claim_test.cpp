#include "platform/mouse_claim.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

#include "support/fakes.h"

namespace torvane {
namespace {

using namespace std::chrono_literals;
using Outcome = MouseClaim::Outcome;
using Role = MouseClaim::Role;

// A process of its own that holds the claim in `role` until it is ended. The claim belongs to a
// process, so the holder must be another one.
class ClaimHolder {
  public:
    ClaimHolder(const std::filesystem::path& folder, Role role) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            MouseClaim claim(role, folder);
            const char byte = claim.tryClaim() == Outcome::Claimed ? 'y' : 'n';
            [[maybe_unused]] const ssize_t written = ::write(ready[1], &byte, 1);
            for (;;) ::pause();  // until a signal ends the process
        }
        ::close(ready[1]);
        char byte = 0;
        m_claimed = ::read(ready[0], &byte, 1) == 1 && byte == 'y';
        ::close(ready[0]);
    }
    ~ClaimHolder() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    pid_t pid() const { return m_pid; }
    bool claimed() const { return m_claimed; }
    // True when the process has ended by `signal`.
    bool endedBy(int signal) {
        int status = 0;
        if (::waitpid(m_pid, &status, 0) != m_pid) return false;
        m_pid = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == signal;
    }

  private:
    pid_t m_pid = -1;
    bool m_claimed = false;
};

TEST(MouseClaimTest, AHeldClaimNamesItsHolderAndGoesWithIt) {
    test::TempDir dir;
    {
        ClaimHolder window(dir.path(), Role::Window);
        ASSERT_TRUE(window.claimed());
        MouseClaim driver(Role::Driver, dir.path());
        EXPECT_EQ(driver.tryClaim(), Outcome::Held);
        EXPECT_EQ(driver.holder().pid, window.pid());
        EXPECT_EQ(driver.holder().role, Role::Window);
        // The window is never asked to end: the claim stays held.
        EXPECT_EQ(driver.takeOver(200ms), Outcome::Held);
    }
    // The holder has ended without a word (killed): the claim is free again.
    MouseClaim driver(Role::Driver, dir.path());
    EXPECT_EQ(driver.tryClaim(), Outcome::Claimed);
    EXPECT_EQ(driver.tryClaim(), Outcome::Claimed);
}

TEST(MouseClaimTest, TheWindowTakesTheMouseFromAHeadlessDriver) {
    test::TempDir dir;
    ClaimHolder driver(dir.path(), Role::Driver);
    ASSERT_TRUE(driver.claimed());
    MouseClaim window(Role::Window, dir.path());
    EXPECT_EQ(window.takeOver(10s), Outcome::Claimed);
    EXPECT_TRUE(driver.endedBy(SIGTERM));  // asked as Ctrl+C would: SIGTERM

    // The window holds it now, under its own role.
    ClaimHolder late(dir.path(), Role::Driver);
    EXPECT_FALSE(late.claimed());
}

TEST(MouseClaimTest, WithoutAPrivateFolderNothingIsChecked) {
    MouseClaim claim(Role::Driver, std::filesystem::path());
    EXPECT_EQ(claim.tryClaim(), Outcome::NoLock);
    test::TempDir dir;
    MouseClaim missing(Role::Driver, dir.path() / "gone");
    EXPECT_EQ(missing.tryClaim(), Outcome::NoLock);
}

}  // namespace
}  // namespace torvane
