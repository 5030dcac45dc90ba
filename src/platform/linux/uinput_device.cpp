/*
 * Builds a libevdev description of a keyboard and pointer and creates a uinput device from it on
 * an opened node. create hands back either the device or a line of error text. The object keeps
 * the libevdev_uinput handle and the node's descriptor until it is destroyed, and writes events
 * through the handle.
 */
#include "platform/linux/uinput_device.h"

#include <fcntl.h>
#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>
#include <linux/input.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/key_table.h"

namespace torvane {

namespace {

// Enabled besides the key table, so that the device also counts as a mouse.
constexpr unsigned int kButtons[] = {BTN_LEFT, BTN_RIGHT, BTN_MIDDLE, BTN_SIDE, BTN_EXTRA};

// The caller owns the result and frees it with libevdev_free. It is null when libevdev_new fails.
libevdev* describeDevice() {
    libevdev* description = libevdev_new();
    if (description == nullptr) return nullptr;
    libevdev_set_name(description, LibevdevUinputDevice::kDeviceName);
    libevdev_set_id_bustype(description, BUS_VIRTUAL);
    libevdev_enable_event_type(description, EV_KEY);
    for (const KeyTableEntry& key : keyTable()) {
        // A code of 0 marks a key with no Linux code, which is left out.
        if (key.linuxKeyCode != 0) {
            libevdev_enable_event_code(description, EV_KEY, key.linuxKeyCode, nullptr);
        }
    }
    for (const unsigned int button : kButtons) {
        libevdev_enable_event_code(description, EV_KEY, button, nullptr);
    }
    libevdev_enable_event_type(description, EV_REL);
    libevdev_enable_event_code(description, EV_REL, REL_X, nullptr);
    libevdev_enable_event_code(description, EV_REL, REL_Y, nullptr);
    return description;
}

}  // namespace

LibevdevUinputDevice::Created LibevdevUinputDevice::create(const char* uinputPath) {
    const int fd = ::open(uinputPath, O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        // For example "cannot open /dev/uinput: Permission denied".
        return {nullptr, std::string("cannot open ") + uinputPath + ": " + std::strerror(errno)};
    }
    libevdev* description = describeDevice();
    if (description == nullptr) {
        ::close(fd);
        return {nullptr, "out of memory"};
    }
    libevdev_uinput* device = nullptr;
    const int rc = libevdev_uinput_create_from_device(description, fd, &device);
    // Freed on both paths: only the uinput handle is kept.
    libevdev_free(description);
    // rc is a negated errno, hence strerror(-rc).
    if (rc != 0) {
        ::close(fd);
        return {nullptr, std::string("cannot create a device through ") + uinputPath + ": " +
                             std::strerror(-rc)};
    }
    // The constructor is private, which std::make_unique cannot reach, so new is called here.
    return {std::unique_ptr<LibevdevUinputDevice>(new LibevdevUinputDevice(device, fd)), {}};
}

LibevdevUinputDevice::~LibevdevUinputDevice() {
    // The device is destroyed through the still-open descriptor, which is closed only after it.
    libevdev_uinput_destroy(m_device);
    ::close(m_fd);
}

bool LibevdevUinputDevice::writeEvent(std::uint16_t type, std::uint16_t code, std::int32_t value) {
    return libevdev_uinput_write_event(m_device, type, code, value) == 0;
}

std::string LibevdevUinputDevice::devnode() const {
    const char* node = libevdev_uinput_get_devnode(m_device);
    return node == nullptr ? std::string{} : std::string(node);
}

}  // namespace torvane
