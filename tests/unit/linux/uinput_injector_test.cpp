/*
 * Tests UinputInjector against RecordingDevice, which stores each written event instead of sending
 * it to the kernel. Each key or button change must come out as one EV_KEY event followed by a
 * SYN_REPORT. Keys with no Linux code, mouse flags naming no single change and refused writes must
 * produce nothing. The injector gets AZERTY positions to show that keyEvent keeps US positions
 * while shortcutKeyEvent follows the layout, and scanCodeOf is checked against PC set-1 scan
 * codes.
 */
#include "platform/linux/uinput_injector.h"

#include <gtest/gtest.h>
#include <linux/input.h>

#include <functional>
#include <vector>

#include "base/virtual_keys.h"

namespace torvane {
namespace {

struct Written {
    std::uint16_t type;
    std::uint16_t code;
    std::int32_t value;
    bool operator==(const Written&) const = default;
};

void PrintTo(const Written& event, std::ostream* out) {
    *out << "{" << event.type << ", " << event.code << ", " << event.value << "}";
}

// Records what the injector writes; can be told to refuse key events, as a device the kernel
// has dropped does.
class RecordingDevice : public UinputDevice {
  public:
    explicit RecordingDevice(std::vector<Written>& written) : m_written(written) {}
    // The refusal is checked before recording, so a refused event never appears in the list. A
    // false return is how the injector learns that the write failed.
    bool writeEvent(std::uint16_t type, std::uint16_t code, std::int32_t value) override {
        if (refuseKeys && type == EV_KEY) return false;
        m_written.push_back({type, code, value});
        return true;
    }
    bool refuseKeys = false;

