#include "platform/linux/hidraw_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace torvane {

std::unique_ptr<HidrawReader> HidrawReader::open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    return adopt(fd);
}

std::unique_ptr<HidrawReader> HidrawReader::adopt(int fd) {
    if (fd < 0) return nullptr;
    // Non-blocking, so that a cancel never waits however often it is repeated.
    const int cancelFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (cancelFd < 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<HidrawReader>(new HidrawReader(fd, cancelFd));
}

HidrawReader::~HidrawReader() {
    ::close(m_fd);
    ::close(m_cancelFd);
}

void HidrawReader::cancel() {
    // The counter is never read back: the eventfd stays readable, so every later poll returns.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_cancelFd, &one, sizeof one);
}

HidReadResult HidrawReader::read(std::span<std::uint8_t> buffer) {
    // A zero-length read would look like the end of file: read into a byte of our own instead.
    std::uint8_t scratch = 0;
    const std::span<std::uint8_t> target = buffer.empty() ? std::span(&scratch, 1) : buffer;
    pollfd fds[2] = {{m_cancelFd, POLLIN, 0}, {m_fd, POLLIN, 0}};
    for (;;) {
        const int ready = ::poll(fds, 2, -1);
        m_wakeUps.fetch_add(1, std::memory_order_relaxed);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return {HidReadStatus::Failed, 0};
        }
        if (fds[0].revents != 0) return {HidReadStatus::Cancelled, 0};
        const short events = fds[1].revents;
        if ((events & POLLIN) != 0) {
            const ssize_t size = ::read(m_fd, target.data(), target.size());
            if (size > 0) {
                return {HidReadStatus::Report,
                        std::min(static_cast<std::size_t>(size), buffer.size())};
            }
            if (size == 0) return {HidReadStatus::Gone, 0};  // the other end has closed
            if (errno == EINTR || errno == EAGAIN) continue;
            if (errno == ENODEV || errno == EIO) return {HidReadStatus::Gone, 0};
            return {HidReadStatus::Failed, 0};
        }
        if ((events & (POLLHUP | POLLERR)) != 0) return {HidReadStatus::Gone, 0};
        if ((events & POLLNVAL) != 0) return {HidReadStatus::Failed, 0};
    }
}

}  // namespace torvane
