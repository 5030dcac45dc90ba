#include "platform/mouse_claim.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <thread>

namespace torvane {

namespace {

constexpr std::string_view kWindowText = "window\n";
constexpr std::string_view kDriverText = "driver\n";
constexpr auto kTakeOverPoll = std::chrono::milliseconds(50);
constexpr int kClaimAttempts = 3;

// A POSIX record lock over the whole file: the system tells who holds it (F_GETLK), unlike
// flock(). It belongs to the process and goes when the process ends or closes the file.
struct flock wholeFile(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return lock;
}

std::optional<MouseClaim::Role> readRole(int fd) {
    char text[16] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return std::nullopt;
    const std::string_view role(text, static_cast<std::size_t>(got));
    if (role == kWindowText) return MouseClaim::Role::Window;
    if (role == kDriverText) return MouseClaim::Role::Driver;
    return std::nullopt;
}

}  // namespace

MouseClaim::MouseClaim(Role role, std::filesystem::path folder) : m_role(role) {
    if (!folder.empty()) m_path = folder / kMouseClaimFileName;
}

MouseClaim::~MouseClaim() {
    if (m_fd < 0) return;
    // An empty file says nobody drives, even to a reader that looks before the lock is gone.
    if (m_claimed && ::ftruncate(m_fd, 0) != 0) {
        // Nothing to do: the lock goes with the close all the same.
    }
    ::close(m_fd);
}

MouseClaim::Outcome MouseClaim::tryClaim() {
    if (m_claimed) return Outcome::Claimed;
    if (m_path.empty()) return Outcome::NoLock;
    if (m_fd < 0) {
        m_fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd < 0) return Outcome::NoLock;
    }
    // The holder may end between the two questions: then the lock is tried again.
    for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
        struct flock lock = wholeFile(F_WRLCK);
        if (::fcntl(m_fd, F_SETLK, &lock) == 0) {
            m_claimed = true;
            m_holder = {};
            writeRole();
            return Outcome::Claimed;
        }
        if (errno != EACCES && errno != EAGAIN) return Outcome::NoLock;
        struct flock probe = wholeFile(F_WRLCK);
        if (::fcntl(m_fd, F_GETLK, &probe) != 0) return Outcome::NoLock;
        if (probe.l_type == F_UNLCK) continue;
        m_holder.pid = probe.l_pid;
        m_holder.role = readRole(m_fd);
        return Outcome::Held;
    }
    m_holder = {};
    return Outcome::Held;
}

void MouseClaim::writeRole() {
    const std::string_view text = m_role == Role::Window ? kWindowText : kDriverText;
    if (::ftruncate(m_fd, 0) != 0 ||
        ::pwrite(m_fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
        // The claim holds without its role; others then wait as for a holder that has not
        // written it yet.
    }
}

MouseClaim::Outcome MouseClaim::takeOver(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    long asked = 0;
    for (;;) {
        const Outcome outcome = tryClaim();
        if (outcome != Outcome::Held) return outcome;
        // Only a headless driver is asked to end, once; the window is never ended from here.
        if (m_holder.role == Role::Driver && m_holder.pid > 0 && m_holder.pid != asked) {
            asked = m_holder.pid;
            ::kill(static_cast<pid_t>(m_holder.pid), SIGTERM);
        }
        if (std::chrono::steady_clock::now() >= end) return Outcome::Held;
        std::this_thread::sleep_for(kTakeOverPoll);
    }
}

}  // namespace torvane
