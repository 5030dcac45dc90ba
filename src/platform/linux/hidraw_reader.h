#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "device/hid_backend.h"

namespace torvane {

// Reads whole input reports from a hidraw node, or from anything else that hands over one report
// per read() (a SOCK_SEQPACKET socket, say), without timeouts: a read sleeps in poll() on the
// node and on an eventfd until a report, the node's removal or a cancel arrives, so an idle
// reader costs no wake-ups at all. Reports that queued up before a removal are still read.
//
// Outcomes of read():
// - Report: one report, cut to the buffer (the rest of a longer report is dropped, as hidraw
//   and a seqpacket socket do); its length is what was written.
// - Gone: the node has gone (hang-up or error on the node, end of file, ENODEV, EIO).
// - Cancelled: cancel() was called, before or during this read; every later read returns it
//   at once, so a cancelled reader stays cancelled.
// - Failed: any other error; the node may still be there.
// Interrupted calls are retried. One thread reads at a time; cancel() may come from any thread.
class HidrawReader {
  public:
    // Opens the node at `path` for reading. Null when it or the eventfd cannot be opened.
    static std::unique_ptr<HidrawReader> open(const std::string& path);
    // Takes `fd` over: it is closed with the reader, or at once when the eventfd cannot be made
    // (then the result is null).
    static std::unique_ptr<HidrawReader> adopt(int fd);

    ~HidrawReader();
    HidrawReader(const HidrawReader&) = delete;
    HidrawReader& operator=(const HidrawReader&) = delete;

    HidReadResult read(std::span<std::uint8_t> buffer);
    void cancel();

    // How often poll() has returned so far (each return is one wake-up of the reading thread).
    // For the tests and the benchmarks.
    std::uint64_t wakeUps() const { return m_wakeUps.load(std::memory_order_relaxed); }

  private:
    HidrawReader(int fd, int cancelFd) : m_fd(fd), m_cancelFd(cancelFd) {}

    const int m_fd;        // the node, owned
    const int m_cancelFd;  // eventfd, owned; once signalled it stays so
    std::atomic<std::uint64_t> m_wakeUps{0};
};

}  // namespace torvane
