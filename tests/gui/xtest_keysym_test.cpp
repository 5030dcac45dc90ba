// The XTest injector types each virtual key as its keysym from the key table. These are the
// keysyms spelled with the X headers' own names, so a slip in the table's numbers shows here.
#if TORVANE_X11_AVAILABLE
#include <X11/XF86keysym.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <array>

#include "base/key_table.h"

namespace torvane {
namespace {

// Builds the table of expected keysyms, indexed by virtual key. Entries not set here stay zero, so
// keysymOfVirtualKey must also give 0 for every such key.
std::array<unsigned long, 256> expectedKeysyms() {
    std::array<unsigned long, 256> map{};
    map[0x08] = XK_BackSpace;
    map[0x09] = XK_Tab;
    map[0x0C] = XK_Clear;
    map[0x0D] = XK_Return;
    // The generic Shift, Control and Alt keys give the left keysyms, the same as 0xA0, 0xA2 and
    // 0xA4 below.
    map[0x10] = XK_Shift_L;
    map[0x11] = XK_Control_L;
    map[0x12] = XK_Alt_L;
    map[0x13] = XK_Pause;
    map[0x14] = XK_Caps_Lock;
    map[0x1B] = XK_Escape;
    map[0x20] = XK_space;
    map[0x21] = XK_Prior;
    map[0x22] = XK_Next;
    map[0x23] = XK_End;
    map[0x24] = XK_Home;
    map[0x25] = XK_Left;
    map[0x26] = XK_Up;
    map[0x27] = XK_Right;
    map[0x28] = XK_Down;
    map[0x29] = XK_Select;
    map[0x2A] = XK_Print;
    map[0x2B] = XK_Execute;
    // Both 0x2A and 0x2C are expected to give XK_Print.
    map[0x2C] = XK_Print;
    map[0x2D] = XK_Insert;
    map[0x2E] = XK_Delete;
    map[0x2F] = XK_Help;
    // Relies on the X headers numbering XK_0 to XK_9 consecutively.
    for (int i = 0; i < 10; ++i) map[static_cast<std::size_t>(0x30 + i)] = XK_0 + i;
    // Letter keys give the lowercase keysyms, XK_a to XK_z, never the uppercase ones.
    for (int i = 0; i < 26; ++i) map[static_cast<std::size_t>(0x41 + i)] = XK_a + i;
    map[0x5B] = XK_Super_L;
    map[0x5C] = XK_Super_R;
    map[0x5D] = XK_Menu;
    map[0x5F] = XF86XK_Sleep;
    // Keypad digits 0x60 to 0x69 give XK_KP_0 to XK_KP_9 in order.
    for (int i = 0; i < 10; ++i) map[static_cast<std::size_t>(0x60 + i)] = XK_KP_0 + i;
    map[0x6A] = XK_KP_Multiply;
    map[0x6B] = XK_KP_Add;
    map[0x6C] = XK_KP_Separator;
    map[0x6D] = XK_KP_Subtract;
    map[0x6E] = XK_KP_Decimal;
    map[0x6F] = XK_KP_Divide;
    // Twenty-four function keys: 0x70 gives F1 and 0x87 gives F24.
    for (int i = 0; i < 24; ++i) map[static_cast<std::size_t>(0x70 + i)] = XK_F1 + i;
    map[0x90] = XK_Num_Lock;
    map[0x91] = XK_Scroll_Lock;
    map[0xA0] = XK_Shift_L;
    map[0xA1] = XK_Shift_R;
    map[0xA2] = XK_Control_L;
    map[0xA3] = XK_Control_R;
    map[0xA4] = XK_Alt_L;
    map[0xA5] = XK_Alt_R;
    // Browser, media and launch keys have no core keysym and use the XF86 ones instead.
    map[0xA6] = XF86XK_Back;
    map[0xA7] = XF86XK_Forward;
    map[0xA8] = XF86XK_Refresh;
    map[0xA9] = XF86XK_Stop;
    map[0xAA] = XF86XK_Search;
    map[0xAB] = XF86XK_Favorites;
    map[0xAC] = XF86XK_HomePage;
    map[0xAD] = XF86XK_AudioMute;
    map[0xAE] = XF86XK_AudioLowerVolume;
    map[0xAF] = XF86XK_AudioRaiseVolume;
    map[0xB0] = XF86XK_AudioNext;
    map[0xB1] = XF86XK_AudioPrev;
    map[0xB2] = XF86XK_AudioStop;
    map[0xB3] = XF86XK_AudioPlay;
    map[0xB4] = XF86XK_Mail;
    map[0xB5] = XF86XK_AudioMedia;
    map[0xB6] = XF86XK_MyComputer;
    map[0xB7] = XF86XK_Calculator;
    // Punctuation keys give the unshifted symbol of each key.
    map[0xBA] = XK_semicolon;
    map[0xBB] = XK_equal;
    map[0xBC] = XK_comma;
    map[0xBD] = XK_minus;
    map[0xBE] = XK_period;
    map[0xBF] = XK_slash;
    map[0xC0] = XK_grave;
    map[0xDB] = XK_bracketleft;
    map[0xDC] = XK_backslash;
    map[0xDD] = XK_bracketright;
    map[0xDE] = XK_apostrophe;
    map[0xE2] = XK_less;
    return map;
}

TEST(XTestKeysymTest, EveryVirtualKeyTypesTheKeysymOfTheXHeaders) {
    const std::array<unsigned long, 256> expected = expectedKeysyms();
    // Checks all 256 key values, set or not, and names the failing key in the message.
    for (int key = 0; key < 256; ++key) {
        EXPECT_EQ(keysymOfVirtualKey(static_cast<std::uint8_t>(key)),
                  expected[static_cast<std::size_t>(key)])
            << "virtual key " << key;
    }
}

}  // namespace
}  // namespace torvane
#endif
