/*
 * Tests two parts of the Linux keyboard layout code. parseKeyboardSettings reads model, layout,
 * variant and options from settings text written either as NAME=value lines or as Section/Option
 * blocks. keyPositionsOf maps the virtual key of a shortcut letter to the Linux key code where the
 * named layout types that letter. Each test walks a table of cases and prints the failing input.
 */
#include "platform/linux/keyboard_layout.h"

#include <gtest/gtest.h>
#include <linux/input.h>

#include "base/virtual_keys.h"

namespace torvane {
namespace {

TEST(KeyboardLayoutTest, SettingsFilesOfBothShapes) {
    struct Case {
        const char* text;
        KeyboardLayoutNames expected;
    };
    // The second case shows that the KEYMAP line is ignored and a trailing CR is dropped from a
    // value. The last case shows that a line without '=', an empty name, an Option with no value
    // and a commented-out line are all skipped, and that a single-quoted value loses its quotes.
    // Empty text gives all-empty names.
    const Case cases[] = {
        {"# KEYBOARD CONFIGURATION FILE\nXKBMODEL=\"pc105\"\nXKBLAYOUT=\"fr\"\nXKBVARIANT=\"\"\n"
         "XKBOPTIONS=\"\"\nBACKSPACE=\"guess\"\n",
         {"pc105", "fr", "", ""}},
        {"KEYMAP=de-latin1\nXKBLAYOUT=de\nXKBVARIANT=nodeadkeys\r\n", {"", "de", "nodeadkeys", ""}},
        {"Section \"InputClass\"\n        Identifier \"system-keyboard\"\n"
         "        MatchIsKeyboard \"on\"\n        Option \"XkbLayout\" \"fr,us\"\n"
         "        Option \"XkbOptions\" \"grp:alt_shift_toggle\"\nEndSection\n",
         {"", "fr,us", "", "grp:alt_shift_toggle"}},
        {"", {}},
        {"XKBLAYOUT\n= \nOption \"XkbLayout\"\n#XKBLAYOUT=\"ru\"\nXKBLAYOUT='be'",
         {"", "be", "", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseKeyboardSettings(c.text), c.expected) << c.text;
    }
}

// Needs the XKB data files (xkb-data).
TEST(KeyboardLayoutTest, LettersOfTheShortcutsWhereTheLayoutTypesThem) {
    struct Case {
        KeyboardLayoutNames names;
        // Each pair is a virtual key and the Linux key code it must map to; 0 means the key keeps
        // its own position.
        std::vector<std::pair<std::uint8_t, std::uint16_t>> moved;  // every other key: 0
    };
    // On fr, A/Q and Z/W swap and M lands on KEY_SEMICOLON. Dvorak moves C to KEY_I and V to
    // KEY_DOT. US, empty names and an unknown layout name leave every key at 0.
    const Case cases[] = {
        {{"", "us", "", ""}, {}},
        {{}, {}},
        {{"pc105", "fr", "", ""},
         {{kVkA, KEY_Q}, {kVkQ, KEY_A}, {kVkZ, KEY_W}, {kVkW, KEY_Z}, {kVkM, KEY_SEMICOLON}}},
        {{"", "de", "", ""}, {{kVkZ, KEY_Y}, {kVkY, KEY_Z}}},
        {{"", "us", "dvorak", ""},
         {{kVkA, 0}, {kVkC, KEY_I}, {kVkV, KEY_DOT}, {kVkZ, KEY_SLASH}, {kVkF4, 0}}},
        // Letters the layout does not type on its first level keep their own position.
        {{"", "ru", "", ""}, {{kVkA, 0}, {kVkC, 0}, {kVkF4, 0}}},
        {{"", "no-such-layout", "", ""}, {}},
    };
    for (const Case& c : cases) {
        const KeyPositions positions = keyPositionsOf(c.names);
        for (const auto& [virtualKey, position] : c.moved) {
            EXPECT_EQ(positions[virtualKey], position)
                << c.names.layout << "/" << c.names.variant << " key " << int{virtualKey};
        }
        // Modifier, function and Escape keys must stay at 0 in every case, whatever the layout.
        for (const std::uint8_t unmoved : {kVkControl, kVkMenu, kVkF4, kVkEscape}) {
            EXPECT_EQ(positions[unmoved], 0) << c.names.layout << " key " << int{unmoved};
        }
        // A case with no moved keys must give an all-zero table, which means no key is remapped.
        if (c.moved.empty()) {
            for (std::size_t key = 0; key < positions.size(); ++key) {
                EXPECT_EQ(positions[key], 0) << c.names.layout << " key " << key;
            }
        }
    }
}

}  // namespace
}  // namespace torvane
