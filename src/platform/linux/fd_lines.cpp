/*
 * Splits input from a file descriptor into lines, reading 4096-byte chunks only when the buffer
 * holds no complete line.
 */
#include "platform/fd_lines.h"

#include <unistd.h>

#include <cerrno>

#include "platform/quit_signals.h"

namespace torvane {

std::optional<std::string> FdLines::nextLine() {
    for (;;) {
        if (const auto end = m_buffer.find('\n'); end != std::string::npos) {
            std::string line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            return line;
        }
        // Complete lines already buffered are still handed out after a quit; a quit only stops
        // further reading.
        if (m_quit.quitRequested()) return std::nullopt;
        // At end of input, text without a final newline comes back once as the last line, and
        // later calls give nullopt.
        if (m_ended) {
            if (m_buffer.empty()) return std::nullopt;
            std::string line;
            line.swap(m_buffer);
            return line;
        }
        if (!m_quit.waitForInput(m_fd)) continue;  // a quit: the loop ends above
        char chunk[4096];
        const ssize_t got = ::read(m_fd, chunk, sizeof chunk);
        if (got > 0) {
            m_buffer.append(chunk, static_cast<std::size_t>(got));
        } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
            m_ended = true;
        }
    }
}

bool FdLines::pause(std::chrono::milliseconds duration) {
    return !m_quit.waitForQuit(duration);
}

}  // namespace torvane
