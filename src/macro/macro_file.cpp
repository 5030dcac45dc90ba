/*
 * Converts macros to and from the macro file's text form and loads and saves whole macro files. A
 * macro goes through a fixed 1064-byte record (encodeMacroRecord/decodeMacroRecord), and that
 * record goes to or from a line of three-digit fields. readMacroFile and writeMacroFile move those
 * lines between an IniFile document and a table. loadMacroFile and saveMacroFile add the disk
 * access, the error messages and the update of the shared MacroState.
 */
#include "macro/macro_file.h"

#include <algorithm>

#include "base/file_error_report.h"
#include "base/ini_file.h"
#include "base/message_box.h"
#include "base/text.h"
#include "base/user_messages.h"
#include "macro/macro_state.h"

namespace torvane {

namespace {

// The name is stored as all kMacroNameUnits UTF-16 units, two bytes each, filling bytes 0..39.
constexpr std::size_t kNameBytes = 2 * kMacroNameUnits;
constexpr std::size_t kRepeatEnabledByte = 40;
constexpr std::size_t kRepeatCountByte = 41;
constexpr std::size_t kEventCountByte = 43;
constexpr std::size_t kFirstEventByte = 44;
static_assert(kNameBytes == 40);
// Checks that 255 four-byte event slots after byte 44 exactly fill the record, so the offsets
// below cannot run past the array.
static_assert(kFirstEventByte + 4 * kMacroEventCapacity == kMacroRecordBytes);

// "macroNum" is read as at most two characters.
constexpr std::size_t kCountUnits = 2;

std::uint8_t lowByte(unsigned value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}
std::uint8_t highByte(unsigned value) {
    return static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

MacroRecordBytes encodeMacroRecord(const Macro& macro) {
    MacroRecordBytes bytes{};
    for (std::size_t i = 0; i < kMacroNameUnits; ++i) {
        // Low byte first. For example, the unit 0x6309 is stored as 0x09 then 0x63.
        bytes[2 * i] = lowByte(macro.name[i]);
        bytes[2 * i + 1] = highByte(macro.name[i]);
    }
    bytes[kRepeatEnabledByte] = macro.repeatEnabled;
    // A repeatCount of 300 (0x012C) is stored as 44, then 1.
    bytes[kRepeatCountByte] = lowByte(macro.repeatCount);
    bytes[kRepeatCountByte + 1] = highByte(macro.repeatCount);
    bytes[kEventCountByte] = macro.eventCount;
    // Every slot is written, including those past eventCount, so a macro's unused steps and delays
    // still appear in the file.
    for (std::size_t k = 0; k < kMacroEventCapacity; ++k) {
        const std::size_t at = kFirstEventByte + 4 * k;
        bytes[at] = macro.steps[k].code;
        bytes[at + 1] = macro.steps[k].action;
        bytes[at + 2] = lowByte(macro.delays[k]);
        bytes[at + 3] = highByte(macro.delays[k]);
    }
    return bytes;
}

Macro decodeMacroRecord(const MacroRecordBytes& bytes) {
    Macro macro;
    for (std::size_t i = 0; i < kMacroNameUnits; ++i) {
        // Rebuilds each unit from its low byte plus its high byte shifted left by 8, the reverse
        // of encodeMacroRecord.
        macro.name[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    macro.repeatEnabled = bytes[kRepeatEnabledByte];
    macro.repeatCount =
        static_cast<std::uint16_t>(bytes[kRepeatCountByte] | (bytes[kRepeatCountByte + 1] << 8));
    macro.eventCount = bytes[kEventCountByte];
    for (std::size_t k = 0; k < kMacroEventCapacity; ++k) {
        const std::size_t at = kFirstEventByte + 4 * k;
        macro.steps[k] = MacroStep{bytes[at], bytes[at + 1]};
        macro.delays[k] = static_cast<std::uint16_t>(bytes[at + 2] | (bytes[at + 3] << 8));
    }
    return macro;
}

std::string encodeMacroLine(const Macro& macro) {
    const MacroRecordBytes bytes = encodeMacroRecord(macro);
    std::string line;
    // The result always has exactly three characters per record byte, so reserving
    // kMacroLineLength avoids reallocation.
    line.reserve(kMacroLineLength);
    for (const std::uint8_t byte : bytes) {
        // Each byte becomes three digits with leading zeros: 7 becomes "007", 255 becomes "255".
        line += static_cast<char>('0' + byte / 100);
        line += static_cast<char>('0' + byte / 10 % 10);
        line += static_cast<char>('0' + byte % 10);
    }
    return line;
}

Macro decodeMacroLine(std::u16string_view line) {
    MacroRecordBytes bytes{};
    for (std::size_t f = 0; f < bytes.size(); ++f) {
        const std::size_t at = 3 * f;
        // A short line stops here. The remaining bytes stay 0 from the value-initialized array.
        if (at >= line.size()) break;
        // Only the low 8 bits are kept: "999" gives 231 (999 - 3 * 256), and "-01" gives 255.
        const std::int32_t value = parseLeadingInt(line.substr(at, 3));
        bytes[f] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFF);
    }
    return decodeMacroRecord(bytes);
}

MacroFileContent readMacroFile(const IniFile& file) {
    MacroFileContent content;
    // Only two characters of macroNum are read, so a stored "123" reads as 12.
    content.declaredCount = parseLeadingInt(file.value(kMacroSection, kMacroCountKey, kCountUnits));
    // A count of 20 takes 12 macros, and -3 takes none. declaredCount keeps the number as read.
    const int taken = std::clamp(content.declaredCount, 0, kMacroCapacity);
    content.macros.reserve(static_cast<std::size_t>(taken));
    for (int m = 0; m < taken; ++m) {
        const std::u16string line =
            file.value(kMacroSection, decimal16(m), static_cast<std::size_t>(kMacroLineLength));
        content.macros.push_back(decodeMacroLine(line));
    }
    return content;
}

void writeMacroFile(IniFile& file, const MacroTable& table) {
    // The table's 16-bit count is clamped, so a count out of range never indexes past the macros
    // array.
    const int count = std::clamp<int>(table.count, 0, kMacroCapacity);
    file.set(kMacroSection, kMacroCountKey, decimal16(count));
    for (int m = 0; m < count; ++m) {
        file.set(kMacroSection, decimal16(m),
                 asciiToUtf16(encodeMacroLine(table.macros[static_cast<std::size_t>(m)])));
    }
}

FileStatus loadMacroFile(MacroState& state, const std::filesystem::path& path,
                         MessageBox& messageBox, FileSystem& files) {
    const IniRead read = IniFile::read(path, files);
    // An unreadable file returns before the table is touched, so the macros in memory stay as they
    // were.
    if (!read.status) {
        messageBox.show(fileErrorText(read.status));
        return read.status;
    }
    // A missing file is reported but still read as an empty document, giving 0 macros and a count
    // of 0.
    if (!read.exists) messageBox.show(kFileMissingMessage);
    const MacroFileContent content = readMacroFile(read.file);
    const int count = static_cast<int>(content.macros.size());
    state.macroTable.edit([&](MacroTable& table) {
        for (int m = 0; m < count; ++m) {
            table.macros[static_cast<std::size_t>(m)] = content.macros[static_cast<std::size_t>(m)];
        }
        // Records at and above count are left as they were; only count marks them unused.
        table.count = static_cast<std::int16_t>(count);
    });
    // The last loaded macro becomes current. With 3 macros it is index 2, and with none it is 0.
    state.currentMacroIndex = count >= 1 ? count - 1 : 0;
    return read.status;
}

FileStatus saveMacroFile(const MacroTable& table, const std::filesystem::path& path,
                         FileSystem& files) {
    // writeMacroFile runs inside update on the file's existing contents, so other sections survive
    // the save.
    return IniFile::update(
        path, [&](IniFile& file) { writeMacroFile(file, table); }, files);
}

}  // namespace torvane
