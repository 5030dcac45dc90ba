#include "base/key_table.h"

#include <array>

#include "base/virtual_keys.h"

namespace torvane {

namespace {

// One row per virtual key, in ascending order: the virtual key, its Linux key code (the number
// of input-event-codes.h, named in the comment), its X keysym (named in the comment), its
// display name and, where set, the extended-key flag.
constexpr KeyTableEntry kKeys[] = {
    {kVkBack, 14 /* KEY_BACKSPACE */, 0xFF08 /* BackSpace */, u"BACK"},
    {kVkTab, 15 /* KEY_TAB */, 0xFF09 /* Tab */, u"TAB"},
    {kVkClear, 355 /* KEY_CLEAR */, 0xFF0B /* Clear */, u"CLEAR"},
    {kVkReturn, 28 /* KEY_ENTER */, 0xFF0D /* Return */, u"RETURN"},
    {kVkShift, 42 /* KEY_LEFTSHIFT */, 0xFFE1 /* Shift_L */, u"SHIFT"},
    {kVkControl, 29 /* KEY_LEFTCTRL */, 0xFFE3 /* Control_L */, u"CONTROL"},
    {kVkMenu, 56 /* KEY_LEFTALT */, 0xFFE9 /* Alt_L */, u"MENU"},
    {kVkPause, 119 /* KEY_PAUSE */, 0xFF13 /* Pause */, u"PAUSE"},
    {kVkCapital, 58 /* KEY_CAPSLOCK */, 0xFFE5 /* Caps_Lock */, u"CAPITAL"},
    {kVkKana, 122 /* KEY_HANGEUL */, 0, u"KANA"},
    {kVkJunja, 0, 0, u"JUNJA"},
    {kVkFinal, 0, 0, u"FINAL"},
    {kVkHanja, 123 /* KEY_HANJA */, 0, u"HANJA"},
    {kVkEscape, 1 /* KEY_ESC */, 0xFF1B /* Escape */, u"ESCAPE"},
    {kVkConvert, 92 /* KEY_HENKAN */, 0, u"CONVERT"},
    {kVkNonConvert, 94 /* KEY_MUHENKAN */, 0, u"NONCONVERT"},
    {kVkAccept, 0, 0, u"ACCEPT"},
    {kVkModeChange, 0, 0, u"MODECHANGE"},
    {kVkSpace, 57 /* KEY_SPACE */, 0x20 /* space */, u"SPACE"},
    {kVkPrior, 104 /* KEY_PAGEUP */, 0xFF55 /* Prior */, u"PRIOR", true},
    {kVkNext, 109 /* KEY_PAGEDOWN */, 0xFF56 /* Next */, u"NEXT", true},
    {kVkEnd, 107 /* KEY_END */, 0xFF57 /* End */, u"END", true},
    {kVkHome, 102 /* KEY_HOME */, 0xFF50 /* Home */, u"HOME", true},
    {kVkLeft, 105 /* KEY_LEFT */, 0xFF51 /* Left */, u"LEFT", true},
    {kVkUp, 103 /* KEY_UP */, 0xFF52 /* Up */, u"UP", true},
    {kVkRight, 106 /* KEY_RIGHT */, 0xFF53 /* Right */, u"RIGHT", true},
    {kVkDown, 108 /* KEY_DOWN */, 0xFF54 /* Down */, u"DOWN", true},
    {kVkSelect, 353 /* KEY_SELECT */, 0xFF60 /* Select */, u"SELECT"},
    {kVkPrint, 210 /* KEY_PRINT */, 0xFF61 /* Print */, u"PRINT"},
    {kVkExecute, 0, 0xFF62 /* Execute */, u"EXECUTE"},
    {kVkSnapshot, 99 /* KEY_SYSRQ */, 0xFF61 /* Print */, u"SNAPSHOT", true},
    {kVkInsert, 110 /* KEY_INSERT */, 0xFF63 /* Insert */, u"INSERT", true},
    {kVkDelete, 111 /* KEY_DELETE */, 0xFFFF /* Delete */, u"DELETE", true},
    {kVkHelp, 138 /* KEY_HELP */, 0xFF6A /* Help */, u"HELP"},
    {kVk0, 11 /* KEY_0 */, 0x30 /* 0 */, u"0"},
    {kVk1, 2 /* KEY_1 */, 0x31 /* 1 */, u"1"},
    {kVk2, 3 /* KEY_2 */, 0x32 /* 2 */, u"2"},
    {kVk3, 4 /* KEY_3 */, 0x33 /* 3 */, u"3"},
    {kVk4, 5 /* KEY_4 */, 0x34 /* 4 */, u"4"},
    {kVk5, 6 /* KEY_5 */, 0x35 /* 5 */, u"5"},
    {kVk6, 7 /* KEY_6 */, 0x36 /* 6 */, u"6"},
    {kVk7, 8 /* KEY_7 */, 0x37 /* 7 */, u"7"},
    {kVk8, 9 /* KEY_8 */, 0x38 /* 8 */, u"8"},
    {kVk9, 10 /* KEY_9 */, 0x39 /* 9 */, u"9"},
    {kVkA, 30 /* KEY_A */, 0x61 /* a */, u"A"},
    {kVkB, 48 /* KEY_B */, 0x62 /* b */, u"B"},
    {kVkC, 46 /* KEY_C */, 0x63 /* c */, u"C"},
    {kVkD, 32 /* KEY_D */, 0x64 /* d */, u"D"},
    {kVkE, 18 /* KEY_E */, 0x65 /* e */, u"E"},
    {kVkF, 33 /* KEY_F */, 0x66 /* f */, u"F"},
    {kVkG, 34 /* KEY_G */, 0x67 /* g */, u"G"},
    {kVkH, 35 /* KEY_H */, 0x68 /* h */, u"H"},
    {kVkI, 23 /* KEY_I */, 0x69 /* i */, u"I"},
    {kVkJ, 36 /* KEY_J */, 0x6A /* j */, u"J"},
    {kVkK, 37 /* KEY_K */, 0x6B /* k */, u"K"},
    {kVkL, 38 /* KEY_L */, 0x6C /* l */, u"L"},
    {kVkM, 50 /* KEY_M */, 0x6D /* m */, u"M"},
    {kVkN, 49 /* KEY_N */, 0x6E /* n */, u"N"},
    {kVkO, 24 /* KEY_O */, 0x6F /* o */, u"O"},
    {kVkP, 25 /* KEY_P */, 0x70 /* p */, u"P"},
    {kVkQ, 16 /* KEY_Q */, 0x71 /* q */, u"Q"},
    {kVkR, 19 /* KEY_R */, 0x72 /* r */, u"R"},
    {kVkS, 31 /* KEY_S */, 0x73 /* s */, u"S"},
    {kVkT, 20 /* KEY_T */, 0x74 /* t */, u"T"},
    {kVkU, 22 /* KEY_U */, 0x75 /* u */, u"U"},
    {kVkV, 47 /* KEY_V */, 0x76 /* v */, u"V"},
    {kVkW, 17 /* KEY_W */, 0x77 /* w */, u"W"},
    {kVkX, 45 /* KEY_X */, 0x78 /* x */, u"X"},
    {kVkY, 21 /* KEY_Y */, 0x79 /* y */, u"Y"},
    {kVkZ, 44 /* KEY_Z */, 0x7A /* z */, u"Z"},
    {kVkLWin, 125 /* KEY_LEFTMETA */, 0xFFEB /* Super_L */, u"LWIN", true},
    {kVkRWin, 126 /* KEY_RIGHTMETA */, 0xFFEC /* Super_R */, u"RWIN"},
    {kVkApps, 127 /* KEY_COMPOSE */, 0xFF67 /* Menu */, u"APPS", true},
    {kVkSleep, 142 /* KEY_SLEEP */, 0x1008FF2F /* XF86Sleep */, u"SLEEP"},
    {kVkNumpad0, 82 /* KEY_KP0 */, 0xFFB0 /* KP_0 */, u"NUMPAD0"},
    {kVkNumpad1, 79 /* KEY_KP1 */, 0xFFB1 /* KP_1 */, u"NUMPAD1"},
    {kVkNumpad2, 80 /* KEY_KP2 */, 0xFFB2 /* KP_2 */, u"NUMPAD2"},
    {kVkNumpad3, 81 /* KEY_KP3 */, 0xFFB3 /* KP_3 */, u"NUMPAD3"},
    {kVkNumpad4, 75 /* KEY_KP4 */, 0xFFB4 /* KP_4 */, u"NUMPAD4"},
    {kVkNumpad5, 76 /* KEY_KP5 */, 0xFFB5 /* KP_5 */, u"NUMPAD5"},
    {kVkNumpad6, 77 /* KEY_KP6 */, 0xFFB6 /* KP_6 */, u"NUMPAD6"},
    {kVkNumpad7, 71 /* KEY_KP7 */, 0xFFB7 /* KP_7 */, u"NUMPAD7"},
    {kVkNumpad8, 72 /* KEY_KP8 */, 0xFFB8 /* KP_8 */, u"NUMPAD8"},
    {kVkNumpad9, 73 /* KEY_KP9 */, 0xFFB9 /* KP_9 */, u"NUMPAD9"},
    {kVkMultiply, 55 /* KEY_KPASTERISK */, 0xFFAA /* KP_Multiply */, u"MULTIPLY"},
    {kVkAdd, 78 /* KEY_KPPLUS */, 0xFFAB /* KP_Add */, u"ADD"},
    {kVkSeparator, 121 /* KEY_KPCOMMA */, 0xFFAC /* KP_Separator */, u"SEPARATOR"},
    {kVkSubtract, 74 /* KEY_KPMINUS */, 0xFFAD /* KP_Subtract */, u"SUBTRACT"},
    {kVkDecimal, 83 /* KEY_KPDOT */, 0xFFAE /* KP_Decimal */, u"DECIMAL"},
    {kVkDivide, 98 /* KEY_KPSLASH */, 0xFFAF /* KP_Divide */, u"DIVIDE", true},
    {kVkF1, 59 /* KEY_F1 */, 0xFFBE /* F1 */, u"F1"},
    {kVkF2, 60 /* KEY_F2 */, 0xFFBF /* F2 */, u"F2"},
    {kVkF3, 61 /* KEY_F3 */, 0xFFC0 /* F3 */, u"F3"},
    {kVkF4, 62 /* KEY_F4 */, 0xFFC1 /* F4 */, u"F4"},
    {kVkF5, 63 /* KEY_F5 */, 0xFFC2 /* F5 */, u"F5"},
    {kVkF6, 64 /* KEY_F6 */, 0xFFC3 /* F6 */, u"F6"},
    {kVkF7, 65 /* KEY_F7 */, 0xFFC4 /* F7 */, u"F7"},
    {kVkF8, 66 /* KEY_F8 */, 0xFFC5 /* F8 */, u"F8"},
    {kVkF9, 67 /* KEY_F9 */, 0xFFC6 /* F9 */, u"F9"},
    {kVkF10, 68 /* KEY_F10 */, 0xFFC7 /* F10 */, u"F10"},
    {kVkF11, 87 /* KEY_F11 */, 0xFFC8 /* F11 */, u"F11"},
    {kVkF12, 88 /* KEY_F12 */, 0xFFC9 /* F12 */, u"F12"},
    {kVkF13, 183 /* KEY_F13 */, 0xFFCA /* F13 */, u"F13"},
    {kVkF14, 184 /* KEY_F14 */, 0xFFCB /* F14 */, u"F14"},
    {kVkF15, 185 /* KEY_F15 */, 0xFFCC /* F15 */, u"F15"},
    {kVkF16, 186 /* KEY_F16 */, 0xFFCD /* F16 */, u"F16"},
    {kVkF17, 187 /* KEY_F17 */, 0xFFCE /* F17 */, u"F17"},
    {kVkF18, 188 /* KEY_F18 */, 0xFFCF /* F18 */, u"F18"},
    {kVkF19, 189 /* KEY_F19 */, 0xFFD0 /* F19 */, u"F19"},
    {kVkF20, 190 /* KEY_F20 */, 0xFFD1 /* F20 */, u"F20"},
    {kVkF21, 191 /* KEY_F21 */, 0xFFD2 /* F21 */, u"F21"},
    {kVkF22, 192 /* KEY_F22 */, 0xFFD3 /* F22 */, u"F22"},
    {kVkF23, 193 /* KEY_F23 */, 0xFFD4 /* F23 */, u"F23"},
    {kVkF24, 194 /* KEY_F24 */, 0xFFD5 /* F24 */, u"F24"},
    {kVkNumLock, 69 /* KEY_NUMLOCK */, 0xFF7F /* Num_Lock */, u"NUMLOCK", true},
    {kVkScroll, 70 /* KEY_SCROLLLOCK */, 0xFF14 /* Scroll_Lock */, u"SCROLL"},
    {kVkLShift, 42 /* KEY_LEFTSHIFT */, 0xFFE1 /* Shift_L */, u"LSHIFT"},
    {kVkRShift, 54 /* KEY_RIGHTSHIFT */, 0xFFE2 /* Shift_R */, u"RSHIFT", true},
    {kVkLControl, 29 /* KEY_LEFTCTRL */, 0xFFE3 /* Control_L */, u"LCONTROL"},
    {kVkRControl, 97 /* KEY_RIGHTCTRL */, 0xFFE4 /* Control_R */, u"RCONTROL", true},
    {kVkLMenu, 56 /* KEY_LEFTALT */, 0xFFE9 /* Alt_L */, u"LMENU"},
    {kVkRMenu, 100 /* KEY_RIGHTALT */, 0xFFEA /* Alt_R */, u"RMENU", true},
    {kVkBrowserBack, 158 /* KEY_BACK */, 0x1008FF26 /* XF86Back */, {}},
    {kVkBrowserForward, 159 /* KEY_FORWARD */, 0x1008FF27 /* XF86Forward */, {}},
    {kVkBrowserRefresh, 173 /* KEY_REFRESH */, 0x1008FF29 /* XF86Refresh */, {}},
    {kVkBrowserStop, 128 /* KEY_STOP */, 0x1008FF28 /* XF86Stop */, {}},
    {kVkBrowserSearch, 217 /* KEY_SEARCH */, 0x1008FF1B /* XF86Search */, {}},
    {kVkBrowserFavorites, 156 /* KEY_BOOKMARKS */, 0x1008FF30 /* XF86Favorites */, {}},
    {kVkBrowserHome, 172 /* KEY_HOMEPAGE */, 0x1008FF18 /* XF86HomePage */, {}},
    {kVkVolumeMute, 113 /* KEY_MUTE */, 0x1008FF12 /* XF86AudioMute */, {}},
    {kVkVolumeDown, 114 /* KEY_VOLUMEDOWN */, 0x1008FF11 /* XF86AudioLowerVolume */, {}},
    {kVkVolumeUp, 115 /* KEY_VOLUMEUP */, 0x1008FF13 /* XF86AudioRaiseVolume */, {}},
    {kVkMediaNextTrack, 163 /* KEY_NEXTSONG */, 0x1008FF17 /* XF86AudioNext */, {}},
    {kVkMediaPrevTrack, 165 /* KEY_PREVIOUSSONG */, 0x1008FF16 /* XF86AudioPrev */, {}},
    {kVkMediaStop, 166 /* KEY_STOPCD */, 0x1008FF15 /* XF86AudioStop */, {}},
    {kVkMediaPlayPause, 164 /* KEY_PLAYPAUSE */, 0x1008FF14 /* XF86AudioPlay */, {}},
    {kVkLaunchMail, 155 /* KEY_MAIL */, 0x1008FF19 /* XF86Mail */, {}},
    {kVkLaunchMediaSelect, 226 /* KEY_MEDIA */, 0x1008FF32 /* XF86AudioMedia */, {}},
    {kVkLaunchApp1, 157 /* KEY_COMPUTER */, 0x1008FF33 /* XF86MyComputer */, {}},
    {kVkLaunchApp2, 140 /* KEY_CALC */, 0x1008FF1D /* XF86Calculator */, {}},
    {kVkOem1, 39 /* KEY_SEMICOLON */, 0x3B /* semicolon */, u";:"},
    {kVkOemPlus, 13 /* KEY_EQUAL */, 0x3D /* equal */, u"+"},
    {kVkOemComma, 51 /* KEY_COMMA */, 0x2C /* comma */, u","},
    {kVkOemMinus, 12 /* KEY_MINUS */, 0x2D /* minus */, u"-"},
    {kVkOemPeriod, 52 /* KEY_DOT */, 0x2E /* period */, u"."},
    {kVkOem2, 53 /* KEY_SLASH */, 0x2F /* slash */, u"/?"},
    {kVkOem3, 41 /* KEY_GRAVE */, 0x60 /* grave */, u"`~"},
    {kVkOem4, 26 /* KEY_LEFTBRACE */, 0x5B /* bracketleft */, u"[{"},
    {kVkOem5, 43 /* KEY_BACKSLASH */, 0x5C /* backslash */, u"\\|"},
    {kVkOem6, 27 /* KEY_RIGHTBRACE */, 0x5D /* bracketright */, u"]}"},
    {kVkOem7, 40 /* KEY_APOSTROPHE */, 0x27 /* apostrophe */, u" ' "},
    {kVkOem102, 86 /* KEY_102ND */, 0x3C /* less */, {}},
};

constexpr bool ascending() {
    for (std::size_t i = 1; i < std::size(kKeys); ++i) {
        if (kKeys[i - 1].virtualKey >= kKeys[i].virtualKey) return false;
    }
    return true;
}
static_assert(ascending(), "one row per virtual key, in ascending order");

// Linux key codes without a virtual key of their own, read as the key that has the same role.
struct LinuxAlias {
    std::uint16_t linuxKeyCode;
    std::uint8_t virtualKey;
};
constexpr LinuxAlias kLinuxAliases[] = {
    {96 /* KEY_KPENTER */, kVkReturn},
};

// The side-less modifiers share their Linux key code with the left-hand key, which is the one a
// Linux key code reads as.
constexpr bool isSidelessModifier(std::uint8_t virtualKey) {
    return virtualKey == kVkShift || virtualKey == kVkControl || virtualKey == kVkMenu;
}

constexpr std::size_t kLinuxKeyCodeLimit = 0x300;  // KEY_MAX + 1
constexpr std::int16_t kNone = -1;

constexpr std::array<std::int16_t, 256> makeRowOfVirtualKey() {
    std::array<std::int16_t, 256> rows{};
    rows.fill(kNone);
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        rows[kKeys[i].virtualKey] = static_cast<std::int16_t>(i);
    }
    return rows;
}
constexpr std::array<std::int16_t, 256> kRowOfVirtualKey = makeRowOfVirtualKey();

constexpr std::array<std::int16_t, kLinuxKeyCodeLimit> makeVirtualKeyOfLinuxCode() {
    std::array<std::int16_t, kLinuxKeyCodeLimit> keys{};
    keys.fill(kNone);
    for (const KeyTableEntry& key : kKeys) {
        if (key.linuxKeyCode != 0 && !isSidelessModifier(key.virtualKey)) {
            keys[key.linuxKeyCode] = key.virtualKey;
        }
    }
    for (const LinuxAlias& alias : kLinuxAliases) keys[alias.linuxKeyCode] = alias.virtualKey;
    return keys;
}
constexpr std::array<std::int16_t, kLinuxKeyCodeLimit> kVirtualKeyOfLinuxCode =
    makeVirtualKeyOfLinuxCode();

}  // namespace

