/*
 * Names the one-byte Windows virtual-key codes, grouped by kind in ascending order. The gaps
 * between groups are codes that no constant here names, such as 0x3A..0x40 and 0xC1..0xDA. The
 * digits and letters equal their ASCII codes, and the numeric-pad and function keys form
 * consecutive runs, so arithmetic on those codes works.
 */
#pragma once

#include <cstdint>

namespace torvane {

// Windows virtual-key codes: the key codes of macro steps and of every key the program presses.
// Named after the platform's VK_ constants. base/key_table.h says what each one is on Linux and X.

// Editing and control keys.
inline constexpr std::uint8_t kVkBack = 0x08;
inline constexpr std::uint8_t kVkTab = 0x09;
inline constexpr std::uint8_t kVkClear = 0x0C;
// This one code stands for both Enter keys; no constant below names a numeric-pad Enter.
inline constexpr std::uint8_t kVkReturn = 0x0D;  // Enter
// The side-less modifiers 0x10..0x12 sit apart from their sided forms 0xA0..0xA5. A key read back
// from a Linux code is the sided form, so code that checks a read-back key must test the sided
// codes.
inline constexpr std::uint8_t kVkShift = 0x10;
inline constexpr std::uint8_t kVkControl = 0x11;
inline constexpr std::uint8_t kVkMenu = 0x12;  // Alt
inline constexpr std::uint8_t kVkPause = 0x13;
inline constexpr std::uint8_t kVkCapital = 0x14;  // Caps Lock
// Kana through Hanja and Convert through ModeChange are the input-method keys of Asian layouts.
inline constexpr std::uint8_t kVkKana = 0x15;     // also Hangul
inline constexpr std::uint8_t kVkJunja = 0x17;
inline constexpr std::uint8_t kVkFinal = 0x18;
inline constexpr std::uint8_t kVkHanja = 0x19;
inline constexpr std::uint8_t kVkEscape = 0x1B;
inline constexpr std::uint8_t kVkConvert = 0x1C;
inline constexpr std::uint8_t kVkNonConvert = 0x1D;
inline constexpr std::uint8_t kVkAccept = 0x1E;
inline constexpr std::uint8_t kVkModeChange = 0x1F;
// Equals the ASCII space, just as the digits and letters below equal their characters.
inline constexpr std::uint8_t kVkSpace = 0x20;
// Page Up through Down, together with kVkInsert and kVkDelete, form the navigation block that is
// injected with the extended-key flag.
inline constexpr std::uint8_t kVkPrior = 0x21;  // Page Up
inline constexpr std::uint8_t kVkNext = 0x22;   // Page Down
inline constexpr std::uint8_t kVkEnd = 0x23;
inline constexpr std::uint8_t kVkHome = 0x24;
inline constexpr std::uint8_t kVkLeft = 0x25;
inline constexpr std::uint8_t kVkUp = 0x26;
inline constexpr std::uint8_t kVkRight = 0x27;
inline constexpr std::uint8_t kVkDown = 0x28;
inline constexpr std::uint8_t kVkSelect = 0x29;
// kVkPrint and kVkExecute are not the Print Screen key, which is kVkSnapshot.
inline constexpr std::uint8_t kVkPrint = 0x2A;
inline constexpr std::uint8_t kVkExecute = 0x2B;
inline constexpr std::uint8_t kVkSnapshot = 0x2C;  // Print Screen
inline constexpr std::uint8_t kVkInsert = 0x2D;
inline constexpr std::uint8_t kVkDelete = 0x2E;
inline constexpr std::uint8_t kVkHelp = 0x2F;

// Digits and letters: their ASCII codes.
inline constexpr std::uint8_t kVk0 = 0x30;
// kVk0 + n is the key of digit n; for example, kVk0 + 7 = 0x37 = kVk7.
inline constexpr std::uint8_t kVk1 = 0x31;
inline constexpr std::uint8_t kVk2 = 0x32;
inline constexpr std::uint8_t kVk3 = 0x33;
inline constexpr std::uint8_t kVk4 = 0x34;
inline constexpr std::uint8_t kVk5 = 0x35;
inline constexpr std::uint8_t kVk6 = 0x36;
inline constexpr std::uint8_t kVk7 = 0x37;
inline constexpr std::uint8_t kVk8 = 0x38;
inline constexpr std::uint8_t kVk9 = 0x39;
// Letters use the upper-case ASCII codes. Lower-case 'a' is 0x61, which is kVkNumpad1, so a
// lower-case character read as a key names a numeric-pad key instead.
inline constexpr std::uint8_t kVkA = 0x41;
inline constexpr std::uint8_t kVkB = 0x42;
inline constexpr std::uint8_t kVkC = 0x43;
inline constexpr std::uint8_t kVkD = 0x44;
inline constexpr std::uint8_t kVkE = 0x45;
inline constexpr std::uint8_t kVkF = 0x46;
inline constexpr std::uint8_t kVkG = 0x47;
inline constexpr std::uint8_t kVkH = 0x48;
inline constexpr std::uint8_t kVkI = 0x49;
inline constexpr std::uint8_t kVkJ = 0x4A;
inline constexpr std::uint8_t kVkK = 0x4B;
inline constexpr std::uint8_t kVkL = 0x4C;
inline constexpr std::uint8_t kVkM = 0x4D;
inline constexpr std::uint8_t kVkN = 0x4E;
inline constexpr std::uint8_t kVkO = 0x4F;
inline constexpr std::uint8_t kVkP = 0x50;
inline constexpr std::uint8_t kVkQ = 0x51;
inline constexpr std::uint8_t kVkR = 0x52;
inline constexpr std::uint8_t kVkS = 0x53;
inline constexpr std::uint8_t kVkT = 0x54;
inline constexpr std::uint8_t kVkU = 0x55;
inline constexpr std::uint8_t kVkV = 0x56;
inline constexpr std::uint8_t kVkW = 0x57;
inline constexpr std::uint8_t kVkX = 0x58;
inline constexpr std::uint8_t kVkY = 0x59;
inline constexpr std::uint8_t kVkZ = 0x5A;

// Windows keys, numeric pad and function keys.
inline constexpr std::uint8_t kVkLWin = 0x5B;  // left Windows key
inline constexpr std::uint8_t kVkRWin = 0x5C;  // right Windows key
inline constexpr std::uint8_t kVkApps = 0x5D;  // Applications (menu) key
inline constexpr std::uint8_t kVkSleep = 0x5F;
// kVkNumpad0 + n is numeric-pad digit n (0x60..0x69); the pad's operators follow at 0x6A..0x6F.
inline constexpr std::uint8_t kVkNumpad0 = 0x60;
inline constexpr std::uint8_t kVkNumpad1 = 0x61;
inline constexpr std::uint8_t kVkNumpad2 = 0x62;
inline constexpr std::uint8_t kVkNumpad3 = 0x63;
inline constexpr std::uint8_t kVkNumpad4 = 0x64;
inline constexpr std::uint8_t kVkNumpad5 = 0x65;
inline constexpr std::uint8_t kVkNumpad6 = 0x66;
inline constexpr std::uint8_t kVkNumpad7 = 0x67;
inline constexpr std::uint8_t kVkNumpad8 = 0x68;
inline constexpr std::uint8_t kVkNumpad9 = 0x69;
inline constexpr std::uint8_t kVkMultiply = 0x6A;
inline constexpr std::uint8_t kVkAdd = 0x6B;
inline constexpr std::uint8_t kVkSeparator = 0x6C;  // numeric-pad separator
inline constexpr std::uint8_t kVkSubtract = 0x6D;
inline constexpr std::uint8_t kVkDecimal = 0x6E;  // numeric-pad decimal point
// Divide is the numeric-pad key injected with the extended-key flag; the other pad operators are
// not.
inline constexpr std::uint8_t kVkDivide = 0x6F;
// The function keys run without a gap: kVkF1 + (n - 1) is Fn, so F12 = 0x70 + 11 = 0x7B and F24 =
// 0x87.
inline constexpr std::uint8_t kVkF1 = 0x70;
inline constexpr std::uint8_t kVkF2 = 0x71;
inline constexpr std::uint8_t kVkF3 = 0x72;
inline constexpr std::uint8_t kVkF4 = 0x73;
inline constexpr std::uint8_t kVkF5 = 0x74;
inline constexpr std::uint8_t kVkF6 = 0x75;
inline constexpr std::uint8_t kVkF7 = 0x76;
inline constexpr std::uint8_t kVkF8 = 0x77;
inline constexpr std::uint8_t kVkF9 = 0x78;
inline constexpr std::uint8_t kVkF10 = 0x79;
inline constexpr std::uint8_t kVkF11 = 0x7A;
inline constexpr std::uint8_t kVkF12 = 0x7B;
inline constexpr std::uint8_t kVkF13 = 0x7C;
inline constexpr std::uint8_t kVkF14 = 0x7D;
inline constexpr std::uint8_t kVkF15 = 0x7E;
inline constexpr std::uint8_t kVkF16 = 0x7F;
inline constexpr std::uint8_t kVkF17 = 0x80;
inline constexpr std::uint8_t kVkF18 = 0x81;
inline constexpr std::uint8_t kVkF19 = 0x82;
inline constexpr std::uint8_t kVkF20 = 0x83;
inline constexpr std::uint8_t kVkF21 = 0x84;
inline constexpr std::uint8_t kVkF22 = 0x85;
inline constexpr std::uint8_t kVkF23 = 0x86;
inline constexpr std::uint8_t kVkF24 = 0x87;
// Num Lock is injected as an extended key; Scroll Lock is not.
inline constexpr std::uint8_t kVkNumLock = 0x90;
inline constexpr std::uint8_t kVkScroll = 0x91;  // Scroll Lock

// Left and right modifiers, as a low-level keyboard hook reports them.
inline constexpr std::uint8_t kVkLShift = 0xA0;
// Each right-hand code is its left-hand code plus one (Shift 0xA0/0xA1, Control 0xA2/0xA3, Alt
// 0xA4/0xA5). Only the right-hand three are injected with the extended-key flag.
inline constexpr std::uint8_t kVkRShift = 0xA1;
inline constexpr std::uint8_t kVkLControl = 0xA2;
inline constexpr std::uint8_t kVkRControl = 0xA3;
inline constexpr std::uint8_t kVkLMenu = 0xA4;  // left Alt
inline constexpr std::uint8_t kVkRMenu = 0xA5;  // right Alt

// Browser, media and launch keys.
inline constexpr std::uint8_t kVkBrowserBack = 0xA6;
// The browser, volume, media and launch codes run without a gap from 0xA6 to 0xB7.
inline constexpr std::uint8_t kVkBrowserForward = 0xA7;
inline constexpr std::uint8_t kVkBrowserRefresh = 0xA8;
inline constexpr std::uint8_t kVkBrowserStop = 0xA9;
inline constexpr std::uint8_t kVkBrowserSearch = 0xAA;
inline constexpr std::uint8_t kVkBrowserFavorites = 0xAB;
inline constexpr std::uint8_t kVkBrowserHome = 0xAC;
inline constexpr std::uint8_t kVkVolumeMute = 0xAD;
inline constexpr std::uint8_t kVkVolumeDown = 0xAE;
inline constexpr std::uint8_t kVkVolumeUp = 0xAF;
inline constexpr std::uint8_t kVkMediaNextTrack = 0xB0;
inline constexpr std::uint8_t kVkMediaPrevTrack = 0xB1;
inline constexpr std::uint8_t kVkMediaStop = 0xB2;
inline constexpr std::uint8_t kVkMediaPlayPause = 0xB3;
inline constexpr std::uint8_t kVkLaunchMail = 0xB4;
inline constexpr std::uint8_t kVkLaunchMediaSelect = 0xB5;
inline constexpr std::uint8_t kVkLaunchApp1 = 0xB6;  // My Computer
inline constexpr std::uint8_t kVkLaunchApp2 = 0xB7;  // Calculator

// Punctuation keys, as on the US layout.
inline constexpr std::uint8_t kVkOem1 = 0xBA;       // ;:
// The OEM codes name key positions. The characters noted are what those positions carry on the US
// layout; other layouts put other characters there.
inline constexpr std::uint8_t kVkOemPlus = 0xBB;    // =+
inline constexpr std::uint8_t kVkOemComma = 0xBC;   // ,<
inline constexpr std::uint8_t kVkOemMinus = 0xBD;   // -_
inline constexpr std::uint8_t kVkOemPeriod = 0xBE;  // .>
inline constexpr std::uint8_t kVkOem2 = 0xBF;       // /?
inline constexpr std::uint8_t kVkOem3 = 0xC0;       // `~
// kVkOem1..kVkOem7 are not consecutive: Oem2 and Oem3 follow the comma-to-period run, and
// Oem4..Oem7 start at 0xDB.
inline constexpr std::uint8_t kVkOem4 = 0xDB;       // [{
inline constexpr std::uint8_t kVkOem5 = 0xDC;       // \|
inline constexpr std::uint8_t kVkOem6 = 0xDD;       // ]}
inline constexpr std::uint8_t kVkOem7 = 0xDE;       // '"
// Sits between left Shift and Z on ISO keyboards; a US keyboard has no such key.
inline constexpr std::uint8_t kVkOem102 = 0xE2;     // the extra <> key of ISO keyboards

}  // namespace torvane
