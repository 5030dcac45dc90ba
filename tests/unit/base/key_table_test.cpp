#include "base/key_table.h"

#include <gtest/gtest.h>

#include <map>

#include "base/virtual_keys.h"

namespace torvane {
namespace {

// The keys the driver engine presses itself, the keys of the shipped macros, and the keys
// whose scan code macro playback fixes, with their Linux key codes as input-event-codes.h
// numbers them.
TEST(KeyTableTest, KeysThePlayerAndTheDefaultMacrosUseMapBothWays) {
    struct Case {
        std::uint8_t virtualKey;
        std::uint16_t linuxKeyCode;
        std::uint8_t readBack;  // the virtual key the Linux code reads as
    };
    const Case cases[] = {
        {kVkControl, 29, kVkLControl},
        {kVkMenu, 56, kVkLMenu},
        {kVkShift, 42, kVkLShift},
        {kVkLControl, 29, kVkLControl},
        {kVkLMenu, 56, kVkLMenu},
        {kVkLShift, 42, kVkLShift},
        {kVkRControl, 97, kVkRControl},
        {kVkRMenu, 100, kVkRMenu},
        {kVkRShift, 54, kVkRShift},
        {kVkVolumeMute, 113, kVkVolumeMute},
        {kVkA, 30, kVkA},
        {kVkC, 46, kVkC},
        {kVkV, 47, kVkV},
        {kVkZ, 44, kVkZ},
        {kVkF4, 62, kVkF4},
        {kVkEscape, 1, kVkEscape},
        {kVkReturn, 28, kVkReturn},
        {kVkSnapshot, 99, kVkSnapshot},
        {kVkPause, 119, kVkPause},
        {kVkLWin, 125, kVkLWin},
        {kVkF10, 68, kVkF10},
        {kVk0, 11, kVk0},
        {kVk1, 2, kVk1},
        {kVkF24, 194, kVkF24},
        {kVkNumpad0, 82, kVkNumpad0},
        {kVkDivide, 98, kVkDivide},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(linuxKeyCodeOfVirtualKey(c.virtualKey), c.linuxKeyCode)
            << "virtual key " << int{c.virtualKey};
        EXPECT_EQ(virtualKeyOfLinuxKeyCode(c.linuxKeyCode), c.readBack)
            << "Linux key " << c.linuxKeyCode;
    }
    // The numeric pad's Enter has no virtual key of its own.
    EXPECT_EQ(virtualKeyOfLinuxKeyCode(96), kVkReturn);
}

TEST(KeyTableTest, EveryLinuxCodeReadsBackAsItsOneKey) {
    // Two rows share a Linux code only where a side-less modifier stands for its left-hand key.
    const std::map<std::uint8_t, std::uint8_t> sideless{
        {kVkShift, kVkLShift}, {kVkControl, kVkLControl}, {kVkMenu, kVkLMenu}};
    std::map<std::uint16_t, std::uint8_t> owner;
    for (const KeyTableEntry& key : keyTable()) {
        EXPECT_EQ(keyTableEntryOf(key.virtualKey), &key);
        if (key.linuxKeyCode == 0) continue;
        const auto found = sideless.find(key.virtualKey);
        const std::uint8_t expected = found == sideless.end() ? key.virtualKey : found->second;
        EXPECT_EQ(virtualKeyOfLinuxKeyCode(key.linuxKeyCode), expected)
            << "virtual key " << int{key.virtualKey};
        if (found == sideless.end()) {
            const auto [at, fresh] = owner.emplace(key.linuxKeyCode, key.virtualKey);
            EXPECT_TRUE(fresh) << "Linux key " << key.linuxKeyCode << " has virtual keys "
                               << int{at->second} << " and " << int{key.virtualKey};
        }
    }
    // Codes of no key, and codes past the last Linux key code, read as nothing.
    EXPECT_EQ(virtualKeyOfLinuxKeyCode(0), std::nullopt);
    EXPECT_EQ(virtualKeyOfLinuxKeyCode(84), std::nullopt);
    EXPECT_EQ(virtualKeyOfLinuxKeyCode(0x2FF), std::nullopt);
    EXPECT_EQ(virtualKeyOfLinuxKeyCode(0xFFFF), std::nullopt);
}

TEST(KeyTableTest, KeysOutsideTheTableHaveNothing) {
    for (const std::uint8_t key : {0, 7, 58, 136, 239, 240, 255}) {
        EXPECT_EQ(keyTableEntryOf(key), nullptr) << int{key};
        EXPECT_EQ(linuxKeyCodeOfVirtualKey(key), 0) << int{key};
        EXPECT_EQ(keysymOfVirtualKey(key), 0u) << int{key};
        EXPECT_FALSE(isExtendedVirtualKey(key)) << int{key};
    }
}

}  // namespace
}  // namespace torvane
