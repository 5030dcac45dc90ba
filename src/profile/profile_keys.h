#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "profile/mouse_config.h"

namespace torvane {

// How the text of a profile key becomes its field.
enum class ProfileValueKind {
    Int32,       // kept whole (K<n>, DPI_LEVEL, WHEEL_STATUS, MACRO_MODE2)
    Low8Bits,    // the low 8 bits (DPI_SET<n>, LED_STATUS, DPI_SPEED)
    EnableFlag,  // 1 for any nonzero value, else 0 (DPI_SET_EN<n>)
};

// Which field of a MouseConfig a key holds.
enum class ProfileField {
    ButtonFunction,
    DpiLevel,
    WheelMode,
    MacroRepeatWhileHeld,
    DpiSetting,
    DpiLevelEnabled,
    LedMode,
    PointerSpeed
};

// One key of a profile section.
struct ProfileKey {
    std::string_view name;
    ProfileField field;
    int index;             // button slot 1..7 or DPI stage 0..3; 0 for the others
    std::size_t maxUnits;  // characters of the value that are read: 4, or 9 for DPI_SET(_EN)<n>
    ProfileValueKind kind;
};

inline constexpr std::size_t kProfileKeyCount = 20;

// The keys of a profile section, in the order the program writes them: K1..K7, DPI_LEVEL,
// WHEEL_STATUS, MACRO_MODE2, DPI_SET1, DPI_SET_EN1, .. DPI_SET4, DPI_SET_EN4, LED_STATUS,
// DPI_SPEED.
const std::array<ProfileKey, kProfileKeyCount>& profileKeys();

// The key of that name, matched without regard to ASCII letter case as the file does.
const ProfileKey* findProfileKey(std::string_view name);

// The field value that the text of `key` in a profile file gives: the text cut to
// key.maxUnits characters, read with the C decimal conversion (leading white space, a sign,
// digits up to the first other character; no digits give 0), then kept whole, cut to its low 8
// bits or made a 0/1 flag.
std::int32_t profileValueOf(const ProfileKey& key, std::u16string_view text);

// The field of `config` that `key` holds, and setting it (the value as profileValueOf gives it).
std::int32_t profileField(const MouseConfig& config, const ProfileKey& key);
void setProfileField(MouseConfig& config, const ProfileKey& key, std::int32_t value);

// The text the program writes for the field of `key` ("%d"; enable flags as 0 or 1).
std::string profileValueText(const MouseConfig& config, const ProfileKey& key);

// A "KEY=VALUE" word for setting one field from outside (the command line). The value must be a
// plain decimal number ("%d") that the file keeps as it is: a value that reading would change
// (12345 for K1, 300 for DPI_SET1, 7 for DPI_SET_EN1) is refused rather than stored as
// something else.
struct ProfileAssignment {
    enum class Error { None, NoEquals, UnknownKey, NotANumber, NotKept };
    Error error = Error::None;
    const ProfileKey* key = nullptr;
    std::int32_t value = 0;
    // One line for the user when the word is refused.
    std::string message;
};
ProfileAssignment parseProfileAssignment(std::string_view word);

}  // namespace torvane
