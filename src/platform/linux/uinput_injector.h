#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

#include "engine/input_injector.h"
#include "platform/linux/uinput_device.h"

namespace torvane {

// The Linux key code a virtual key's character is typed with on some keyboard layout, indexed by
// virtual key; 0 where the layout has no key of its own for it (the key table's position is used).
using KeyPositions = std::array<std::uint16_t, 256>;

// Injects key and mouse-button events through a virtual input device (uinput), which reaches
// every program of the seat: X11, Wayland and the text console alike. Each event is one EV_KEY
// write followed by its SYN_REPORT.
//
// The kernel sees key positions. keyEvent sends a virtual key at the position of its Linux key
// code in the key table (base/key_table.h), the key's place on a US keyboard, which is where a
// recorded macro's keys were pressed. shortcutKeyEvent sends the position that types the key's
// character on the session's layout (`shortcutPositions`), so that the engine's Ctrl+A selects
// all on an AZERTY keyboard too. Media keys act on their press alone: their press is sent as a
// whole keystroke and their release is dropped, or the kernel would take a second press of a key
// it still holds down for a repeat and drop it. Keys without a Linux code are dropped.
//
// Every call takes the injector's guard, so the engine thread and the UI thread may both use it.
// Failures are silent.
class UinputInjector final : public InputInjector {
  public:
    explicit UinputInjector(std::unique_ptr<UinputDevice> device,
                            const KeyPositions& shortcutPositions = {});

    void keyEvent(std::uint8_t virtualKey, std::uint8_t scanCode, std::uint32_t flags) override;
    void shortcutKeyEvent(std::uint8_t virtualKey, std::uint8_t scanCode,
                          std::uint32_t flags) override;
    void mouseButtonEvent(std::uint32_t flags) override;
    // The PC scan code of the key: its Linux key code where that is its set-1 scan code (codes
    // 1..88), 0 otherwise.
    std::uint8_t scanCodeOf(std::uint8_t virtualKey) override;

  private:
    void sendKey(std::uint8_t virtualKey, std::uint16_t linuxKeyCode, std::uint32_t flags);
    void write(std::uint16_t code, std::int32_t value);

    std::mutex m_mutex;  // guards the device's event stream
    std::unique_ptr<UinputDevice> m_device;
    KeyPositions m_shortcutPositions;
};

}  // namespace torvane
