// A desktop entry's Exec value and $TERMINAL come from files and the environment: any text
// parses without a crash into a program and its arguments, or is refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/desktop_exec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const torvane::DesktopEntryFields fields{"Name %U", "icon", "/apps/x.desktop"};
    if (const auto arguments = torvane::parseDesktopExec(text, fields)) {
        if (arguments->empty() || arguments->front().empty()) std::abort();
        if (arguments->front().find('=') != std::string::npos) std::abort();
    }
    if (const auto words = torvane::splitCommandLine(text)) {
        if (words->empty() || words->front().empty()) std::abort();
    }
    return 0;
}
