// Windows: the claim is a byte-range lock (LockFileEx) on the lock file, taken on a byte far
// past its text so that others can still read the text. The system drops the lock when the
// holder's handle goes, however the holder ends. It does not say who holds a lock, so the
// holder writes its pid with its role; a reader trusts the pid only while that process lives.
// The lock file is kept as a C runtime descriptor (m_fd) over the file's handle.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <charconv>
#include <string>
#include <string_view>
#include <thread>

#include "platform/mouse_claim.h"
#include "platform/win32/quit_event_win32.h"

namespace torvane {

namespace {

constexpr std::string_view kWindowText = "window";
constexpr std::string_view kDriverText = "driver";
constexpr auto kTakeOverPoll = std::chrono::milliseconds(50);
constexpr int kClaimAttempts = 3;
// The locked byte: at 4 GiB, past any text the file holds.
constexpr DWORD kLockOffsetHigh = 1;

HANDLE handleOf(int fd) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

OVERLAPPED at(DWORD offsetHigh) {
    OVERLAPPED where{};
    where.OffsetHigh = offsetHigh;
    return where;
}

bool lockClaim(HANDLE file) {
    OVERLAPPED where = at(kLockOffsetHigh);
    return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where) !=
           FALSE;
}

bool processLives(DWORD pid) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (!process) return GetLastError() == ERROR_ACCESS_DENIED;  // there, but not ours to open
    const bool lives = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return lives;
}

// "<role> <pid>\n" as the holder wrote it; empty while it has not (or after it ended cleanly).
MouseClaim::Holder readHolder(HANDLE file) {
    char text[32] = {};
    OVERLAPPED where = at(0);
    DWORD got = 0;
    if (!ReadFile(file, text, sizeof text - 1, &got, &where)) return {};
    const std::string_view line(text, got);
    const auto space = line.find(' ');
    if (space == std::string_view::npos || line.back() != '\n') return {};
    const std::string_view role = line.substr(0, space);
    const std::string_view digits = line.substr(space + 1, line.size() - space - 2);
    unsigned long pid = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    if (error != std::errc() || end != digits.data() + digits.size() || pid == 0) return {};
    // A holder that died before it cleared the file leaves text that names nobody.
    if (!processLives(static_cast<DWORD>(pid))) return {};
    MouseClaim::Holder holder;
    holder.pid = static_cast<long>(pid);
    if (role == kWindowText) holder.role = MouseClaim::Role::Window;
    if (role == kDriverText) holder.role = MouseClaim::Role::Driver;
    return holder;
}

bool clearText(HANDLE file) {
    LARGE_INTEGER start{};
    return SetFilePointerEx(file, start, nullptr, FILE_BEGIN) && SetEndOfFile(file);
}

}  // namespace

MouseClaim::MouseClaim(Role role, std::filesystem::path folder) : m_role(role) {
    if (!folder.empty()) m_path = folder / kMouseClaimFileName;
}

MouseClaim::~MouseClaim() {
    if (m_fd < 0) return;
    // An empty file says nobody drives, even to a reader that looks before the lock is gone.
    if (m_claimed) clearText(handleOf(m_fd));
    ::_close(m_fd);  // closes the handle, and with it the lock
}

MouseClaim::Outcome MouseClaim::tryClaim() {
    if (m_claimed) return Outcome::Claimed;
    if (m_path.empty()) return Outcome::NoLock;
    if (m_fd < 0) {
        // Others read the text while the holder has the file open; the handle is not inherited.
        HANDLE file = CreateFileW(m_path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return Outcome::NoLock;
        m_fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDWR | _O_BINARY);
        if (m_fd < 0) {
            CloseHandle(file);
            return Outcome::NoLock;
        }
    }
    const HANDLE file = handleOf(m_fd);
    // The holder may end between the lock and the read: then the lock is tried again.
    for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
        if (lockClaim(file)) {
            m_claimed = true;
            m_holder = {};
            writeRole();
            return Outcome::Claimed;
        }
        if (GetLastError() != ERROR_LOCK_VIOLATION) return Outcome::NoLock;
        m_holder = readHolder(file);
        if (m_holder.pid > 0) break;
    }
    return Outcome::Held;
}

void MouseClaim::writeRole() {
    const HANDLE file = handleOf(m_fd);
    const std::string text = std::string(m_role == Role::Window ? kWindowText : kDriverText) + ' ' +
                             std::to_string(GetCurrentProcessId()) + '\n';
    OVERLAPPED where = at(0);
    DWORD written = 0;
    if (!clearText(file) ||
        !WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, &where)) {
        // The claim holds without its role; others then wait as for a holder that has not
        // written it yet.
    }
}

MouseClaim::Outcome MouseClaim::takeOver(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    // The request stays open until the end: a driver that has not begun to listen yet still
    // finds it set when it does.
    HANDLE request = nullptr;
    long asked = 0;
    Outcome outcome = Outcome::Held;
    for (;;) {
        outcome = tryClaim();
        if (outcome != Outcome::Held) break;
        // Only a headless driver is asked to end, once; the window is never ended from here.
        if (m_holder.role == Role::Driver && m_holder.pid > 0 && m_holder.pid != asked) {
            if (HANDLE event = openQuitEvent(static_cast<DWORD>(m_holder.pid))) {
                SetEvent(event);
                if (request) CloseHandle(request);
                request = event;
                asked = m_holder.pid;
            }
        }
        if (std::chrono::steady_clock::now() >= end) break;
        std::this_thread::sleep_for(kTakeOverPoll);
    }
    if (request) CloseHandle(request);
    return outcome;
}

}  // namespace torvane
