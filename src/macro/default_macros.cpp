/*
 * Builds the built-in macro table of three macros (two left-button click sequences and a
 * Ctrl+Shift+Esc chord), and the macro file text that holds it, produced by the same writer the
 * macro file uses. Each event is a key code, a press or release action and a wait in milliseconds.
 */
#include "macro/default_macros.h"

#include <initializer_list>

#include "base/ini_file.h"
#include "base/virtual_keys.h"
#include "macro/macro_file.h"

namespace torvane {

namespace {

Macro makeMacro(std::u16string_view name, std::initializer_list<MacroEvent> events) {
    Macro macro;
    macro.setName(name);
    // A new macro does not repeat. A count of 1 matches the "1" that the page shows in a disabled
    // repeat field.
    macro.repeatEnabled = 0;
    macro.repeatCount = 1;
    macro.setEvents({events.begin(), events.size()});
    return macro;
}

MacroEvent press(std::uint8_t code, std::uint16_t wait) {
    return {code, kActionPress, wait};
}
MacroEvent release(std::uint8_t code, std::uint16_t wait) {
    return {code, kActionRelease, wait};
}

}  // namespace

MacroTable defaultMacroTable() {
    MacroTable table;
    table.macros[0] =
        makeMacro(u"双击左键", {press(kCodeLeftButton, 30), release(kCodeLeftButton, 60),
                                press(kCodeLeftButton, 30), release(kCodeLeftButton, 30)});
    table.macros[1] =
        makeMacro(u"左键三连发", {press(kCodeLeftButton, 40), release(kCodeLeftButton, 80),
                                  press(kCodeLeftButton, 40), release(kCodeLeftButton, 80),
                                  press(kCodeLeftButton, 40), release(kCodeLeftButton, 30)});
    table.macros[2] =
        makeMacro(u"Ctrl+Shift+Esc",
                  {press(kVkControl, 30), press(kVkShift, 30), press(kVkEscape, 50),
                   release(kVkEscape, 30), release(kVkShift, 30), release(kVkControl, 30)});
    // Only records below count are written by writeMacroFile, so this must match the number of
    // macros set above.
    table.count = 3;
    return table;
}

// The default table serialized as INI text, written into a fresh document.
std::string defaultMacroFileBytes() {
    IniFile file;
    writeMacroFile(file, defaultMacroTable());
    return file.serialize();
}

}  // namespace torvane