  private:
    // This refers to the test's vector, which must outlive the device the injector owns.
    std::vector<Written>& m_written;
};

constexpr Written kSyn{EV_SYN, SYN_REPORT, 0};
Written key(std::uint16_t code, std::int32_t value) {
    return {EV_KEY, code, value};
}

// The positions of an AZERTY keyboard for the letters that move: A and Q, Z and W swap.
KeyPositions azertyPositions() {
    // Value-initialised, so every key not set here is 0 and keeps its own position.
    KeyPositions positions{};
    positions[kVkA] = KEY_Q;
    positions[kVkQ] = KEY_A;
    positions[kVkZ] = KEY_W;
    positions[kVkW] = KEY_Z;
    return positions;
}

TEST(UinputInjectorTest, EachKeyOrButtonChangeIsOneEventWithItsReport) {
    struct Case {
        const char* what;
        std::function<void(UinputInjector&)> inject;
        std::vector<Written> expected;
    };
    const Case cases[] = {
        {"key press and release at the key table's position",
         [](UinputInjector& i) {
             i.keyEvent(kVkC, 0, 0);
             i.keyEvent(kVkC, 0, kKeyEventKeyUp);
         },
         {key(KEY_C, 1), kSyn, key(KEY_C, 0), kSyn}},
        {"the side-less Ctrl and Alt are the left-hand keys; right Alt keeps its side",
         [](UinputInjector& i) {
             i.keyEvent(kVkControl, 0, 0);
             i.keyEvent(kVkMenu, 0, 0);
             // The right Alt is given with its scan code and the extended flag, and must map to
             // KEY_RIGHTALT.
             i.keyEvent(kVkRMenu, 0x38, kKeyEventExtendedKey);
         },
         {key(KEY_LEFTCTRL, 1), kSyn, key(KEY_LEFTALT, 1), kSyn, key(KEY_RIGHTALT, 1), kSyn}},
        {"a media key's press is a whole keystroke, its release is dropped",
         [](UinputInjector& i) {
             // Each press writes a press and a release together. The separate release call writes
             // nothing, so three calls give two whole keystrokes.
             i.keyEvent(kVkVolumeMute, 0, 0);
             i.keyEvent(kVkVolumeMute, 0, kKeyEventKeyUp);
             i.keyEvent(kVkVolumeMute, 0, 0);
         },
         {key(KEY_MUTE, 1), kSyn, key(KEY_MUTE, 0), kSyn, key(KEY_MUTE, 1), kSyn, key(KEY_MUTE, 0),
          kSyn}},
        {"keys without a Linux key code are dropped",
         [](UinputInjector& i) {
             // Junja, 0 and 255 have no Linux key code.
             i.keyEvent(kVkJunja, 0, 0);
             i.keyEvent(0, 0, 0);
             i.keyEvent(255, 0, kKeyEventKeyUp);
         },
         {}},
        {"mouse buttons",
         [](UinputInjector& i) {
             for (const std::uint32_t flags : {kMouseLeftDown, kMouseLeftUp, kMouseRightDown,
                                               kMouseRightUp, kMouseMiddleDown, kMouseMiddleUp}) {
                 i.mouseButtonEvent(flags);
             }
         },
         {key(BTN_LEFT, 1), kSyn, key(BTN_LEFT, 0), kSyn, key(BTN_RIGHT, 1), kSyn,
          key(BTN_RIGHT, 0), kSyn, key(BTN_MIDDLE, 1), kSyn, key(BTN_MIDDLE, 0), kSyn}},
        {"mouse flags that name no single button change are dropped",
         [](UinputInjector& i) {
             i.mouseButtonEvent(0);
             // Down and up together name no single change, and 0x0080 is not a flag the injector
             // maps to a button.
             i.mouseButtonEvent(kMouseLeftDown | kMouseLeftUp);
             i.mouseButtonEvent(0x0080);
         },
         {}},
        {"a macro's key stays at its US position on an AZERTY keyboard",
         [](UinputInjector& i) {
             // keyEvent ignores the positions table, so kVkA stays KEY_A even on AZERTY.
             i.keyEvent(kVkA, 0, 0);
             i.keyEvent(kVkA, 0, kKeyEventKeyUp);
         },
         {key(KEY_A, 1), kSyn, key(KEY_A, 0), kSyn}},
        {"the engine's Ctrl+A is typed where AZERTY has the A; C and F4 do not move",
         [](UinputInjector& i) {
             i.keyEvent(kVkControl, 0, 0);
             // shortcutKeyEvent uses the table, so A is typed as KEY_Q. C and F4 are 0 in the
             // table and keep their own codes.
             i.shortcutKeyEvent(kVkA, 30, 0);
             i.shortcutKeyEvent(kVkA, 30, kKeyEventKeyUp);
             i.shortcutKeyEvent(kVkC, 46, 0);
             i.shortcutKeyEvent(kVkF4, 62, 0);
             i.keyEvent(kVkControl, 0, kKeyEventKeyUp);
         },
         {key(KEY_LEFTCTRL, 1), kSyn, key(KEY_Q, 1), kSyn, key(KEY_Q, 0), kSyn, key(KEY_C, 1), kSyn,
          key(KEY_F4, 1), kSyn, key(KEY_LEFTCTRL, 0), kSyn}},
    };
    for (const Case& c : cases) {
        std::vector<Written> written;
        // Each case gets a fresh vector and injector, so no events carry over between cases.
        UinputInjector injector(std::make_unique<RecordingDevice>(written), azertyPositions());
        c.inject(injector);
        EXPECT_EQ(written, c.expected) << c.what;
    }
}

TEST(UinputInjectorTest, NoReportFollowsARefusedEvent) {
    std::vector<Written> written;
    auto device = std::make_unique<RecordingDevice>(written);
    // Mouse buttons are EV_KEY events too, so the key and the button are both refused. No
    // SYN_REPORT may be written after a refused event.
    device->refuseKeys = true;
    UinputInjector injector(std::move(device));
    injector.keyEvent(kVkA, 0, 0);
    injector.mouseButtonEvent(kMouseLeftDown);
    EXPECT_TRUE(written.empty());
}

TEST(UinputInjectorTest, ScanCodesAreTheLinuxCodesOfThePcKeys) {
    std::vector<Written> written;
    UinputInjector injector(std::make_unique<RecordingDevice>(written));
    // Each pair is a virtual key and its expected set-1 scan code. Keys with no Linux code, or
    // whose Linux code has no set-1 scan code, give 0; Delete is expected to give 0 as well.
    const std::pair<std::uint8_t, std::uint8_t> cases[] = {
        {kVkEscape, 1},   {kVkA, 30},    {kVkC, 46},
        {kVkControl, 29}, {kVkF12, 88},  {kVkF13, 0},  // Linux code 183: no set-1 scan code
        {kVkDelete, 0},   {kVkJunja, 0}, {0, 0},
    };
    for (const auto& [virtualKey, scanCode] : cases) {
        EXPECT_EQ(injector.scanCodeOf(virtualKey), scanCode) << int{virtualKey};
    }
}

}  // namespace
}  // namespace torvane
