#include "platform/linux/hidraw_reader.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace torvane {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// A seqpacket socket pair stands in for the node: like hidraw it hands over one whole report
// per read, drops what does not fit, and reads as the end of file once the other end closes.
class HidrawReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        int fds[2] = {-1, -1};
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds), 0);
        m_reader = HidrawReader::adopt(fds[0]);
        m_peer = fds[1];
        ASSERT_NE(m_reader, nullptr);
    }
    void TearDown() override { closePeer(); }

    void send(const Bytes& report) {
        ASSERT_EQ(::write(m_peer, report.data(), report.size()),
                  static_cast<ssize_t>(report.size()));
    }
    void closePeer() {
        if (m_peer >= 0) ::close(m_peer);
        m_peer = -1;
    }
    HidReadResult read(std::size_t bufferSize = 64) {
        m_buffer.assign(bufferSize, 0xEE);
        return m_reader->read(m_buffer);
    }
    Bytes lastReport(const HidReadResult& result) const {
        return Bytes(m_buffer.begin(), m_buffer.begin() + static_cast<long>(result.length));
    }
    // Gives a read started on another thread the time to block; the outcome does not depend
    // on it, only what the test exercises does.
    static void letItBlock() { std::this_thread::sleep_for(30ms); }

    std::unique_ptr<HidrawReader> m_reader;
    int m_peer = -1;
    Bytes m_buffer;
};

TEST_F(HidrawReaderTest, ReportsKeepTheirBoundariesAndAreCutToTheBuffer) {
    struct Case {
        Bytes report;
        std::size_t bufferSize;
        Bytes expected;
    };
    const std::vector<Case> cases = {
        {{6, 0}, 64, {6, 0}},
        {{0, 241, 0, 0, 0, 0, 0, 0}, 8, {0, 241, 0, 0, 0, 0, 0, 0}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 4, {1, 2, 3, 4}},  // the rest is dropped
        {{9, 9, 9}, 0, {}},
        {{0, 0}, 64, {0, 0}},  // the next report starts afresh
    };
    for (const Case& c : cases) send(c.report);
    for (const Case& c : cases) {
        const HidReadResult result = read(c.bufferSize);
        ASSERT_EQ(result.status, HidReadStatus::Report);
        EXPECT_EQ(lastReport(result), c.expected);
    }
    EXPECT_EQ(m_reader->wakeUps(), cases.size());
}

TEST_F(HidrawReaderTest, CancelFromAnotherThreadEndsABlockedReadForGood) {
    HidReadResult blocked;
    std::thread reader([&] { blocked = read(); });
    letItBlock();
    m_reader->cancel();
    reader.join();
    EXPECT_EQ(blocked.status, HidReadStatus::Cancelled);

    // A cancelled reader stays so, even with a report waiting.
    send({0, 241});
    EXPECT_EQ(read().status, HidReadStatus::Cancelled);
    m_reader->cancel();
    EXPECT_EQ(read().status, HidReadStatus::Cancelled);
}

TEST_F(HidrawReaderTest, ClosedPeerIsRemovalOnceQueuedReportsAreRead) {
    send({0, 241});
    send({0, 0});
    closePeer();
    EXPECT_EQ(lastReport(read()), (Bytes{0, 241}));
    EXPECT_EQ(lastReport(read()), (Bytes{0, 0}));
    EXPECT_EQ(read().status, HidReadStatus::Gone);
    EXPECT_EQ(read().status, HidReadStatus::Gone);
}

TEST_F(HidrawReaderTest, PeerClosingDuringABlockedReadIsRemoval) {
    HidReadResult blocked;
    std::thread reader([&] { blocked = read(); });
    letItBlock();
    closePeer();
    reader.join();
    EXPECT_EQ(blocked.status, HidReadStatus::Gone);
}

void ignoreSignal(int) {}

TEST_F(HidrawReaderTest, InterruptedWaitGoesOnWaiting) {
    struct sigaction action {};
    struct sigaction previous {};
    action.sa_handler = ignoreSignal;  // no SA_RESTART: the wait ends with EINTR
    ASSERT_EQ(::sigaction(SIGUSR1, &action, &previous), 0);
    HidReadResult blocked;
    std::thread reader([&] { blocked = read(); });
    letItBlock();
    ::pthread_kill(reader.native_handle(), SIGUSR1);
    letItBlock();
    send({0, 242});
    reader.join();
    ::sigaction(SIGUSR1, &previous, nullptr);
    ASSERT_EQ(blocked.status, HidReadStatus::Report);
    EXPECT_EQ(lastReport(blocked), (Bytes{0, 242}));
}

// The reading thread wakes once per report and once for the cancel, never while idle.
TEST_F(HidrawReaderTest, IdleReaderNeverWakesUp) {
    std::atomic<int> reports{0};
    std::atomic<int> passes{0};
    std::thread reader([&] {
        Bytes buffer(64);
        for (;;) {
            const HidReadResult result = m_reader->read(buffer);
            passes.fetch_add(1);
            if (result.status != HidReadStatus::Report) break;
            reports.fetch_add(1);
        }
    });
    const auto waitForReports = [&](int count) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (reports.load() < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_EQ(reports.load(), count);
    };

    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(m_reader->wakeUps(), 0u);
    for (int i = 1; i <= 3; ++i) {
        send({0, static_cast<std::uint8_t>(240 + i)});
        waitForReports(i);
    }
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(m_reader->wakeUps(), 3u);
    m_reader->cancel();
    reader.join();
    EXPECT_EQ(passes.load(), 4);
    EXPECT_EQ(m_reader->wakeUps(), 4u);
}

TEST(HidrawReaderOpen, OpensTheNodeAtThePathForReading) {
    EXPECT_EQ(HidrawReader::open("/nonexistent/hidraw0"), nullptr);
    EXPECT_EQ(HidrawReader::adopt(-1), nullptr);
    // /dev/null reads as an immediate end of file, as a node reads once its device has gone.
    const auto reader = HidrawReader::open("/dev/null");
    ASSERT_NE(reader, nullptr);
    std::uint8_t byte = 0;
    EXPECT_EQ(reader->read(std::span(&byte, 1)).status, HidReadStatus::Gone);
}

}  // namespace
}  // namespace torvane
