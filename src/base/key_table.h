#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace torvane {

// What one Windows virtual key is on the other sides of the program: the Linux input-event key
// code a uinput device sends for it, the X keysym the XTest injector types for it, its display
// name in the macro event list, and whether Windows injects it as an extended key.
struct KeyTableEntry {
    std::uint8_t virtualKey = 0;
    std::uint16_t linuxKeyCode = 0;  // KEY_* of the Linux input events; 0: the key has none
    std::uint32_t keysym = 0;        // X keysym (OEM keys as on the US layout); 0: none
    std::u16string_view name;        // the macro step's key name; empty: the key has none
    bool extended = false;           // injected with the extended-key flag
    bool operator==(const KeyTableEntry&) const = default;
};

// Every virtual key the program knows, one row each, in ascending order.
std::span<const KeyTableEntry> keyTable();

// The row of a virtual key; null when the table has none.
const KeyTableEntry* keyTableEntryOf(std::uint8_t virtualKey);

// The Linux key code of a virtual key; 0 when it has none. The side-less modifiers
// (kVkShift, kVkControl, kVkMenu) give the code of their left-hand key.
std::uint16_t linuxKeyCodeOfVirtualKey(std::uint8_t virtualKey);

// The virtual key of a Linux key code; nullopt when no key of the table has it. Each code has one
// virtual key: a modifier reads as its left- or right-hand key (kVkLShift, never kVkShift), as a
// low-level keyboard hook reports it, and the numeric pad's Enter, which has no key of its own,
// reads as kVkReturn.
std::optional<std::uint8_t> virtualKeyOfLinuxKeyCode(std::uint16_t linuxKeyCode);

// The X keysym of a virtual key; 0 when it has none.
std::uint32_t keysymOfVirtualKey(std::uint8_t virtualKey);

// Whether Windows injects a virtual key with the extended-key flag: the navigation block, Print
// Screen, the left Windows and Applications keys, numeric-pad divide, Num Lock and the right
// Shift, Ctrl and Alt keys.
bool isExtendedVirtualKey(std::uint8_t virtualKey);

}  // namespace torvane
