// Keyboard settings files are the system's, edited by hand or by tools: reading the layout names
// from any text must neither crash nor read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/linux/keyboard_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto names =
        torvane::parseKeyboardSettings(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)names;
    return 0;
}
