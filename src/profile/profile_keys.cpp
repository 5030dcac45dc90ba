/*
 * Holds the table of the 20 profile-file keys and converts between their text and the fields of
 * MouseConfig. Each ProfileKey names a field, the array index within that field, how many
 * characters of its value are read and how the number is narrowed. Reading goes through
 * profileValueOf and then setProfileField; writing goes through profileField and profileValueText.
 * parseProfileAssignment checks a command-line KEY=VALUE against the same reading rule and refuses
 * any value that the file would not read back unchanged.
 */
#include "profile/profile_keys.h"

#include "base/text.h"

namespace torvane {

namespace {

// This is the number of characters of a value that are read back: 4 for most keys and 9 for the
// DPI value and enable keys.
constexpr std::size_t kShortValue = 4;
constexpr std::size_t kLongValue = 9;

using Field = ProfileField;
using Kind = ProfileValueKind;

// The entries are in the order writeProfile writes them. The index is the button slot (1..7) or
// the DPI stage (0..3) the key stands for, and 0 otherwise.
constexpr std::array<ProfileKey, kProfileKeyCount> kKeys{{
    {"K1", Field::ButtonFunction, 1, kShortValue, Kind::Int32},
    {"K2", Field::ButtonFunction, 2, kShortValue, Kind::Int32},
    {"K3", Field::ButtonFunction, 3, kShortValue, Kind::Int32},
    {"K4", Field::ButtonFunction, 4, kShortValue, Kind::Int32},
    {"K5", Field::ButtonFunction, 5, kShortValue, Kind::Int32},
    {"K6", Field::ButtonFunction, 6, kShortValue, Kind::Int32},
    {"K7", Field::ButtonFunction, 7, kShortValue, Kind::Int32},
    {"DPI_LEVEL", Field::DpiLevel, 0, kShortValue, Kind::Int32},
    {"WHEEL_STATUS", Field::WheelMode, 0, kShortValue, Kind::Int32},
    {"MACRO_MODE2", Field::MacroRepeatWhileHeld, 0, kShortValue, Kind::Int32},
    {"DPI_SET1", Field::DpiSetting, 0, kLongValue, Kind::Low8Bits},
    {"DPI_SET_EN1", Field::DpiLevelEnabled, 0, kLongValue, Kind::EnableFlag},
    {"DPI_SET2", Field::DpiSetting, 1, kLongValue, Kind::Low8Bits},
    {"DPI_SET_EN2", Field::DpiLevelEnabled, 1, kLongValue, Kind::EnableFlag},
    {"DPI_SET3", Field::DpiSetting, 2, kLongValue, Kind::Low8Bits},
    {"DPI_SET_EN3", Field::DpiLevelEnabled, 2, kLongValue, Kind::EnableFlag},
    {"DPI_SET4", Field::DpiSetting, 3, kLongValue, Kind::Low8Bits},
    {"DPI_SET_EN4", Field::DpiLevelEnabled, 3, kLongValue, Kind::EnableFlag},
    {"LED_STATUS", Field::LedMode, 0, kShortValue, Kind::Low8Bits},
    {"DPI_SPEED", Field::PointerSpeed, 0, kShortValue, Kind::Low8Bits},
}};

// This is used only for keys whose field is an array; the index is used directly as the subscript.
std::size_t slot(const ProfileKey& key) {
    return static_cast<std::size_t>(key.index);
}

// A plain "%d" number: an optional minus sign and digits, no leading zeros, within int32.
std::optional<std::int32_t> plainDecimal(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = text.substr(negative ? 1 : 0);
    // At most 10 digits are allowed, so the value fits in int64 before the range check below.
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    // Leading zeros are refused so the text matches what "%d" prints; "0" by itself passes.
    if (digits.size() > 1 && digits.front() == '0') return std::nullopt;
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    // "-0" is refused because "%d" never writes it. -2147483648 has 10 digits and is accepted.
    if (value < INT32_MIN || value > INT32_MAX || (negative && value == 0)) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

const std::array<ProfileKey, kProfileKeyCount>& profileKeys() {
    return kKeys;
}

const ProfileKey* findProfileKey(std::string_view name) {
    for (const ProfileKey& key : kKeys) {
        // Both names are compared in UTF-16, ignoring ASCII letter case. The pointer returned
        // points into the static table and stays valid.
        if (equalsIgnoreAsciiCase(asciiToUtf16(key.name), asciiToUtf16(name))) return &key;
    }
    return nullptr;
}

std::int32_t profileValueOf(const ProfileKey& key, std::u16string_view text) {
    // Only the first maxUnits characters count: with 4 of them, "12345" for K1 reads as 1234.
    const std::int32_t value = parseLeadingInt(text.substr(0, key.maxUnits));
    switch (key.kind) {
        case Kind::Int32:
            return value;
        case Kind::Low8Bits:
            // For example, 300 becomes 44.
            return value & 0xFF;
        case Kind::EnableFlag:
            return value != 0 ? 1 : 0;
    }
    return value;
}

std::int32_t profileField(const MouseConfig& config, const ProfileKey& key) {
    switch (key.field) {
        case Field::ButtonFunction:
            return config.buttonFunction[slot(key)];
        case Field::DpiLevel:
            return config.currentDpiLevel;
        case Field::WheelMode:
            return config.wheelMode;
        case Field::MacroRepeatWhileHeld:
            return config.macroRepeatWhileHeld;
        case Field::DpiSetting:
            return config.dpiSetting[slot(key)];
        case Field::DpiLevelEnabled:
            return config.dpiLevelEnabled[slot(key)];
        case Field::LedMode:
            return config.ledMode;
        case Field::PointerSpeed:
            return config.pointerSpeed;
    }
    return 0;
}

void setProfileField(MouseConfig& config, const ProfileKey& key, std::int32_t value) {
    // The 8-bit fields take only the low byte; the Int32 fields keep value whole.
    const auto low8 = static_cast<std::uint8_t>(value & 0xFF);
    switch (key.field) {
        case Field::ButtonFunction:
            config.buttonFunction[slot(key)] = value;
            break;
        case Field::DpiLevel:
            config.currentDpiLevel = value;
            break;
        case Field::WheelMode:
            config.wheelMode = value;
            break;
        case Field::MacroRepeatWhileHeld:
            config.macroRepeatWhileHeld = value;
            break;
        case Field::DpiSetting:
            config.dpiSetting[slot(key)] = low8;
            break;
        case Field::DpiLevelEnabled:
            // Any nonzero value becomes 1, the same rule profileValueOf applies to EnableFlag, so
            // a raw value still ends up stored as a flag.
            config.dpiLevelEnabled[slot(key)] = value != 0 ? 1 : 0;
            break;
        case Field::LedMode:
            config.ledMode = low8;
            break;
        case Field::PointerSpeed:
            config.pointerSpeed = low8;
            break;
    }
}

std::string profileValueText(const MouseConfig& config, const ProfileKey& key) {
    const std::int32_t value = profileField(config, key);
    // An enable flag is written as 0 or 1 even if its field holds some other nonzero number.
    if (key.kind == Kind::EnableFlag) return value != 0 ? "1" : "0";
    return std::to_string(value);
}

ProfileAssignment parseProfileAssignment(std::string_view word) {
    ProfileAssignment result;
    // The word is split at the first '='. Text such as "K1=5=3" leaves "5=3" as the value, which
    // plainDecimal refuses.
    const std::size_t equals = word.find('=');
    if (equals == std::string_view::npos) {
        result.error = ProfileAssignment::Error::NoEquals;
        result.message = "expected KEY=VALUE, not '" + std::string(word) + "'";
        return result;
    }
    const std::string_view name = word.substr(0, equals);
    const std::string_view text = word.substr(equals + 1);
    result.key = findProfileKey(name);
    if (result.key == nullptr) {
        result.error = ProfileAssignment::Error::UnknownKey;
        result.message = "unknown profile key '" + std::string(name) + "'";
        return result;
    }
    // plainDecimal decides what number the text means; profileValueOf then shows what the file
    // would make of the same text.
    const auto number = plainDecimal(text);
    if (!number) {
        result.error = ProfileAssignment::Error::NotANumber;
        result.message = std::string(result.key->name) + " needs a decimal number, not '" +
                         std::string(text) + "'";
        return result;
    }
    // DPI_SET1=300 reads back as 44, K1=12345 reads back as 1234 because only 4 characters are
    // kept, K1=-1234 reads back as -123, and DPI_SET_EN1=7 reads back as 1. Each of these is
    // refused.
    if (profileValueOf(*result.key, asciiToUtf16(text)) != *number) {
        result.error = ProfileAssignment::Error::NotKept;
        result.message =
            std::string(result.key->name) + "=" + std::string(text) + " would read back as " +
            std::to_string(profileValueOf(*result.key, asciiToUtf16(text))) + " (the file keeps " +
            std::to_string(result.key->maxUnits) + " characters" +
            (result.key->kind == Kind::Low8Bits     ? ", 0..255"
             : result.key->kind == Kind::EnableFlag ? ", 0 or 1"
                                                    : "") +
            ")";
        return result;
    }
    // value is filled in only here. key is already set in the NotANumber and NotKept cases too.
    result.value = *number;
    return result;
}

}  // namespace torvane
