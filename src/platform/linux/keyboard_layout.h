#pragma once

#include <string>
#include <string_view>

#include "platform/linux/uinput_injector.h"

namespace torvane {

// The names that select an XKB keymap; an empty name takes XKB's default (the US layout).
struct KeyboardLayoutNames {
    std::string model;
    std::string layout;  // "fr", or several ("fr,us"): the first is the one typed with
    std::string variant;
    std::string options;
    bool operator==(const KeyboardLayoutNames&) const = default;
};

// Reads layout names from a keyboard settings file: shell-style assignments (XKBLAYOUT="fr", as
// in /etc/default/keyboard and /etc/vconsole.conf) or an X server InputClass section
// (Option "XkbLayout" "fr", as systemd-localed writes 00-keyboard.conf). Other lines are skipped.
KeyboardLayoutNames parseKeyboardSettings(std::string_view text);

// The layout the session types with: $XKB_DEFAULT_LAYOUT (with $XKB_DEFAULT_VARIANT, _MODEL and
// _OPTIONS) when set, else the first of the system's keyboard settings files that names a
// layout, else none. A layout chosen only in a desktop's own settings is not seen.
KeyboardLayoutNames sessionKeyboardLayout();

// Where the first layout of `names` types the character of each character key of the key table
// (letters, digits, punctuation): the Linux key code of the key whose first level gives the
// key's keysym, where that is not already the key's own position; 0 elsewhere. All 0 when the
// keymap cannot be compiled (no XKB data, an unknown layout).
KeyPositions keyPositionsOf(const KeyboardLayoutNames& names);

}  // namespace torvane
