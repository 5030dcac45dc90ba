/*
 * Builds the text lines that name injected input. A key event becomes, say, "key 65 up ext=0" for
 * virtual key 65 with only kKeyEventKeyUp set.
 */
#include "engine/input_event_text.h"

#include "engine/input_injector.h"

namespace torvane {

std::string keyEventText(std::uint8_t virtualKey, std::uint32_t flags) {
    return "key " + std::to_string(virtualKey) + ((flags & kKeyEventKeyUp) ? " up" : " down") +
           ((flags & kKeyEventExtendedKey) ? " ext=1" : " ext=0");
}

std::optional<std::string_view> mouseButtonEventText(std::uint32_t flags) {
    // Only an exact single flag matches a case. A combination of flags, or zero, gives nullopt.
    switch (flags) {
        case kMouseLeftDown:
            return "mouse left down";
        case kMouseLeftUp:
            return "mouse left up";
        case kMouseRightDown:
            return "mouse right down";
        case kMouseRightUp:
            return "mouse right up";
        case kMouseMiddleDown:
            return "mouse middle down";
        case kMouseMiddleUp:
            return "mouse middle up";
        default:
            return std::nullopt;
    }
}

}  // namespace torvane
