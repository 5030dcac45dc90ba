#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace torvane {

// How the effect lines of the command-line driver and the logs of the tests name injected input.

// "key VK down|up ext=0|1", VK the virtual key in decimal.
std::string keyEventText(std::uint8_t virtualKey, std::uint32_t flags);

// "mouse left|right|middle down|up" for a flag of one mouse-button event; nullopt otherwise.
std::optional<std::string_view> mouseButtonEventText(std::uint32_t flags);

}  // namespace torvane
