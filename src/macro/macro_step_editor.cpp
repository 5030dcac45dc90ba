/*
 * Edits a macro's steps from the event list's context menu. onRightButtonUp maps the click to a
 * line, shows the menu, and stores the context macro, step and line count. runCommand then inserts
 * a mouse-button press or release before or after that step, opens the in-place editor on an odd
 * line, or deletes the step. Edits go through the table's guard, showMacro rebuilds the list, and
 * contextLine moves by two lines per step.
 */
#include "macro/macro_step_editor.h"

#include <algorithm>
#include <string>

#include "base/message_box.h"
#include "base/text.h"
#include "base/user_messages.h"
#include "macro/editable_list_box.h"
#include "macro/list_box.h"
#include "macro/macro_context_menu.h"
#include "macro/macro_display.h"
#include "macro/macro_state.h"

namespace torvane {

namespace {

constexpr std::uint16_t kInsertedStepWait = 30;
constexpr int kButtonCommands = 6;  // three buttons, press and release each

bool isMacroIndex(int m) {
    return m >= 0 && m < kMacroCapacity;
}

}  // namespace

bool insertMacroStep(Macro& macro, int p, std::uint8_t code, std::uint8_t action) {
    const int n = macro.eventCount;
    // At most 254 steps: at 254 the insert fails and the record stays as it was.
    if (n + 1 > kMacroStepLimit) return false;
    // A position past the last step (a stale selection) appends, so no gap of old steps opens.
    p = std::clamp(p, 0, n);
    macro.eventCount = static_cast<std::uint8_t>(n + 1);
    // Shifts from the end backwards so that no step is overwritten before it moves. With n 3 and p
    // 1, step 2 is copied to 3, then 1 to 2, and the new step lands at 1.
    for (int k = n; k > p; --k) {
        const auto to = static_cast<std::size_t>(k);
        macro.steps[to] = macro.steps[to - 1];
        macro.delays[to] = macro.delays[to - 1];
    }
    const auto at = static_cast<std::size_t>(p);
    macro.steps[at] = MacroStep{code, action};
    macro.delays[at] = kInsertedStepWait;
    return true;
}

void deleteMacroStep(Macro& macro, int e) {
    const int n = macro.eventCount;
    const int remaining = n > 0 ? n - 1 : 0;
    macro.eventCount = static_cast<std::uint8_t>(remaining);
    // A negative e still lowers the count by one, so the last step goes.
    if (e < 0) return;
    // With n 4 and e 1, step 2 is copied to 1 and 3 to 2; an e of remaining or more moves nothing.
    for (int k = e; k < remaining; ++k) {
        const auto to = static_cast<std::size_t>(k);
        macro.steps[to] = macro.steps[to + 1];
        macro.delays[to] = macro.delays[to + 1];
    }
}

bool MacroStepEditor::onRightButtonUp(Point cursor) {
    ListBox* list = m_state.macroEventList;
    // The event list exists only while the advanced page is shown.
    if (m_state.recording || list == nullptr) return false;
    const Rect client = list->clientRectOnScreen();
    const int top = list->topIndex();
    const int height = list->lineHeight();
    // The absolute line under the cursor, scrolling included: top 5, height 16 and a cursor 40
    // pixels below the client top give (80 + 40) / 16 = 7.
    const int line = height == 0 ? 0 : (top * height + cursor.y - client.y) / height;
    m_state.contextLine = line;
    list->select(line);
    m_contextLineCount = list->lineCount();

    std::optional<int> command;
    const bool show =
        client.contains(cursor) && (line < m_contextLineCount || m_contextLineCount == 0);
    if (show) command = m_menu.track(cursor);

    // Taken after the menu closes but before the command runs, which reads these values. Without a
    // name list the macro is -1, and every table command then does nothing.
    const int selectedMacro =
        m_state.macroNameList != nullptr ? m_state.macroNameList->selectedLine() : -1;
    m_contextMacro = std::min(selectedMacro, kMacroCapacity - 1);
    m_contextStep = list->selectedLine() / 2;
    if (command) runCommand(*command);
    return show;
}

void MacroStepEditor::runCommand(int command) {
    if (m_state.recording) return;
    const int m = m_contextMacro;
    if (command >= kMacroMenuInsertBeforeFirst && command <= kMacroMenuInsertBeforeLast) {
        if (!isMacroIndex(m)) return;
        // which (0..5) picks the button by which / 2 and press or release by which % 2: 32805
        // gives which 3, code 241 (right button), release.
        const int which = command - kMacroMenuInsertBeforeFirst;
        insertStep(m, m_contextStep, static_cast<std::uint8_t>(kCodeLeftButton + which / 2),
                   static_cast<std::uint8_t>(kActionPress + which % 2));
        showMacro(m_state, m_window, m);
    } else if (command >= kMacroMenuInsertAfterFirst && command <= kMacroMenuInsertAfterLast) {
        if (!isMacroIndex(m)) return;
        const int which = command - kMacroMenuInsertAfterFirst;
        const auto code = static_cast<std::uint8_t>(kCodeLeftButton + which / 2);
        const auto action = static_cast<std::uint8_t>(kActionPress + which % 2);
        const ListBox* list = m_state.macroEventList;
        if (list == nullptr || list->lineCount() == 0) {
            insertStep(m, 0, code, action);
            // Set after insertStep and overriding its +2, so the context stays on the first line.
            m_state.contextLine = 0;
        } else {
            insertStep(m, m_contextStep + 1, code, action);
        }
        showMacro(m_state, m_window, m);
    } else if (command == kMacroMenuModifyDelay) {
        // Only an odd line opens the editor, and only when the list had lines at the last
        // right-click.
        if (m_contextLineCount != 0 && m_state.contextLine % 2 == 1) {
            m_eventList.onChar(CEditableListBox::kOpenEditorChar);
        }
    } else if (command == kMacroMenuDeleteStep) {
        if (!isMacroIndex(m)) return;
        deleteStep(m, m_contextStep);
    }
    static_assert(kMacroMenuInsertBeforeLast - kMacroMenuInsertBeforeFirst + 1 == kButtonCommands);
    static_assert(kMacroMenuInsertAfterLast - kMacroMenuInsertAfterFirst + 1 == kButtonCommands);
}

void MacroStepEditor::insertStep(int m, int p, std::uint8_t code, std::uint8_t action) {
    if (!isMacroIndex(m)) return;
    const bool inserted = m_state.macroTable.edit([&](MacroTable& table) {
        return insertMacroStep(table.macros[static_cast<std::size_t>(m)], p, code, action);
    });
    if (!inserted) {
        m_messageBox.show(kOverflowMessage);
        return;
    }
    // Moves the context down one step (two lines), following the step it pointed at. insertStep
    // does not rebuild the list; its callers do.
    m_state.contextLine += 2;
}

void MacroStepEditor::deleteStep(int m, int e) {
    if (!isMacroIndex(m)) return;
    m_state.macroTable.edit(
        [&](MacroTable& table) { deleteMacroStep(table.macros[static_cast<std::size_t>(m)], e); });
    // Moves the context back one step, not below 0: 3 gives 1, and 2 or less gives 0.
    m_state.contextLine = m_state.contextLine > 2 ? m_state.contextLine - 2 : 0;
    showMacro(m_state, m_window, m);
}

void MacroStepEditor::applyEditedDelay() {
    const ListBox* list = m_state.macroEventList;
    const int m = m_contextMacro;
    const int step = m_contextStep;
    if (!isMacroIndex(m) || step < 0 || step >= kMacroEventCapacity || list == nullptr) return;
    // A context line that is no line of the list has no text to take.
    if (m_state.contextLine < 0 || m_state.contextLine >= list->lineCount()) return;
    std::u16string text = list->lineText(m_state.contextLine);
    // "250ms" becomes "250"; text without "ms" is parsed whole.
    if (const auto unit = text.find(u"ms"); unit != std::u16string::npos) text.resize(unit);
    const std::int32_t value = parseLeadingInt(text);
    // Low byte v mod 256, high byte (v / 256) mod 256, as the C expressions give them.
    const auto low = static_cast<std::uint8_t>(value % 256);
    const auto high = static_cast<std::uint8_t>((value / 256) % 256);
    // Keeps the low 16 bits of a non-negative value: 70000 gives low 112 and high 273 % 256 = 17,
    // so the wait is 4464.
    const auto wait = static_cast<std::uint16_t>(low | (high << 8));
    m_state.macroTable.edit([&](MacroTable& table) {
        table.macros[static_cast<std::size_t>(m)].delays[static_cast<std::size_t>(step)] = wait;
    });
    showMacro(m_state, m_window, m);
}

}  // namespace torvane
