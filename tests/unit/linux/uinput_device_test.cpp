/*
 * Builds the real uinput virtual device and opens its event node through libevdev as an ordinary
 * reader would. It then checks the device's name and the key, button and relative-axis codes it
 * advertises. Key and button changes are sent through UinputInjector and must be read back in
 * order. ReadEvent with PrintTo makes events comparable and readable in failure output, and
 * EventReader owns the descriptor and the libevdev handle of the node.
 */
#include "platform/linux/uinput_device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <libevdev/libevdev.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "base/virtual_keys.h"
#include "platform/linux/uinput_injector.h"

namespace torvane {
namespace {

using namespace std::chrono_literals;

struct ReadEvent {
    unsigned int type;
    unsigned int code;
    int value;
    bool operator==(const ReadEvent&) const = default;
};

// gtest finds this overload by argument lookup and uses it to print mismatched events as {type,
// code, value}.
void PrintTo(const ReadEvent& event, std::ostream* out) {
    *out << "{" << event.type << ", " << event.code << ", " << event.value << "}";
}

// Reads the events of an event node with libevdev, as the desktop's input stack does.
class EventReader {
  public:
    explicit EventReader(const std::string& node) {
        // A non-blocking open makes libevdev_next_event return -EAGAIN instead of blocking, so
        // read() can wait with its own timeout. When libevdev setup fails, m_device is reset so
        // device() reports nullptr and the test can retry.
        m_fd = ::open(node.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd >= 0 && libevdev_new_from_fd(m_fd, &m_device) != 0) m_device = nullptr;
    }
    ~EventReader() {
        // libevdev does not own the descriptor, so the handle is freed and the descriptor is
        // closed separately.
        if (m_device != nullptr) libevdev_free(m_device);
        if (m_fd >= 0) ::close(m_fd);
    }
    libevdev* device() const { return m_device; }

    // The events up to `count`, or fewer when none arrives for a while.
    std::vector<ReadEvent> read(std::size_t count) {
        std::vector<ReadEvent> events;
        while (events.size() < count) {
            input_event event{};
            // A timeout or any status other than success or -EAGAIN ends the loop and returns what
            // was read. A missing event then shows up as a short vector instead of a hang.
            const int rc = libevdev_next_event(m_device, LIBEVDEV_READ_FLAG_NORMAL, &event);
            if (rc == LIBEVDEV_READ_STATUS_SUCCESS) {
                events.push_back({event.type, event.code, event.value});
            } else if (rc == -EAGAIN) {
                pollfd ready{m_fd, POLLIN, 0};
                // The wait lasts up to 2000 ms for more input before giving up.
                if (::poll(&ready, 1, 2000) <= 0) break;
            } else {
                break;
            }
        }
        return events;
    }

  private:
    int m_fd = -1;
    libevdev* m_device = nullptr;
};

// Creates the real virtual device and reads back what the injector sends. Machines without a
// writable /dev/uinput (CI containers) skip it.
TEST(UinputDeviceTest, TheVirtualDeviceDeliversTheInjectedKeysAndClicks) {
    LibevdevUinputDevice::Created created = LibevdevUinputDevice::create();
    if (!created.device) {
        GTEST_SKIP() << "no virtual input device can be made here (" << created.error
                     << "): the uinput device is not tested on this machine";
    }
    const std::string node = created.device->devnode();
    if (node.empty()) GTEST_SKIP() << "the system does not name the device's event node";
    // udev may still be setting the node up.
    auto reader = std::make_unique<EventReader>(node);
    // The node is retried up to 50 times at 20 ms intervals, about one second, with a new reader
    // each time.
    for (int attempt = 0; attempt < 50 && reader->device() == nullptr; ++attempt) {
        std::this_thread::sleep_for(20ms);
        reader = std::make_unique<EventReader>(node);
    }
    ASSERT_NE(reader->device(), nullptr) << "cannot read " << node;

    libevdev* device = reader->device();
    // The device must carry the injector's name and must advertise keyboard keys, F24, a media key
    // and all five mouse buttons, because a reader only passes on codes the device declares.
    EXPECT_STREQ(libevdev_get_name(device), LibevdevUinputDevice::kDeviceName);
    for (const unsigned int code : {KEY_A, KEY_LEFTCTRL, KEY_F24, KEY_MUTE, BTN_LEFT, BTN_RIGHT,
                                    BTN_MIDDLE, BTN_SIDE, BTN_EXTRA}) {
        EXPECT_TRUE(libevdev_has_event_code(device, EV_KEY, code)) << code;
    }
    EXPECT_TRUE(libevdev_has_event_code(device, EV_REL, REL_X));
    EXPECT_TRUE(libevdev_has_event_code(device, EV_REL, REL_Y));

    UinputInjector injector(std::move(created.device));
    injector.keyEvent(kVkControl, 0, 0);
    // The shortcut path is used for C, and C must still come out as KEY_C.
    injector.shortcutKeyEvent(kVkC, 0, 0);
    injector.shortcutKeyEvent(kVkC, 0, kKeyEventKeyUp);
    injector.keyEvent(kVkControl, 0, kKeyEventKeyUp);
    injector.mouseButtonEvent(kMouseMiddleDown);
    injector.mouseButtonEvent(kMouseMiddleUp);

    // Each of the six changes is followed by its own SYN_REPORT, so twelve events are expected.
    const ReadEvent syn{EV_SYN, SYN_REPORT, 0};
    const std::vector<ReadEvent> expected{
        {EV_KEY, KEY_LEFTCTRL, 1}, syn, {EV_KEY, KEY_C, 1},      syn, {EV_KEY, KEY_C, 0},      syn,
        {EV_KEY, KEY_LEFTCTRL, 0}, syn, {EV_KEY, BTN_MIDDLE, 1}, syn, {EV_KEY, BTN_MIDDLE, 0}, syn,
    };
    EXPECT_EQ(reader->read(expected.size()), expected);
}

}  // namespace
}  // namespace torvane
