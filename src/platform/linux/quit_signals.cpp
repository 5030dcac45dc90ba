/*
 * Turns SIGINT, SIGTERM, SIGHUP or a call to requestQuit() into a quit flag plus one byte on a
 * non-blocking self-pipe, so that blocking waits wake up at once. The constructor opens the pipe,
 * publishes its write end through a global atomic and installs the handler; the destructor
 * restores the default actions before closing. The flag and write end are globals shared by every
 * object. Every wait is a loop around poll() on the pipe's read end, and an optional input
 * descriptor, that checks the flag again after each wake-up.
 */
#include "platform/quit_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>

namespace torvane {

namespace {

constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Written by the handler and requestQuit(), read by the waits.
std::atomic<bool> g_quitRequested{false};
// -1 means no pipe: the handler then only sets the flag.
std::atomic<int> g_pipeWriteEnd{-1};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the signal handler needs lock-free atomics");

void raiseQuit() {
    // The flag is set before the byte is written, so a waiter woken by the byte already sees it
    // true.
    g_quitRequested.store(true);
    const int fd = g_pipeWriteEnd.load();
    const char byte = 1;
    // A full pipe just means that the request is there already.
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
}

extern "C" void onQuitSignal(int) {
    // The write inside raiseQuit may change errno under the interrupted code, so errno is put
    // back.
    const int savedErrno = errno;
    raiseQuit();
    errno = savedErrno;
}

}  // namespace

QuitSignals::QuitSignals() {
    g_quitRequested.store(false);
    // On failure both ends become -1, and poll() falls back to looking again every 50 ms.
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0) m_pipe[0] = m_pipe[1] = -1;
    g_pipeWriteEnd.store(m_pipe[1]);
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes interrupted reads and writes elsewhere, but poll() still returns EINTR,
    // which the wait loops treat as a wake-up.
    action.sa_flags = SA_RESTART;
    for (const int signal : kQuitSignals) ::sigaction(signal, &action, nullptr);
}

QuitSignals::~QuitSignals() {
    for (const int signal : kQuitSignals) std::signal(signal, SIG_DFL);
    // Cleared after the handlers are gone and before the close, so a late signal cannot write into
    // a closed or reused descriptor.
    g_pipeWriteEnd.store(-1);
    for (const int fd : m_pipe) {
        if (fd >= 0) ::close(fd);
    }
}

void QuitSignals::requestQuit() {
    raiseQuit();
}

bool QuitSignals::quitRequested() const {
    return g_quitRequested.load();
}

bool QuitSignals::waitForQuit(std::optional<std::chrono::milliseconds> timeout) {
    using Clock = std::chrono::steady_clock;
    if (!timeout) {
        while (!quitRequested()) poll(-1, -1);
        return true;
    }
    const Clock::time_point end = Clock::now() + *timeout;
    while (!quitRequested()) {
        // Rounding up keeps the wait going to the end: with 0.3 ms left, floor would give 0 and
        // return false early, while ceil polls 1 ms more.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0) return false;
        // poll() takes an int of milliseconds: long waits go in slices.
        poll(-1, static_cast<int>(std::min<long long>(left.count(), 1'000'000)));
    }
    return true;
}

bool QuitSignals::waitForInput(int inputFd) {
    while (!quitRequested()) {
        if (poll(inputFd, -1)) return true;
    }
    return false;
}

bool QuitSignals::poll(int inputFd, int timeoutMs) {
    pollfd entries[2] = {{m_pipe[0], POLLIN, 0}, {inputFd, POLLIN, 0}};
    const nfds_t count = inputFd >= 0 ? 2 : 1;
    // Without the pipe only a signal's EINTR ends an endless wait: look again every 50 ms.
    if (m_pipe[0] < 0 && timeoutMs < 0) timeoutMs = 50;
    const int ready = ::poll(entries, count, timeoutMs);
    // A timeout or an EINTR gives ready <= 0. A quit wins over ready input.
    if (ready <= 0 || quitRequested()) return false;
    // Hang-up and error count as ready, so the caller's read sees the end or the error instead of
    // the wait blocking forever.
    return inputFd >= 0 && (entries[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

}  // namespace torvane
