/*
 * Turns macros into the text lines of the macro event list and fills that list from the shared
 * macro table. The two line formatters build single lines. macroEventLines and appendStepLines lay
 * the lines out as step, delay, step. showMacro clears the list and replays appendStepLines over a
 * copy of one macro.
 */
#include "macro/macro_display.h"

#include <algorithm>

#include "base/app_window.h"
#include "base/text.h"
#include "macro/edit_box.h"
#include "macro/key_name.h"
#include "macro/list_box.h"
#include "macro/macro_state.h"

namespace torvane {

std::u16string stepLineText(const MacroStep& step) {
    const std::u16string name = keyName(step.code);
    if (step.action == kActionPress) return u"[↓]" + name;
    if (step.action == kActionRelease) return u"[↑]" + name;
    return name;
}

std::u16string delayLineText(std::uint16_t delayMs) {
    // A wait of 30 gives "    30ms".
    return u"    " + decimal16(delayMs) + u"ms";
}

std::vector<std::u16string> macroEventLines(const Macro& macro) {
    std::vector<std::u16string> lines;
    for (std::size_t k = 0; k < macro.eventCount; ++k) {
        // A 3-step macro gives step 0, delay 0, step 1, delay 1, step 2: five lines, with
        // delays[2] not shown.
        if (k > 0) lines.push_back(delayLineText(macro.delays[k - 1]));
        lines.push_back(stepLineText(macro.steps[k]));
    }
    return lines;
}

void appendStepLines(MacroState& state, AppWindow& window, const Macro& macro, int k) {
    // k is checked only against the array capacity. showMacro passes only k below the macro's
    // eventCount.
    if (k < 0 || k >= kMacroEventCapacity) return;
    const auto index = static_cast<std::size_t>(k);
    ListBox* list = state.macroEventList;
    if (k > 0 && list != nullptr) list->addLine(delayLineText(macro.delays[index - 1]));
    const MacroStep& step = macro.steps[index];
    if (step.action == kActionPress) ++state.pressLineCount;
    if (step.action == kActionRelease) ++state.releaseLineCount;
    if (list != nullptr) list->addLine(stepLineText(step));
    window.requestRepaint();
    // While recording, the newest line is selected; otherwise the selection goes back to
    // contextLine.
    if (list != nullptr) list->select(state.recording ? list->lineCount() - 1 : state.contextLine);
}

void showMacro(MacroState& state, AppWindow& window, int m) {
    if (state.macroEventList != nullptr) clearListBox(*state.macroEventList);
    state.pressLineCount = 0;
    state.releaseLineCount = 0;
    if (m < 0 || m >= kMacroCapacity) return;
    // The macro is copied out under read, so the lines are built from that copy rather than from
    // the shared table.
    const Macro macro = state.macroTable.read(
        [m](const MacroTable& table) { return table.macros[static_cast<std::size_t>(m)]; });
    if (macro.eventCount == 0) return;
    for (int k = 0; k < macro.eventCount; ++k) appendStepLines(state, window, macro, k);
    if (EditBox* edit = state.repeatCountEdit) {
        const bool repeats = macro.repeatEnabled == 1;
        edit->setText(repeats ? decimal16(macro.repeatCount) : std::u16string(u"1"));
        edit->setEnabled(repeats);
    }
}

int findMacroByName(const MacroTable& table, std::u16string_view text, int count) {
    // limit keeps the loop inside the macros array even when count exceeds kMacroCapacity.
    const int limit = std::min(count, kMacroCapacity);
    for (int m = 0; m < limit; ++m) {
        if (table.macros[static_cast<std::size_t>(m)].nameView() == text) return m;
    }
    // Returning count on no match lets addMacro use the result directly as the index of a new
    // record.
    return count;
}

}  // namespace torvane
