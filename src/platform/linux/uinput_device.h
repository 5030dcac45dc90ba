#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct libevdev_uinput;

namespace torvane {

// The event stream of one virtual input device: what the uinput injector writes, so that the
// order of its key, button and report events can be checked without /dev/uinput.
class UinputDevice {
  public:
    virtual ~UinputDevice() = default;
    // Writes one input event (EV_KEY, EV_SYN, ... with its code and value); false when the
    // kernel refused it.
    virtual bool writeEvent(std::uint16_t type, std::uint16_t code, std::int32_t value) = 0;
};

// A virtual keyboard and pointer created through /dev/uinput with libevdev: every key of the
// program's key table, the left, right, middle, side and extra buttons and relative X and Y axes,
// so that the desktop treats it as both a keyboard and a mouse. The kernel removes the device,
// releasing whatever it still holds down, when this object goes. Thread-compatible: the caller
// serialises writes.
class LibevdevUinputDevice final : public UinputDevice {
  public:
    // The device, or why it could not be made (a line that names the node and the reason).
    struct Created {
        std::unique_ptr<LibevdevUinputDevice> device;
        std::string error;
    };
    static Created create(const char* uinputPath = kDefaultPath);
    ~LibevdevUinputDevice() override;
    LibevdevUinputDevice(const LibevdevUinputDevice&) = delete;
    LibevdevUinputDevice& operator=(const LibevdevUinputDevice&) = delete;

    bool writeEvent(std::uint16_t type, std::uint16_t code, std::int32_t value) override;
    // The device's event node (/dev/input/eventN); empty when the system does not say.
    std::string devnode() const;

    static constexpr const char* kDefaultPath = "/dev/uinput";
    // The name the device shows to the desktop (libinput list-devices, /proc/bus/input/devices).
    static constexpr const char* kDeviceName = "Torvane GMouse virtual input";

  private:
    LibevdevUinputDevice(libevdev_uinput* device, int fd) : m_device(device), m_fd(fd) {}
    libevdev_uinput* m_device;
    int m_fd;
};

}  // namespace torvane
