#include "platform/mouse_claim.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <optional>
#include <string>

#include "support/fakes.h"

namespace torvane {
namespace {

using namespace std::chrono_literals;
using Outcome = MouseClaim::Outcome;
using Role = MouseClaim::Role;

constexpr DWORD kKilled = 9;

// claim_holder.exe, built beside this test: a process of its own that holds the claim in
// `role` until it is asked to quit or is killed.
class ClaimHolder {
  public:
    ClaimHolder(const std::filesystem::path& folder, Role role) {
        wchar_t self[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        const std::filesystem::path program =
            std::filesystem::path(self).parent_path() / "win32_claim_holder.exe";
        std::wstring command = L"\"" + program.wstring() + L"\" \"" + folder.wstring() + L"\" " +
                               (role == Role::Window ? L"window" : L"driver");
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        HANDLE readEnd = nullptr;
        HANDLE writeEnd = nullptr;
        if (!CreatePipe(&readEnd, &writeEnd, &inherited, 0)) return;
        SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = writeEnd;
        const bool started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0,
                                            nullptr, nullptr, &startup, &m_process);
        CloseHandle(writeEnd);
        char byte = 0;
        DWORD got = 0;
        m_claimed =
            started && ReadFile(readEnd, &byte, 1, &got, nullptr) && got == 1 && byte == 'y';
        CloseHandle(readEnd);
        if (!started) m_process = {};
    }
    ~ClaimHolder() {
        if (!m_process.hProcess) return;
        TerminateProcess(m_process.hProcess, kKilled);
        WaitForSingleObject(m_process.hProcess, 10'000);
        CloseHandle(m_process.hThread);
        CloseHandle(m_process.hProcess);
    }
    long pid() const { return static_cast<long>(m_process.dwProcessId); }
    bool claimed() const { return m_claimed; }
    bool running() const { return WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT; }
    void kill() {
        TerminateProcess(m_process.hProcess, kKilled);
        WaitForSingleObject(m_process.hProcess, 10'000);
    }
    // The exit code once the process has ended within 10 s.
    std::optional<DWORD> exitCode() {
        DWORD code = 0;
        if (WaitForSingleObject(m_process.hProcess, 10'000) != WAIT_OBJECT_0 ||
            !GetExitCodeProcess(m_process.hProcess, &code)) {
            return std::nullopt;
        }
        return code;
    }

  private:
    PROCESS_INFORMATION m_process{};
    bool m_claimed = false;
};

TEST(MouseClaimTest, AHeldClaimNamesItsHolderAndGoesWithIt) {
    test::TempDir dir;
    ClaimHolder window(dir.path(), Role::Window);
    ASSERT_TRUE(window.claimed());
    {
        MouseClaim driver(Role::Driver, dir.path());
        EXPECT_EQ(driver.tryClaim(), Outcome::Held);
        EXPECT_EQ(driver.holder().pid, window.pid());
        EXPECT_EQ(driver.holder().role, Role::Window);
        // The window is never asked to end: the claim stays held and the window runs on.
        EXPECT_EQ(driver.takeOver(500ms), Outcome::Held);
        EXPECT_TRUE(window.running());
    }
    // The holder ends without a word (killed): the claim is free again.
    window.kill();
    MouseClaim driver(Role::Driver, dir.path());
    EXPECT_EQ(driver.tryClaim(), Outcome::Claimed);
    EXPECT_EQ(driver.tryClaim(), Outcome::Claimed);
    EXPECT_EQ(window.exitCode(), kKilled);
}

TEST(MouseClaimTest, TheWindowTakesTheMouseFromAHeadlessDriver) {
    test::TempDir dir;
    ClaimHolder driver(dir.path(), Role::Driver);
    ASSERT_TRUE(driver.claimed());
    MouseClaim window(Role::Window, dir.path());
    // Asked before the driver listens (it starts to a moment after it claims): it still ends,
    // by its own quit request rather than killed or timed out.
    EXPECT_EQ(window.takeOver(10s), Outcome::Claimed);
    EXPECT_EQ(driver.exitCode(), 0u);

    // The window holds it now, under its own role.
    ClaimHolder late(dir.path(), Role::Driver);
    EXPECT_FALSE(late.claimed());
    MouseClaim other(Role::Driver, dir.path());
    EXPECT_EQ(other.tryClaim(), Outcome::Held);
    EXPECT_EQ(other.holder().pid, static_cast<long>(GetCurrentProcessId()));
    EXPECT_EQ(other.holder().role, Role::Window);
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
