/*
 * Names an event code for the macro event list: the three mouse buttons get fixed names, other
 * codes their key table entry.
 */
#include "macro/key_name.h"

#include <string_view>

#include "base/key_table.h"
#include "macro/macro_table.h"

namespace torvane {

namespace {
constexpr std::u16string_view kUnrecordable = u"不可录制";
}  // namespace

std::u16string keyName(std::uint8_t code) {
    switch (code) {
        case kCodeLeftButton:
            return u"Left_Key";
        case kCodeRightButton:
            return u"Right_Key";
        case kCodeMiddleButton:
            return u"Middle_Key";
        default:
            break;
    }
    const KeyTableEntry* key = keyTableEntryOf(code);
    // A code without an entry, or whose entry has an empty name, gets kUnrecordable.
    return std::u16string(key != nullptr && !key->name.empty() ? key->name : kUnrecordable);
}

}  // namespace torvane
