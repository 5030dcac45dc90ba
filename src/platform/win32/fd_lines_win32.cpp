// Windows: the lines of a file descriptor read with the C runtime's blocking _read. A quit
// request is seen between reads (the end of the input ends them too).

#include <io.h>

#include "platform/fd_lines.h"
#include "platform/quit_signals.h"

namespace torvane {

std::optional<std::string> FdLines::nextLine() {
    for (;;) {
        if (const auto end = m_buffer.find('\n'); end != std::string::npos) {
            std::string line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
        if (m_quit.quitRequested()) return std::nullopt;
        if (m_ended) {
            if (m_buffer.empty()) return std::nullopt;
            std::string line;
            line.swap(m_buffer);
            return line;
        }
        char chunk[4096];
        const int got = ::_read(m_fd, chunk, sizeof chunk);
        if (got > 0) {
            m_buffer.append(chunk, static_cast<std::size_t>(got));
        } else {
            m_ended = true;
        }
    }
}

bool FdLines::pause(std::chrono::milliseconds duration) {
    return !m_quit.waitForQuit(duration);
}

}  // namespace torvane
