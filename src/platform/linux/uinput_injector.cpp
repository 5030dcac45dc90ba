/*
 * Maps the engine's key and mouse-button calls to Linux key and button codes, and writes each one
 * on the owned device. keyEvent takes the code from the key table. shortcutKeyEvent prefers the
 * layout position and falls back to the key table. Both go through sendKey, which drops keys
 * without a code and turns press-alone keys into a full keystroke. Every write happens under
 * m_mutex as an EV_KEY followed by a SYN_REPORT.
 */
#include "platform/linux/uinput_injector.h"

#include <linux/input.h>

#include "base/key_table.h"

namespace torvane {

namespace {

// Linux key codes 1..88 are the PC scan codes of set 1.
constexpr std::uint16_t kLastScanCodeKey = 88;

// EV_KEY values. The kernel's autorepeat value 2 is never sent.
constexpr std::int32_t kRelease = 0;
constexpr std::int32_t kPress = 1;

}  // namespace

UinputInjector::UinputInjector(std::unique_ptr<UinputDevice> device,
                               const KeyPositions& shortcutPositions)
    : m_device(std::move(device)), m_shortcutPositions(shortcutPositions) {}

void UinputInjector::keyEvent(std::uint8_t virtualKey, std::uint8_t /*scanCode*/,
                              std::uint32_t flags) {
    // The scan code is unused: the kernel takes only key codes.
    sendKey(virtualKey, linuxKeyCodeOfVirtualKey(virtualKey), flags);
}

void UinputInjector::shortcutKeyEvent(std::uint8_t virtualKey, std::uint8_t /*scanCode*/,
                                      std::uint32_t flags) {
    // A uint8_t index always falls inside the 256 entries.
    const std::uint16_t position = m_shortcutPositions[virtualKey];
    sendKey(virtualKey, position != 0 ? position : linuxKeyCodeOfVirtualKey(virtualKey), flags);
}

void UinputInjector::sendKey(std::uint8_t virtualKey, std::uint16_t linuxKeyCode,
                             std::uint32_t flags) {
    // Checked before taking the lock: a key with no code sends nothing.
    if (linuxKeyCode == 0) return;
    const bool release = (flags & kKeyEventKeyUp) != 0;
    std::lock_guard lock(m_mutex);
    // Both halves of the keystroke are written under one lock, so no other thread's event lands
    // between them.
    if (actsOnPressAlone(virtualKey)) {
        if (release) return;
        write(linuxKeyCode, kPress);
        write(linuxKeyCode, kRelease);
        return;
    }
    write(linuxKeyCode, release ? kRelease : kPress);
}

void UinputInjector::mouseButtonEvent(std::uint32_t flags) {
    std::uint16_t button = 0;
    std::int32_t value = kPress;
    // flags are matched whole: a combination of bits, or any other button, reaches default and
    // sends nothing.
    switch (flags) {
        case kMouseLeftDown:
            button = BTN_LEFT;
            break;
        case kMouseLeftUp:
            button = BTN_LEFT, value = kRelease;
            break;
        case kMouseRightDown:
            button = BTN_RIGHT;
            break;
        case kMouseRightUp:
            button = BTN_RIGHT, value = kRelease;
            break;
        case kMouseMiddleDown:
            button = BTN_MIDDLE;
            break;
        case kMouseMiddleUp:
            button = BTN_MIDDLE, value = kRelease;
            break;
        default:
            return;
    }
    std::lock_guard lock(m_mutex);
    write(button, value);
}

std::uint8_t UinputInjector::scanCodeOf(std::uint8_t virtualKey) {
    const std::uint16_t code = linuxKeyCodeOfVirtualKey(virtualKey);
    // For example, code 30 gives 30, while code 100 (above 88) gives 0.
    return code <= kLastScanCodeKey ? static_cast<std::uint8_t>(code) : 0;
}

void UinputInjector::write(std::uint16_t code, std::int32_t value) {
    // Each key or button change is a report of its own: readers act on the SYN_REPORT.
    if (m_device->writeEvent(EV_KEY, code, value)) m_device->writeEvent(EV_SYN, SYN_REPORT, 0);
}

}  // namespace torvane
