// Any bytes as an INI document: reading, listing, writing and serialising never crash, and a
// written value reads back. The first line names the section to look at, so the fuzzer reaches
// the sections (and entries()) of the documents it makes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/ini_file.h"
#include "base/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvane;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = bytes.find('\n');
    const std::u16string section =
        utf16FromUtf8(bytes.substr(0, newline == std::string_view::npos ? 0 : newline));
    const std::string_view document =
        newline == std::string_view::npos ? bytes : bytes.substr(newline + 1);

    IniFile file = IniFile::parse(document);
    const auto entries = file.entries(section);
    for (const auto& [key, value] : entries) {
        const auto found = file.find(section, key);
        if (!found || *found != value) std::abort();
        (void)file.value(section, key, 4);
    }
    if (!entries.empty() && !file.hasSection(section)) std::abort();
    file.set(section, u"K1", u"7");
    file.set(u"NewSection", u"key", u"value");
    const IniFile again = IniFile::parse(file.serialize());
    if (again.encoding() != file.encoding()) std::abort();
    if (again.find(u"NewSection", u"key") != std::u16string(u"value")) std::abort();
    return 0;
}
