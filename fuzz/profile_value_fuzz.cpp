// Profile values: any text of any key converts by the file's rules; a KEY=VALUE word that is
// accepted writes and reads back as that value; a profile read from any document writes and
// reads back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/ini_file.h"
#include "base/text.h"
#include "profile/profile_keys.h"
#include "profile/profile_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvane;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.empty()) return 0;
    const std::string_view text = bytes.substr(1);
    const ProfileKey& key = profileKeys()[static_cast<std::uint8_t>(bytes[0]) % kProfileKeyCount];

    const std::int32_t value = profileValueOf(key, utf16FromUtf8(text));
    if (key.kind == ProfileValueKind::Low8Bits && (value < 0 || value > 255)) std::abort();
    if (key.kind == ProfileValueKind::EnableFlag && value != 0 && value != 1) std::abort();

    const ProfileAssignment assignment = parseProfileAssignment(text);
    if (assignment.error == ProfileAssignment::Error::None) {
        if (assignment.key == nullptr) std::abort();
        MouseConfig config;
        setProfileField(config, *assignment.key, assignment.value);
        const std::string written = profileValueText(config, *assignment.key);
        if (profileValueOf(*assignment.key, asciiToUtf16(written)) != assignment.value) {
            std::abort();
        }
    } else if (assignment.message.empty()) {
        std::abort();
    }

    const MouseConfig read = readProfile(IniFile::parse(text), "Config1");
    IniFile once;
    writeProfile(once, "Config1", read);
    IniFile twice;
    writeProfile(twice, "Config1", readProfile(IniFile::parse(once.serialize()), "Config1"));
    if (once.serialize() != twice.serialize()) std::abort();
    return 0;
}