std::span<const KeyTableEntry> keyTable() {
    return kKeys;
}

const KeyTableEntry* keyTableEntryOf(std::uint8_t virtualKey) {
    const std::int16_t row = kRowOfVirtualKey[virtualKey];
    return row == kNone ? nullptr : &kKeys[static_cast<std::size_t>(row)];
}

std::uint16_t linuxKeyCodeOfVirtualKey(std::uint8_t virtualKey) {
    const KeyTableEntry* key = keyTableEntryOf(virtualKey);
    return key ? key->linuxKeyCode : 0;
}

std::optional<std::uint8_t> virtualKeyOfLinuxKeyCode(std::uint16_t linuxKeyCode) {
    if (linuxKeyCode >= kLinuxKeyCodeLimit) return std::nullopt;
    const std::int16_t key = kVirtualKeyOfLinuxCode[linuxKeyCode];
    if (key == kNone) return std::nullopt;
    return static_cast<std::uint8_t>(key);
}

std::uint32_t keysymOfVirtualKey(std::uint8_t virtualKey) {
    const KeyTableEntry* key = keyTableEntryOf(virtualKey);
    return key ? key->keysym : 0;
}

bool isExtendedVirtualKey(std::uint8_t virtualKey) {
    const KeyTableEntry* key = keyTableEntryOf(virtualKey);
    return key != nullptr && key->extended;
}

}  // namespace torvane
